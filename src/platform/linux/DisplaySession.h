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
    // The Wayland compositor offers layer surfaces (zwlr_layer_shell_v1).
    bool LayerShellOffered = false;
    std::string CurrentDesktop{}; // XDG_CURRENT_DESKTOP, such as "KDE"
};

struct DisplayChoice {
    // The Qt platform to ask for; empty leaves the choice to Qt or the user.
    std::string QtPlatform;
    // One line for standard error when the session lacks something.
    std::string Message;
    // False when there is nothing to show the clock on.
    bool CanRun = true;
    // The clock windows are layer surfaces of the program's own; Qt's
    // platform then shows only the menu and the dialogs.
    bool LayerSurfaces = false;

    friend bool operator==(const DisplayChoice&, const DisplayChoice&) = default;
};

// A Wayland session, whether or not it also offers X11 (XWayland).
bool IsWaylandSession(const DisplayEnvironment& environment);

// The clock windows need their shape, a place of their own and to stay above
// other windows. A Wayland compositor that offers layer surfaces gives them
// that, so they become layer surfaces there, also where X11 (XWayland) is
// offered beside it; the menu and the dialogs then show through X11 where it
// is there and Qt's Wayland plugin otherwise. Other Wayland sessions that
// also offer X11 are used through X11. Without either the clock runs on
// Wayland without those, and says so. A platform the user set is kept as it
// is; where the user chose Wayland, layer surfaces are used where offered.
DisplayChoice ChooseDisplayPlatform(const DisplayEnvironment& environment);

// Whether a Wayland global of that interface is one of KWin's own
// protocols (org_kde_plasma_*, kde_output_device*): the compositor is KWin,
// whatever the environment says.
bool IsKWinProtocol(const std::string& interface);

// The namespace of the clock windows' layer surfaces, which tells the
// compositor what they are. KWin derives a role from it: for every role but
// docks and splash screens it makes a clicked layer surface the active
// window, which takes the keys from the program being typed in (Plasma 5),
// and hides the surface while the desktop is shown (Plasma 6). There the
// clock windows are docks, above ordinary windows but below windows kept
// above and an active full-screen window; elsewhere the namespace is the
// program's name. `currentDesktop`: XDG_CURRENT_DESKTOP, such as "KDE";
// `compositorIsKWin`: the compositor offers KWin's own protocols.
std::string LayerSurfaceNamespace(const std::string& currentDesktop, bool compositorIsKWin);

// The environment of this process; the plugin is not looked for.
DisplayEnvironment ReadDisplayEnvironment();

} // namespace lumivane
