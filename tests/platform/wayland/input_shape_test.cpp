/*
 * Checks InputShape, which keeps a set of rectangles and hands out what changed in it, by
 * comparing covered pixels rather than rectangles. Set and Update change the shape, Place gives
 * its scale and origin, and TakeChange returns what has piled up since the last call. Applied
 * plays the receiving side: it turns each change into a pixel set that must match Merged.
 */
#include "platform/wayland/InputShape.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <utility>

namespace lumivane {
namespace {

// The pixels the rectangles cover.
std::set<std::pair<int, int>> Pixels(const std::vector<ShapeRect>& rects) {
    // A set drops pixels covered twice and ignores how an area is cut up, so two lists compare
    // equal when they cover the same pixels.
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
    // The two are the 3 by 20 stroke and the 12 by 2 crossbar, which overlap at rows 10 and 11;
    // the extra row 5 lies within the stroke and vanishes.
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
        // For the area {25, 4, 20, 3} this drops x 25 to 44 on rows 4 to 6, which is 15 pixels
        // from each of the first two rectangles; the new rectangle then adds 2.
        std::erase_if(expected, [&](const auto& p) {
            return p.first >= c.area.x && p.first < c.area.Right() && p.second >= c.area.y &&
                   p.second < c.area.Bottom();
        });
        const auto added = Pixels(c.rects);
        expected.insert(added.begin(), added.end());
        EXPECT_EQ(Pixels(shape.Merged()), expected) << c.name;
    }
}

// The region as the compositor holds it after a change.
std::set<std::pair<int, int>> Applied(std::set<std::pair<int, int>> region,
                                      const RegionChange& change) {
    if (change.whole)
        region.clear();
    // Subtracting must come first: the added rectangles lie in the subtracted areas, so the other
    // order would erase them again.
    for (const auto& pixel : Pixels(change.subtract))
        region.erase(pixel);
    const auto added = Pixels(change.add);
    region.insert(added.begin(), added.end());
    return region;
}

bool Inside(const ShapeRect& r, const std::vector<ShapeRect>& areas) {
    // True only if one single area holds all of r; a rectangle spread over two adjoining areas
    // doesn't count.
    return std::any_of(areas.begin(), areas.end(),
                       [&](const ShapeRect& area) { return Intersected(r, area) == r; });
}

TEST(InputShape, TheCompositorsRegionFollowsTheShapeThroughChangesOfItsAreas) {
    // Two glyphs; then the second changes twice, and the first once.
    const std::vector<ShapeRect> glyphs = {{2, 2, 3, 12},  {2, 2, 8, 2},  {7, 2, 3, 12},
                                           {20, 3, 3, 11}, {20, 3, 9, 2}, {26, 8, 3, 6},
                                           {12, 5, 2, 2}}; // touches the first area
    const std::vector<ShapePatch> patches = {
        {{18, 0, 14, 16}, {{19, 4, 3, 10}, {25, 4, 3, 10}}},
        {{18, 0, 14, 16}, {}},
        {{0, 0, 12, 16}, {{5, 1, 2, 14}}},
    };
    const struct {
        double scale;
        int originX;
        int originY;
    } placements[] = {{1.0, 0, 0}, {1.0, 3, -2}, {1.5, 0, 0}, {2.0, 1, 1}, {1.25, -4, 2}};
    // Fractional scales can put rectangle edges between pixels, where a patch might wrongly clear
    // or keep a strip of its neighbour.
    for (const auto& p : placements) {
        InputShape shape;
        shape.Place(p.scale, p.originX, p.originY);
        shape.Set(glyphs);
        RegionChange change = shape.TakeChange();
        EXPECT_TRUE(change.whole);
        auto region = Applied({}, change);
        EXPECT_EQ(region, Pixels(shape.Merged())) << "scale " << p.scale;
        for (const ShapePatch& patch : patches) {
            shape.Update(patch.area, patch.rects);
            change = shape.TakeChange();
            EXPECT_FALSE(change.whole);
            // Only what lies in the changed area travels.
            for (const ShapeRect& r : change.add)
                EXPECT_TRUE(Inside(r, change.subtract)) << "scale " << p.scale;
            region = Applied(region, change);
            EXPECT_EQ(region, Pixels(shape.Merged())) << "scale " << p.scale;
        }
        EXPECT_TRUE(shape.TakeChange().IsEmpty()) << "nothing changed since";
        // A new scale or place sends the region whole, at its new place.
        shape.Place(p.scale * 2, p.originX, p.originY);
        change = shape.TakeChange();
        EXPECT_TRUE(change.whole);
        // The old region goes in here, and whole must clear it before the pixels at the new scale
        // are added.
        EXPECT_EQ(Applied(region, change), Pixels(shape.Merged()));
    }
}

TEST(InputShape, ANewSurfaceGetsTheWholeRegion) {
    InputShape shape;
    shape.Set({{0, 0, 4, 4}});
    // Uses up the change pending since the start, so that the whole flag below comes from
    // SendWhole.
    shape.TakeChange();
    shape.Update({0, 0, 2, 2}, {});
    shape.SendWhole();
    const RegionChange change = shape.TakeChange();
    EXPECT_TRUE(change.whole);
    EXPECT_EQ(Pixels(change.add), Pixels({{2, 0, 2, 4}, {0, 2, 2, 2}}));
}

} // namespace
} // namespace lumivane
