#pragma once

#include <QAccessibleWidget>
#include <QString>

namespace lumivane {

class TformMain;

// A clock window as screen readers see it: a label whose text is the text
// the window shows, one line per line, named after its letter so that the
// five can be told apart. The window paints its text itself, so Qt would
// otherwise offer an empty, nameless pane.
class ClockWindowAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ClockWindowAccessible(TformMain* window);

    QString text(QAccessible::Text t) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // The text as it is read: the label's lines, without its marks.
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // The text cannot be selected, and there is no cursor in it.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    // The whole text is always in view.
    void scrollToSubstring(int, int) override {}

private:
    const TformMain& Window() const;
    QString ReadText() const;
};

// What a clock window's accessible text reads.
QString ClockWindowReadText(const TformMain& window);

// Screen readers get ClockWindowAccessible for each clock window, and are
// told when its text changes.
void MakeClockWindowAccessible(TformMain& window);

} // namespace lumivane
