/*
 * Tells assistive technology about changed clock text, spaced at least about a second apart.
 * TextChanged announces at once or arms a single-shot timer for the rest of the interval; Announce
 * reads the text only then, so several changes in between become one update.
 */
#include "clock/ClockTextAnnouncer.h"

#include <QAccessible>
#include <QWidget>

namespace lumivane {

namespace {

constexpr qint64 kLeastIntervalMs = 1000;

} // namespace

ClockTextAnnouncer::ClockTextAnnouncer(QWidget& window, std::function<QString()> read, Tell tell)
    : QObject(&window), FWindow(window), FRead(std::move(read)), FTell(std::move(tell)),
      FAnnounced(FRead()) {
    if (!FTell)
        FTell = [&window](const QString& before, const QString& after) {
            QAccessibleTextUpdateEvent event(&window, 0, before, after);
            QAccessible::updateAccessibility(&event);
        };
    FLater.setSingleShot(true);
    FLater.setTimerType(Qt::PreciseTimer);
    connect(&FLater, &QTimer::timeout, this, &ClockTextAnnouncer::Announce);
}

void ClockTextAnnouncer::TextChanged() {
    if (FLater.isActive())
        return;
    // Before the first announcement the full interval counts as passed, so it goes out at once. At
    // 300 ms after one, the timer waits 700 ms.
    const qint64 since = FSinceAnnounced.isValid() ? FSinceAnnounced.elapsed() : kLeastIntervalMs;
    if (since < kLeastIntervalMs)
        FLater.start(static_cast<int>(kLeastIntervalMs - since));
    else
        Announce();
}

void ClockTextAnnouncer::Announce() {
    const QString text = FRead();
    if (text == FAnnounced)
        return;
    // A hidden window's text is read afresh when it shows again.
    if (FWindow.isVisible()) {
        FTell(FAnnounced, text);
        FSinceAnnounced.start();
    }
    // Also kept up while hidden, so the next update does not start from an outdated text.
    FAnnounced = text;
}

} // namespace lumivane
