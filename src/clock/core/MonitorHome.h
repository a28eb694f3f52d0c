#pragma once

#include "clock/core/ScreenRescue.h"

#include <optional>
#include <string>
#include <vector>

namespace lumivane {

// The monitor a window was put on, by its connector name (such as
// "HDMI-A-1"), and the window's place on it: the distance of its top-left
// corner from the monitor's.
struct MonitorHome {
    std::string monitor;
    int left = 0;
    int top = 0;

    friend bool operator==(const MonitorHome&, const MonitorHome&) = default;
};

// A screen as the desktop reports it: its name, its whole area and the part
// of it that windows may use.
struct NamedScreen {
    std::string name;
    DesktopRect geometry;
    DesktopRect available;
};

// The home of a window where it stands now: the named screen that holds
// most of its text (the first of equals); none when the text lies on no
// named screen. An empty `text` counts as the whole `window`.
std::optional<MonitorHome> HomeOf(const DesktopRect& window, const DesktopRect& text,
                                  const std::vector<NamedScreen>& screens);

// Where a window goes when the screens changed or the program starts: to
// its place on its home monitor while that is there, and otherwise it stays
// where it is; either way it then moves onto the nearest screen if it is
// not reachable there (ReachablePosition). `text` lies where it lies in the
// window now.
DesktopPoint PlaceWindow(const std::optional<MonitorHome>& home, const DesktopRect& window,
                         const DesktopRect& text, const std::vector<NamedScreen>& screens);

} // namespace lumivane
