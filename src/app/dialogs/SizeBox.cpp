/*
 * Edits a number as plain text, and that text is the only state. SetValue stays within kMinimum
 * and kMaximum, but typed text is not corrected: validate accepts everything, and Value limits its
 * result only to the range of int. Callers that need the narrower range must clamp it, as stepBy
 * does.
 */
#include "app/dialogs/SizeBox.h"

#include "clock/QtText.h"
#include "common/DecimalInteger.h"

#include <QLineEdit>
#include <algorithm>
#include <limits>

namespace lumivane {

namespace {

constexpr int kMaxLength = 3;

} // namespace

SizeBox::SizeBox(QWidget* parent) : QAbstractSpinBox(parent) {
    lineEdit()->setMaxLength(kMaxLength);
    connect(lineEdit(), &QLineEdit::textChanged, this, &SizeBox::textChanged);
    SetValue(72);
}

void SizeBox::SetValue(int value) {
    lineEdit()->setText(QString::number(std::clamp(value, kMinimum, kMaximum)));
}

int SizeBox::Value() const {
    const auto number = ParseDecimalInteger(ToUtf8(text()));
    // Empty or unreadable text counts as the minimum.
    if (!number)
        return kMinimum;
    return static_cast<int>(std::clamp<long long>(*number, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

void SizeBox::stepBy(int steps) {
    // Clamped before the step too, so that a typed value beyond a limit moves on from that limit.
    SetValue(std::clamp(Value(), kMinimum, kMaximum) + steps);
}

void SizeBox::focusInEvent(QFocusEvent* event) {
    QAbstractSpinBox::focusInEvent(event);
    // Entering the box keeps its text unselected.
    lineEdit()->deselect();
}

QValidator::State SizeBox::validate(QString& /*input*/, int& /*position*/) const {
    return QValidator::Acceptable;
}

QAbstractSpinBox::StepEnabled SizeBox::stepEnabled() const {
    const int value = Value();
    StepEnabled enabled = StepNone;
    if (value < kMaximum)
        enabled |= StepUpEnabled;
    if (value > kMinimum)
        enabled |= StepDownEnabled;
    return enabled;
}

} // namespace lumivane
