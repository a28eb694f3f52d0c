#pragma once

#include "platform/DesktopSurface.h"
#include "platform/GlobalHotKey.h"

#include <functional>
#include <memory>
#include <string>

class QScreen;

namespace lumivane {

// The desktop services the controller uses, made by whoever knows the
// session it runs in.
struct ControllerServices {
    // Null: a hot key that registers nothing.
    std::unique_ptr<IGlobalHotKey> HotKey;
    // Whether the desktop has a system tray; empty: asks Qt.
    std::function<bool()> TrayAvailable;
    // The surface of each clock window: its way to the screen. Required.
    DesktopSurfaceFactory ClockSurfaces;
    // Qt shows a menu as a window of its own (on Wayland), which tiling
    // compositors would fill the screen with unless its size is fixed.
    bool MenusAreWindows = false;
    // The name of a monitor that windows remember it by; empty: Qt's name.
    std::function<std::string(const QScreen&)> ScreenName;
};

} // namespace lumivane
