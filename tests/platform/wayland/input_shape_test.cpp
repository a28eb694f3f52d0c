#include "platform/wayland/InputShape.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <utility>

namespace lumivane {
namespace {

// The pixels the rectangles cover.
std::set<std::pair<int, int>> Pixels(const std::vector<ShapeRect>& rects) {
    std::set<std::pair<int, int>> pixels;
    for (const ShapeRect& r : rects)
        for (int y = r.y; y < r.Bottom(); ++y)
            for (int x = r.x; x < r.Right(); ++x)
                pixels.emplace(x, y);
    return pixels;
}

TEST(InputShape, MergesTheRowsOfAStroke) {
    InputShape shape;
    // A vertical stroke drawn row by row, a crossbar, and an overlapping row.
    std::vector<ShapeRect> rows;
    for (int y = 0; y < 20; ++y)
        rows.push_back({4, y, 3, 1});
    rows.push_back({0, 10, 12, 2});
    rows.push_back({4, 5, 3, 1});
    shape.Set(rows);
    const std::vector<ShapeRect> merged = shape.Merged();
    EXPECT_EQ(Pixels(merged), Pixels(rows));
    EXPECT_EQ(merged.size(), 2u);
    EXPECT_NE(std::find(merged.begin(), merged.end(), ShapeRect{4, 0, 3, 20}), merged.end());
}

TEST(InputShape, AnUpdateReplacesExactlyItsArea) {
    const std::vector<ShapeRect> before = {{0, 0, 30, 10}, {40, 0, 5, 10}, {10, 20, 4, 4}};
    const struct {
        const char* name;
        ShapeRect area;
        std::vector<ShapeRect> rects;
    } cases[] = {
        {"a hole in the middle of a rectangle", {10, 2, 5, 5}, {}},
        {"an area across two rectangles", {25, 4, 20, 3}, {{26, 5, 2, 1}}},
        {"an area that holds a whole rectangle", {8, 18, 10, 10}, {{9, 19, 1, 1}}},
        {"an area on nothing", {100, 100, 5, 5}, {{101, 101, 2, 2}}},
    };
    for (const auto& c : cases) {
        InputShape shape;
        shape.Set(before);
        shape.Update(c.area, c.rects);
        // Expected: the old pixels outside the area, and the new ones.
        auto expected = Pixels(before);
        std::erase_if(expected, [&](const auto& p) {
            return p.first >= c.area.x && p.first < c.area.Right() && p.second >= c.area.y &&
                   p.second < c.area.Bottom();
        });
        const auto added = Pixels(c.rects);
        expected.insert(added.begin(), added.end());
        EXPECT_EQ(Pixels(shape.Merged()), expected) << c.name;
    }
}

} // namespace
} // namespace lumivane
