/*
 * Tables of cases for how a session's environment decides where the program shows itself.
 * ChooseDisplayPlatform takes the environment as plain values and returns a Qt platform, whether
 * the program can run at all, a message for the user and whether to use layer surfaces. Two
 * further tables cover the namespace given to layer surfaces and the Wayland protocol names that
 * count as a sign of KWin, which are the two sides of treating that compositor differently.
 */
#include "platform/linux/DisplaySession.h"

#include <gtest/gtest.h>
#include <string>

namespace lumivane {
namespace {

TEST(DisplaySession, PlatformForEachKindOfSession) {
    enum Outcome { QtDecides, X11, Wayland, NothingToShowOn };
    const struct {
        const char* name;
        // The cases fill this in order: the user's own Qt platform, the X display, the Wayland
        // display, the session type and whether Qt's Wayland plugin is there. A sixth member, the
        // compositor's offer of layer-shell, is left out here and takes its default.
        DisplayEnvironment environment;
        Outcome outcome;
        // A part of the message on standard error; null: no message.
        const char* says;
    } cases[] = {
        {"X11 session", {"", ":0", "", "x11", false}, QtDecides, nullptr},
        {"X11 without a session type", {"", ":0", "", "", false}, QtDecides, nullptr},
        {"Wayland with XWayland", {"", ":0", "wayland-0", "wayland", true}, X11, nullptr},
        {"Wayland display beside X11, no session type",
         {"", ":1", "wayland-1", "", true},
         X11,
         nullptr},
        {"Wayland session type beside X11", {"", ":0", "", "wayland", false}, X11, nullptr},
        {"Wayland without X11",
         {"", "", "wayland-0", "wayland", true},
         Wayland,
         "DISPLAY is not set"},
        {"Wayland without X11 and without the plugin",
         {"", "", "wayland-0", "wayland", false},
         NothingToShowOn,
         "qt6-wayland"},
        {"no display at all", {"", "", "", "tty", true}, NothingToShowOn, "neither DISPLAY"},
        // What the user set is kept, also where it cannot work.
        {"the user's choice on Wayland",
         {"wayland", ":0", "wayland-0", "wayland", true},
         QtDecides,
         nullptr},
        {"the user's choice without a display",
         {"offscreen", "", "", "", false},
         QtDecides,
         nullptr},
    };
    for (const auto& c : cases) {
        const DisplayChoice choice = ChooseDisplayPlatform(c.environment);
        // QtDecides and NothingToShowOn both expect an empty platform name, so only CanRun tells
        // them apart.
        const std::string platform = c.outcome == X11       ? "xcb"
                                     : c.outcome == Wayland ? "wayland"
                                                            : "";
        EXPECT_EQ(choice.QtPlatform, platform) << c.name;
        EXPECT_EQ(choice.CanRun, c.outcome != NothingToShowOn) << c.name;
        if (c.says) {
            EXPECT_NE(choice.Message.find(c.says), std::string::npos)
                << c.name << ": " << choice.Message;
            // The message has to stay one line, without a line break even at its end.
            EXPECT_EQ(choice.Message.find('\n'), std::string::npos) << c.name;
        } else {
            EXPECT_EQ(choice.Message, "") << c.name;
        }
    }
}

TEST(DisplaySession, LayerSurfacesWhereTheCompositorOffersThem) {
    const struct {
        const char* name;
        // All six members are given here; the last one says whether the compositor offers
        // layer-shell.
        DisplayEnvironment environment;
        // The Qt platform for the menu and the dialogs; null: nothing to run on.
        const char* platform;
        bool layerSurfaces;
    } cases[] = {
        {"beside XWayland: the dialogs through X11",
         {"", ":0", "wayland-0", "wayland", true, true},
         "xcb",
         true},
        {"without XWayland", {"", "", "wayland-1", "wayland", true, true}, "wayland", true},
        {"without XWayland and without the plugin",
         {"", "", "wayland-1", "wayland", false, true},
         nullptr,
         false},
        {"a compositor without layer-shell keeps XWayland",
         {"", ":0", "wayland-0", "wayland", true, false},
         "xcb",
         false},
        {"the user chose Wayland", {"wayland", ":0", "wayland-0", "", true, true}, "", true},
        {"the user chose X11", {"xcb", ":0", "wayland-0", "", true, true}, "", false},
        // Layer surfaces need a Wayland display to connect to.
        {"only the session type says Wayland", {"", ":0", "", "wayland", true, true}, "xcb", false},
    };
    for (const auto& c : cases) {
        const DisplayChoice choice = ChooseDisplayPlatform(c.environment);
        EXPECT_EQ(choice.CanRun, c.platform != nullptr) << c.name;
        // A null platform cannot be compared as a string, and where nothing can run the platform
        // name does not matter.
        if (c.platform) {
            EXPECT_EQ(choice.QtPlatform, c.platform) << c.name;
        }
        // Checked for the case that cannot run as well: the compositor's offer alone must not turn
        // layer surfaces on.
        EXPECT_EQ(choice.LayerSurfaces, c.layerSurfaces) << c.name;
        // The best path there is, so nothing to say.
        if (c.layerSurfaces) {
            EXPECT_EQ(choice.Message, "") << c.name;
        }
    }
}

// The desktop is a list separated by colons whose entries must match whole: "ubuntu:KDE" counts as
// KDE, "KDEX" does not. A KWin found running wins over the desktop's name, so "sway" with KWin
// still gives "dock".
TEST(DisplaySession, LayerSurfacesAreDocksWhereverKWinRuns) {
    const struct {
        const char* desktop;
        bool kwin;
        const char* nameSpace;
    } cases[] = {
        {"KDE", false, "dock"},
        {"ubuntu:KDE", false, "dock"},
        // KWin without Plasma's session variables.
        {"", true, "dock"},
        {"sway", true, "dock"},
        {"sway", false, "kestrova-lumivane"},
        {"GNOME", false, "kestrova-lumivane"},
        {"KDEX", false, "kestrova-lumivane"},
        {"", false, "kestrova-lumivane"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LayerSurfaceNamespace(c.desktop, c.kwin), c.nameSpace)
            << c.desktop << " " << c.kwin;
}

// Neither a prefix nor a family of names is enough: kde_output_device_v2 counts while
// kde_output_management_v2 does not, and the bare "org_kde_kwin" is no match either.
TEST(DisplaySession, KWinIsKnownByItsOwnProtocols) {
    const struct {
        const char* interface;
        bool kwin;
    } cases[] = {
        {"org_kde_plasma_shell", true},
        {"org_kde_plasma_window_management", true},
        {"kde_output_device_v2", true},
        // Offered by sway too.
        {"org_kde_kwin_server_decoration_manager", false},
        {"org_kde_kwin_idle", false},
        {"kde_output_management_v2", false},
        {"zwlr_layer_shell_v1", false},
        {"wl_output", false},
        {"org_kde_kwin", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsKWinProtocol(c.interface), c.kwin) << c.interface;
}

} // namespace
} // namespace lumivane
