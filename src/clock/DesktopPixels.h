#pragma once

#include "clock/core/MonitorHome.h"

#include <QPoint>
#include <optional>

namespace lumivane {

// Places in the settings file are in the desktop's pixels, the coordinates
// every other window on the desktop uses. Where Qt scales its X11 windows
// (an Xft.dpi of 192, QT_SCALE_FACTOR=2), its own coordinates are smaller
// by the screen's scale from the screen's top-left corner on; this converts
// between the two. Without scaling, or for a window that is not one of
// Qt's (`qtScales` false: a layer surface, placed in the compositor's
// coordinates), it changes nothing.
class DesktopPixels {
public:
    explicit DesktopPixels(bool qtScales) : FQtScales(qtScales) {}

    QPoint ToQt(const QPoint& desktop) const;
    QPoint FromQt(const QPoint& qt) const;
    // A home's place on its monitor, a distance from the monitor's corner;
    // `qt` is where the window stands, in Qt's coordinates.
    std::optional<MonitorHome> ToQt(const std::optional<MonitorHome>& home, const QPoint& qt) const;
    std::optional<MonitorHome> FromQt(const std::optional<MonitorHome>& home,
                                      const QPoint& qt) const;

private:
    const bool FQtScales;
};

} // namespace lumivane
