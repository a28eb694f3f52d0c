#pragma once

#include <QAbstractSpinBox>

namespace lumivane {

// The font size box: its arrows step within 6 to 500, and a value set by
// the program is shown within that range, but what the user types counts
// as typed (3, 999), at most three characters; text that is not a whole
// number counts as 6.
class SizeBox : public QAbstractSpinBox {
    Q_OBJECT
public:
    static constexpr int kMinimum = 6;
    static constexpr int kMaximum = 500;

    explicit SizeBox(QWidget* parent = nullptr);

    // Shows the value, brought into 6..500.
    void SetValue(int value);
    // The text as a whole number, unclamped; 6 when it is none.
    int Value() const;

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& position) const override;

signals:
    void textChanged(const QString& text);

protected:
    StepEnabled stepEnabled() const override;
    void focusInEvent(QFocusEvent* event) override;
};

} // namespace lumivane
