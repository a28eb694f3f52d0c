/*
 * Shows a clock window to screen readers as a static text and has them told when it changes.
 * MakeClockWindowAccessible installs a factory through which Qt gets a ClockWindowAccessible for a
 * TformMain, and connects the window's captionChanged to an announcer of its own. No text is kept
 * here: a query reads the caption anew through ClockWindowReadText, so offsets count in the text
 * of that moment. Places are worked out from the metrics of the label's font and turned between
 * window and screen coordinates.
 */
#include "clock/ClockWindowAccessible.h"

#include "clock/ClockTextAnnouncer.h"
#include "clock/QtText.h"
#include "clock/core/LabelDisplayText.h"
#include "clock/uMain.h"

#include <QFontMetrics>

namespace lumivane {

namespace {

// Null for other objects lets Qt go on to its other factories, so that other widgets keep their
// usual interface.
QAccessibleInterface* ClockWindowFactory(const QString&, QObject* object) {
    if (auto* window = qobject_cast<TformMain*>(object))
        return new ClockWindowAccessible(window);
    return nullptr;
}

// Where a character of the read text lies: its line and its place in it.
struct TextPlace {
    int line = 0;
    QString lineText;
    int column = 0;
};

TextPlace PlaceOf(const QString& text, int offset) {
    TextPlace place;
    // (A search from -1 would start at the end.)
    const int lineStart =
        offset == 0 ? 0 : static_cast<int>(text.lastIndexOf(QLatin1Char('\n'), offset - 1)) + 1;
    place.line = static_cast<int>(text.left(lineStart).count(QLatin1Char('\n')));
    const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'), lineStart);
    place.lineText = text.mid(lineStart, lineEnd < 0 ? -1 : lineEnd - lineStart);
    place.column = offset - lineStart;
    return place;
}

} // namespace

ClockWindowAccessible::ClockWindowAccessible(TformMain* window)
    : QAccessibleWidget(window, QAccessible::StaticText) {}

// The cast holds because the constructor takes nothing but a TformMain.
const TformMain& ClockWindowAccessible::Window() const {
    return *static_cast<const TformMain*>(widget());
}

QString ClockWindowAccessible::ReadText() const {
    return ClockWindowReadText(Window());
}

QString ClockWindowAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name)
        return QStringLiteral("Uhrfenster ") + QLatin1Char(Window().Letter());
    return QAccessibleWidget::text(t);
}

void* ClockWindowAccessible::interface_cast(QAccessible::InterfaceType type) {
    // Qt reaches the text methods through this cast. The pointer must be turned into the text base
    // before it becomes void*, as that base lies at another address than the widget one.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString ClockWindowAccessible::text(int startOffset, int endOffset) const {
    const QString read = ReadText();
    // A negative or too large end means the end of the text; a start that is negative or not
    // before the end gives an empty string.
    if (endOffset < 0 || endOffset > read.size())
        endOffset = static_cast<int>(read.size());
    if (startOffset < 0 || startOffset >= endOffset)
        return {};
    return read.mid(startOffset, endOffset - startOffset);
}

int ClockWindowAccessible::characterCount() const {
    return static_cast<int>(ReadText().size());
}

QRect ClockWindowAccessible::characterRect(int offset) const {
    const QString read = ReadText();
    if (offset < 0 || offset >= read.size())
        return {};
    // The window draws its lines from its top-left corner, one font height
    // apart.
    const TextPlace place = PlaceOf(read, offset);
    const QFontMetrics metrics(Window().LabelFont(), widget());
    // The left edge is the width of what precedes the character, measured as one string so that
    // kerning counts.
    const int left = metrics.horizontalAdvance(place.lineText.left(place.column));
    const int width = metrics.horizontalAdvance(read.at(offset));
    const QRect local(left, place.line * metrics.height(), width, metrics.height());
    return local.translated(widget()->mapToGlobal(QPoint(0, 0)));
}

int ClockWindowAccessible::offsetAtPoint(const QPoint& point) const {
    const QString read = ReadText();
    const QFontMetrics metrics(Window().LabelFont(), widget());
    const QPoint local = widget()->mapFromGlobal(point);
    if (local.x() < 0 || local.y() < 0)
        return -1;
    const QStringList lines = read.split(QLatin1Char('\n'));
    const int line = local.y() / metrics.height();
    if (line >= lines.size())
        return -1;
    int offset = 0;
    // The 1 stands for the line break that split took out; without it offsets would fall behind
    // ReadText by one per line.
    for (int i = 0; i < line; ++i)
        offset += static_cast<int>(lines.at(i).size()) + 1;
    const QString& text = lines.at(line);
    for (int column = 0; column < text.size(); ++column)
        if (metrics.horizontalAdvance(text.left(column + 1)) > local.x())
            return offset + column;
    return -1;
}

QString ClockWindowAccessible::attributes(int, int* startOffset, int* endOffset) const {
    // One font and colour throughout.
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

void ClockWindowAccessible::selection(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = 0;
}

QString ClockWindowReadText(const TformMain& window) {
    return ToQString(LabelReadText(window.LabelCaption()));
}

void MakeClockWindowAccessible(TformMain& window) {
    // The initialiser of a static runs on the first call alone, so the factory is installed once
    // however many windows there are.
    static const bool installed = [] {
        QAccessible::installFactory(ClockWindowFactory);
        return true;
    }();
    (void)installed;
    // Call this once per window: a further call would add a second announcer telling of the same
    // changes. The lambda holds the window by reference, so the announcer must not outlive it.
    auto* announcer =
        new ClockTextAnnouncer(window, [&window] { return ClockWindowReadText(window); });
    QObject::connect(&window, &TformMain::captionChanged, announcer,
                     &ClockTextAnnouncer::TextChanged);
}

} // namespace lumivane
