/*
 * Builds a resizable window around one read-only text field that holds the format help, and
 * centres it over its owner. All the work is done in the constructor; the creator only has to show
 * the window.
 */
#include "app/dialogs/uFormat.h"

#include "app/dialogs/FormatHelpText.h"
#include "app/dialogs/ToolWindow.h"
#include "clock/QtText.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace lumivane {

namespace {

constexpr QSize kClientSize(492, 366);
constexpr int kMargin = 5;

} // namespace

TformFormat::TformFormat(QWidget* owner)
    : QWidget(owner, kToolWindow), memoFormat(new QPlainTextEdit(this)) {
    MakeToolWindowAccessible(*this);
    setObjectName(QStringLiteral("formFormat"));
    setWindowTitle(QStringLiteral("Formatierungs-Variablen"));
    setAttribute(Qt::WA_DeleteOnClose);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);

    memoFormat->setObjectName(QStringLiteral("memoFormat"));
    memoFormat->setAccessibleName(windowTitle());
    memoFormat->setReadOnly(true);
    memoFormat->setFrameShape(QFrame::NoFrame);
    // The field is to look like part of the window. The viewport paints the text area, so it needs
    // the button colour as well as the frame around it.
    memoFormat->setBackgroundRole(QPalette::Button);
    memoFormat->viewport()->setBackgroundRole(QPalette::Button);
    memoFormat->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memoFormat->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memoFormat->setPlainText(ToQString(FormatHelpText()));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->addWidget(memoFormat);
    // The size comes before the move, because centring reads rect(). Without an owner the
    // placement is left to the window system.
    resize(kClientSize);
    if (owner)
        move(owner->frameGeometry().center() - rect().center());
}

QString TformFormat::HelpText() const {
    return memoFormat->toPlainText();
}

} // namespace lumivane
