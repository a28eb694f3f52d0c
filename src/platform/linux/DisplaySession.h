#pragma once

#include <string>

namespace lumivane {

// What the environment says about the graphical session.
struct DisplayEnvironment {
    std::string QtPlatform;     // QT_QPA_PLATFORM: the user's own choice
    std::string X11Display;     // DISPLAY
    std::string WaylandDisplay; // WAYLAND_DISPLAY
    std::string SessionType;    // XDG_SESSION_TYPE
    // Qt's Wayland platform plugin is there to be loaded.
    bool WaylandPluginInstalled = false;
};

struct DisplayChoice {
    // The Qt platform to ask for; empty leaves the choice to Qt or the user.
    std::string QtPlatform;
    // One line for standard error when the session lacks something.
    std::string Message;
    // False when there is nothing to show the clock on.
    bool CanRun = true;

    friend bool operator==(const DisplayChoice&, const DisplayChoice&) = default;
};

// A Wayland session, whether or not it also offers X11 (XWayland).
bool IsWaylandSession(const DisplayEnvironment& environment);

// The clock windows need X11 for their shape, for staying above other
// windows and for the hot key, so a Wayland session that also offers X11
// (XWayland) is used through X11. Without X11 the clock runs on Wayland
// without those, and says so. A platform the user set is kept as it is.
DisplayChoice ChooseDisplayPlatform(const DisplayEnvironment& environment);

// The environment of this process; the plugin is not looked for.
DisplayEnvironment ReadDisplayEnvironment();

} // namespace lumivane
