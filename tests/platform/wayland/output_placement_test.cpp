#include "clock/core/ScreenRescue.h"
#include "platform/wayland/OutputPlacement.h"

#include <gtest/gtest.h>

namespace lumivane {
namespace {

TEST(OutputPlacement, OutputAndMarginsForAPlaceOnTheDesktop) {
    // Two outputs side by side, the right one lower and scaled (smaller in
    // desktop pixels), a mirror of the first, and one without area.
    const std::vector<OutputArea> outputs = {
        {0, 0, 1920, 1080}, {1920, 200, 1280, 720}, {0, 0, 1920, 1080}, {5000, 0, 0, 0}};
    const struct {
        const char* name;
        int x, y;
        OutputPlace place;
    } cases[] = {
        {"top-left corner of the first", 0, 0, {0, 0, 0}},
        {"inside the first", 200, 150, {0, 200, 150}},
        {"last pixel of the first", 1919, 1079, {0, 1919, 1079}},
        {"inside the second", 2000, 300, {1, 80, 100}},
        {"mirrored outputs: the first listed", 10, 10, {0, 10, 10}},
        // Places on no output keep their distance from the nearest output's
        // corner: above the second output, left of the first.
        {"above the lower output", 2500, 100, {1, 580, -100}},
        {"left of everything", -300, 500, {0, -300, 500}},
        {"right of everything", 4000, 400, {1, 2080, 200}},
        {"an output without area never counts", 5000, 0, {1, 3080, -200}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlaceOnOutputs(c.x, c.y, outputs), c.place) << c.name;
}

TEST(OutputPlacement, WithoutOutputsTheCompositorChooses) {
    EXPECT_EQ(PlaceOnOutputs(120, 80, {}), (OutputPlace{-1, 120, 80}));
    EXPECT_EQ(PlaceOnOutputs(120, 80, {{0, 0, 0, 0}}), (OutputPlace{-1, 120, 80}));
}

TEST(OutputPlacement, AWindowFollowsOutputsThatChangeWhileItRuns) {
    // What the program does when the outputs change: the window is rescued
    // onto the outputs that remain, then its surface is placed anew among
    // them. A window of 400 by 200 whose text takes its top-left 300 by 100.
    const DesktopRect left{0, 0, 1920, 1080};
    const DesktopRect right{1920, 0, 1280, 1024};
    const struct {
        const char* name;
        int x, y;
        std::vector<OutputArea> before, after;
        OutputPlace place;
    } cases[] = {
        {"its output removed: onto the remaining one by the shortest way",
         2500,
         300,
         {left, right},
         {left},
         {0, 1520, 300}},
        {"another output removed: it stays", 100, 100, {left, right}, {left}, {0, 100, 100}},
        {"its output removed, the other left of it moved to its place",
         2500,
         300,
         {left, right},
         {{1920, 0, 1920, 1080}},
         {0, 580, 300}},
        {"its output made smaller: back inside it",
         1700,
         900,
         {left},
         {{0, 0, 1280, 720}},
         {0, 880, 520}},
        {"its output made larger: it stays",
         1000,
         700,
         {{0, 0, 1280, 720}},
         {left},
         {0, 1000, 700}},
        {"its output moved: the same place on the desktop, the margins follow",
         2500,
         300,
         {left, right},
         {left, {1920, 200, 1280, 1024}},
         {1, 580, 100}},
        {"an output added: it stays on its own", 100, 100, {left}, {left, right}, {0, 100, 100}},
        {"the last output gone: the compositor chooses until one comes",
         100,
         100,
         {left},
         {},
         {-1, 100, 100}},
    };
    for (const auto& c : cases) {
        ASSERT_GE(PlaceOnOutputs(c.x, c.y, c.before).output, 0) << c.name;
        const DesktopPoint to =
            ReachablePosition({c.x, c.y, 400, 200}, {c.x, c.y, 300, 100}, c.after);
        EXPECT_EQ(PlaceOnOutputs(to.x, to.y, c.after), c.place) << c.name;
    }
}

} // namespace
} // namespace lumivane
