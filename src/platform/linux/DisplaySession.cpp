/*
 * Turns the session's environment variables into a choice of Qt platform, a possible message and
 * whether the clock windows become layer surfaces. The choice depends only on the struct passed
 * in, so the caller can complete what the environment cannot tell before asking. The first
 * matching case wins, from the user's own platform down to plain Wayland.
 */
#include "platform/linux/DisplaySession.h"

#include "common/ProgramIdentity.h"

#include <cstdlib>

namespace lumivane {

namespace {

constexpr const char* kNoX11 = "DISPLAY is not set, so this Wayland session "
                               "offers no X11 (XWayland)";

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

bool IsWaylandSession(const DisplayEnvironment& environment) {
    return !environment.WaylandDisplay.empty() || environment.SessionType == "wayland";
}

DisplayChoice ChooseDisplayPlatform(const DisplayEnvironment& environment) {
    if (!environment.QtPlatform.empty()) {
        DisplayChoice kept;
        // The match is exact: a value such as "wayland-egl" is kept too, but without layer
        // surfaces.
        kept.LayerSurfaces = environment.QtPlatform == "wayland" && environment.LayerShellOffered;
        return kept;
    }
    const bool wayland = IsWaylandSession(environment);
    // A session type of "wayland" alone is not enough here; a display must be named. With neither
    // X11 nor the plugin, control falls through to the message about the missing plugin.
    if (environment.LayerShellOffered && !environment.WaylandDisplay.empty()) {
        if (!environment.X11Display.empty())
            return {"xcb", "", true, true};
        if (environment.WaylandPluginInstalled)
            return {"wayland", "", true, true};
    }
    if (!environment.X11Display.empty())
        // Qt would try Wayland first in a Wayland session.
        return {wayland ? "xcb" : "", "", true};
    if (!wayland)
        return {"",
                "there is no display to show the clock on: neither DISPLAY "
                "(X11) nor WAYLAND_DISPLAY (Wayland) is set.",
                false};
    if (!environment.WaylandPluginInstalled)
        return {"",
                std::string(kNoX11) +
                    ", and Qt's Wayland platform plugin (Debian package qt6-wayland) is not "
                    "installed: there is nothing to show the clock on.",
                false};
    return {"wayland",
            std::string(kNoX11) +
                ": the clock runs on Wayland, where its windows cannot stay above other windows "
                "and the hot key is off.",
            true};
}

bool IsKWinProtocol(const std::string& interface) {
    // Not org_kde_kwin_*: wlroots compositors (sway) offer KWin's idle and
    // server-side decoration protocols too.
    return interface.starts_with("org_kde_plasma_") || interface.starts_with("kde_output_device");
}

std::string LayerSurfaceNamespace(const std::string& currentDesktop, bool compositorIsKWin) {
    // XDG_CURRENT_DESKTOP is a colon-separated list of names.
    const std::string desktops = ":" + currentDesktop + ":";
    if (compositorIsKWin || desktops.find(":KDE:") != std::string::npos)
        return "dock";
    return kProgramFolderName;
}

DisplayEnvironment ReadDisplayEnvironment() {
    // Both bool fields stay false, so a session with only Wayland is turned away unless the caller
    // sets them first.
    DisplayEnvironment environment;
    environment.QtPlatform = Variable("QT_QPA_PLATFORM");
    environment.X11Display = Variable("DISPLAY");
    environment.WaylandDisplay = Variable("WAYLAND_DISPLAY");
    environment.SessionType = Variable("XDG_SESSION_TYPE");
    environment.CurrentDesktop = Variable("XDG_CURRENT_DESKTOP");
    return environment;
}

} // namespace lumivane
