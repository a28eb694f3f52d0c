/*
 * Tests two opposite steps: HomeOf turns a window's place into a screen name and an offset from
 * that screen's corner, and PlaceWindow turns such a home and the screens present now back into a
 * desktop position. Because the offset is relative, a home still holds when its monitor returns at
 * another place on the desktop. Both tests share the sample rectangles and screens.
 */
#include "clock/core/MonitorHome.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace lumivane {
namespace {

// A clock window of 400 by 200 whose text takes its top-left 300 by 100.
DesktopRect Window(int x, int y) {
    return {x, y, 400, 200};
}
// Takes the same corner as Window, so both must get the same point for the text to lie inside its
// window.
DesktopRect Text(int x, int y) {
    return {x, y, 300, 100};
}

NamedScreen Screen(const char* name, DesktopRect area) {
    return {name, area, area};
}

// A laptop's panel and, right of it, a monitor when docked.
const NamedScreen kLaptop = Screen("eDP-1", {0, 0, 1920, 1080});
const NamedScreen kMonitor = Screen("HDMI-A-1", {1920, 0, 2560, 1440});
// The same monitor, docked on the left of the panel this time.
const NamedScreen kLaptopRight = Screen("eDP-1", {2560, 0, 1920, 1080});
const NamedScreen kMonitorLeft = Screen("HDMI-A-1", {0, 0, 2560, 1440});

TEST(MonitorHome, WhereAWindowStands) {
    // The offset 500 on a monitor that starts at 1920 means 2420 on the desktop, and 500 once that
    // monitor starts at 0.
    const MonitorHome onMonitor{"HDMI-A-1", 500, 300};
    const struct {
        const char* name;
        std::optional<MonitorHome> home;
        DesktopPoint now;
        std::vector<NamedScreen> screens;
        // A rescue brings the whole window onto the screen, not just its text: 1920 - 400 gives
        // 1520 on the panel, and 4480 - 400 gives 4080 on the monitor.
        DesktopPoint expected;
    } cases[] = {
        {"at home", onMonitor, {2420, 300}, {kLaptop, kMonitor}, {2420, 300}},
        {"its monitor is back", onMonitor, {1520, 300}, {kLaptop, kMonitor}, {2420, 300}},
        {"back at another place on the desktop",
         onMonitor,
         {1520, 300},
         {kLaptopRight, kMonitorLeft},
         {500, 300}},
        {"its monitor is missing: onto the panel", onMonitor, {2420, 300}, {kLaptop}, {1520, 300}},
        {"its monitor is missing, already on the panel",
         onMonitor,
         {1520, 300},
         {kLaptop},
         {1520, 300}},
        {"no home: stays", std::nullopt, {2420, 300}, {kLaptop, kMonitor}, {2420, 300}},
        {"no home, off every screen: rescued", std::nullopt, {2420, 300}, {kLaptop}, {1520, 300}},
        {"its place on the monitor is now off it: rescued there",
         MonitorHome{"HDMI-A-1", 5000, 300},
         {100, 100},
         {kLaptop, kMonitor},
         {4080, 300}},
        {"no screens: nothing moves", onMonitor, {1520, 300}, {}, {1520, 300}},
        {"an unnamed home matches no unnamed screen",
         MonitorHome{"", 500, 300},
         {100, 100},
         {Screen("", {1920, 0, 2560, 1440}), kLaptop},
         {100, 100}},
    };
    for (const auto& c : cases) {
        const DesktopPoint placed =
            PlaceWindow(c.home, Window(c.now.x, c.now.y), Text(c.now.x, c.now.y), c.screens);
        EXPECT_EQ(placed, c.expected) << c.name << ": " << placed.x << "," << placed.y;
    }
}

// An offset may be negative: 1820 - 1920 gives -100 for a window that starts left of its monitor.
// Text on no screen, or only on an unnamed one, yields no home, which fits PlaceWindow, where an
// empty name matches nothing.
TEST(MonitorHome, TheHomeIsTheScreenWithMostOfTheText) {
    const struct {
        const char* name;
        DesktopPoint at;
        std::vector<NamedScreen> screens;
        std::optional<MonitorHome> expected;
    } cases[] = {
        {"on the monitor", {2420, 300}, {kLaptop, kMonitor}, MonitorHome{"HDMI-A-1", 500, 300}},
        {"on the panel", {100, 50}, {kLaptop, kMonitor}, MonitorHome{"eDP-1", 100, 50}},
        // 200 of the text's 300 pixels lie on the monitor.
        {"across the edge", {1820, 0}, {kLaptop, kMonitor}, MonitorHome{"HDMI-A-1", -100, 0}},
        {"off every screen", {9000, 9000}, {kLaptop, kMonitor}, std::nullopt},
        {"only on an unnamed screen", {100, 50}, {Screen("", {0, 0, 1920, 1080})}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HomeOf(Window(c.at.x, c.at.y), Text(c.at.x, c.at.y), c.screens), c.expected)
            << c.name;
}

} // namespace
} // namespace lumivane
