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

} // namespace
} // namespace lumivane
