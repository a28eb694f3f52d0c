/*
 * Converts places between the desktop's pixels and Qt's scaled coordinates. A point is matched to
 * its screen, whose top-left corner stays fixed while the distance from it is scaled. A
 * MonitorHome is already such a distance, so it is scaled alone, by the ratio of the screen the
 * window stands on. If Qt does not scale, or there is no screen, values come back unchanged.
 */
#include "clock/DesktopPixels.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <cmath>

namespace lumivane {

namespace {

// The screen whose area, in the desktop's or Qt's coordinates, holds the
// point; the primary screen for a point on none.
const QScreen* ScreenAt(const QPoint& point, bool desktopPixels) {
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect qt = screen->geometry();
        // A screen of 960 by 540 in Qt's coordinates with a ratio of 2 covers 1920 by 1080 desktop
        // pixels from the same corner.
        const QRect area =
            desktopPixels ? QRect(qt.topLeft(), qt.size() * screen->devicePixelRatio()) : qt;
        if (area.contains(point))
            return screen;
    }
    return QGuiApplication::primaryScreen();
}

// Halves round away from zero, so distances left of a corner scale like those right of it: 3 and
// -3 halved give 2 and -2.
int Scaled(int value, double factor) {
    return static_cast<int>(std::lround(value * factor));
}

QPoint Scaled(const QPoint& point, double factor) {
    return {Scaled(point.x(), factor), Scaled(point.y(), factor)};
}

// Qt keeps a screen's top-left corner where it lies on the desktop and
// scales what lies beyond it.
QPoint Convert(const QPoint& point, const QScreen* screen, double factor) {
    const QPoint origin = screen->geometry().topLeft();
    // With the corner at (1920, 0) and a factor of 0.5, (2120, 100) becomes (2020, 50).
    return origin + Scaled(point - origin, factor);
}

std::optional<MonitorHome> ScaledHome(const std::optional<MonitorHome>& home, double factor) {
    if (!home)
        return home;
    return MonitorHome{home->monitor, Scaled(home->left, factor), Scaled(home->top, factor)};
}

} // namespace

QPoint DesktopPixels::ToQt(const QPoint& desktop) const {
    const QScreen* screen = FQtScales ? ScreenAt(desktop, true) : nullptr;
    return screen ? Convert(desktop, screen, 1.0 / screen->devicePixelRatio()) : desktop;
}

QPoint DesktopPixels::FromQt(const QPoint& qt) const {
    const QScreen* screen = FQtScales ? ScreenAt(qt, false) : nullptr;
    return screen ? Convert(qt, screen, screen->devicePixelRatio()) : qt;
}

std::optional<MonitorHome> DesktopPixels::ToQt(const std::optional<MonitorHome>& home,
                                               const QPoint& qt) const {
    const QScreen* screen = FQtScales ? ScreenAt(qt, false) : nullptr;
    return screen ? ScaledHome(home, 1.0 / screen->devicePixelRatio()) : home;
}

std::optional<MonitorHome> DesktopPixels::FromQt(const std::optional<MonitorHome>& home,
                                                 const QPoint& qt) const {
    const QScreen* screen = FQtScales ? ScreenAt(qt, false) : nullptr;
    return screen ? ScaledHome(home, screen->devicePixelRatio()) : home;
}

} // namespace lumivane
