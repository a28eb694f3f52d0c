/*
 * Checks the rule that decides whether a window can still be reached on the desktop and where it
 * moves if not. ReachablePosition gets the window, the part its text takes and the screens; it
 * returns the old position while enough of the text shows, otherwise one moved onto the nearest
 * screen. The first test compares positions worked out by hand, the second checks that IsReachable
 * accepts what ReachablePosition returns.
 */
#include "clock/core/ScreenRescue.h"

#include <climits>
#include <gtest/gtest.h>
#include <vector>

namespace lumivane {
namespace {

// Both rectangles are in desktop coordinates, so moving a window means moving both.
struct Placement {
    DesktopRect window;
    DesktopRect text;
};

// A clock window of 400 by 200 whose text takes its top-left 300 by 100.
Placement Clock(int x, int y) {
    return {{x, y, 400, 200}, {x, y, 300, 100}};
}

const DesktopRect kScreen{0, 0, 1280, 1024};
// A large monitor and, right of it, a smaller one.
const DesktopRect kLarge{0, 0, 1920, 1080};
// Ends at y 1024, 56 pixels above the large monitor's bottom, which leaves a strip below it that
// belongs to no screen.
const DesktopRect kSmall{1920, 0, 1280, 1024};

TEST(ScreenRescue, PositionsOfWindowsOnAndOffTheScreens) {
    // Half the text's width and height must show. At x 1130 the 300 wide text shows 1280 - 1130 =
    // 150 pixels and stays; at 1131 it shows 149, and the window moves to 1280 - 400 = 880 while y
    // is kept. For a text 3000 wide, 1280 visible pixels are enough because they fill the screen,
    // but 500 are not. Without a screen that has an area, the position stays as it is.
    const struct {
        const char* name;
        Placement placement;
        std::vector<DesktopRect> screens;
        DesktopPoint expected;
    } cases[] = {
        {"on the screen", Clock(100, 100), {kScreen}, {100, 100}},
        {"far beyond the bottom right", Clock(5000, 5000), {kScreen}, {880, 824}},
        {"far above and left", Clock(-3000, -3000), {kScreen}, {0, 0}},
        {"half the text's width past the right edge", Clock(1130, 100), {kScreen}, {1130, 100}},
        {"less than half the text's width shows", Clock(1131, 100), {kScreen}, {880, 100}},
        {"half the text's height above the top", Clock(100, -50), {kScreen}, {100, -50}},
        {"less than half the text's height shows", Clock(100, -51), {kScreen}, {100, 0}},
        {"on the second monitor", Clock(2500, 300), {kLarge, kSmall}, {2500, 300}},
        {"its monitor was removed", Clock(2500, 300), {kLarge}, {1520, 300}},
        {"across two monitors", Clock(1770, 300), {kLarge, kSmall}, {1770, 300}},
        // Below the small monitor, beside the large one: the small one is
        // 26 pixels away, the large one 80.
        {"in the gap between monitors", Clock(2000, 1050), {kLarge, kSmall}, {2000, 824}},
        {"beyond a monitor left of the primary",
         Clock(-5000, 100),
         {{0, 0, 1920, 1080}, {-1280, 0, 1280, 1024}},
         {-1280, 100}},
        {"above a panel", Clock(100, -500), {{0, 30, 1280, 994}}, {100, 30}},
        {"partly under a panel", Clock(100, 0), {{0, 30, 1280, 994}}, {100, 0}},
        {"larger than the screen",
         {{5000, 5000, 1000, 700}, {5000, 5000, 900, 600}},
         {{0, 0, 800, 600}},
         {0, 0}},
        {"text wider than the screen, most of the screen shows it",
         {{-1000, 100, 3100, 200}, {-1000, 100, 3000, 100}},
         {kScreen},
         {-1000, 100}},
        {"text wider than the screen, little shows",
         {{-2500, 100, 3100, 200}, {-2500, 100, 3000, 100}},
         {kScreen},
         {0, 100}},
        {"without text the window counts", {{1275, 100, 15, 40}, {}}, {kScreen}, {1265, 100}},
        {"largest coordinates", Clock(INT_MAX, INT_MAX), {kScreen}, {880, 824}},
        {"smallest coordinates", Clock(INT_MIN, INT_MIN), {kScreen}, {0, 0}},
        {"no screens", Clock(5000, 5000), {}, {5000, 5000}},
        {"only screens without area", Clock(5000, 5000), {{0, 0, 0, 0}}, {5000, 5000}},
        {"a screen without area is no target",
         Clock(5000, 100),
         {{4000, 0, 0, 0}, kScreen},
         {880, 100}},
    };
    for (const auto& c : cases) {
        const DesktopPoint at = ReachablePosition(c.placement.window, c.placement.text, c.screens);
        EXPECT_EQ(at, c.expected) << c.name << ": got " << at.x << "," << at.y;
    }
}

TEST(ScreenRescue, AMovedWindowIsReachable) {
    // Wherever a window was, where it is moved to counts as reachable, so a
    // second check leaves it there.
    const std::vector<DesktopRect> screens = {kLarge, kSmall};
    // 16 by 11 start positions, from far off the screens to well inside them.
    for (int x = -6000; x <= 6000; x += 777)
        for (int y = -3000; y <= 3000; y += 555) {
            const Placement before = Clock(x, y);
            const DesktopPoint at = ReachablePosition(before.window, before.text, screens);
            // The text sits at the window's corner, so the new position gives both rectangles
            // again.
            const Placement after = Clock(at.x, at.y);
            EXPECT_TRUE(IsReachable(after.window, after.text, screens)) << x << "," << y;
        }
}

} // namespace
} // namespace lumivane
