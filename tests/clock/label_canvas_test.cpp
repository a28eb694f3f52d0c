/*
 * Checks how lines of coverage masks are drawn into a pixel buffer and how the visible shape
 * follows from them. Small tests pin the changed area, the coverage at which a pixel leaves the
 * key colour, and what a mere colour change reports. The large one feeds random lines to one
 * long-lived canvas, replays the reported changes on a copy, and compares that copy with a fresh
 * canvas after every step. The random helpers draw from one generator, so the order of their calls
 * decides the data.
 */
#include "clock/core/LabelCanvas.h"
#include "clock/core/ShapeRuns.h"

#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <utility>

namespace lumivane {
namespace {

LabelItem Glyph(GlyphMasks::Key what, int x, int width = 10) {
    return {what, x, 20, {x, 5, width, 20}};
}

// The expected area spans the old and the new boxes of the items that differ. With the wider glyph
// the old boxes cover 10 to 30 and the new ones 10 to 34, which gives x 10 and width 24.
TEST(LabelCanvas, ChangedAreaCoversTheItemsThatDiffer) {
    const LabelLine line = {Glyph(1, 0), Glyph(2, 10), Glyph(3, 20)};
    const struct {
        LabelLine after;
        ShapeRect expected;
    } cases[] = {
        {line, {}},
        {{Glyph(1, 0), Glyph(2, 10), Glyph(4, 20)}, {20, 5, 10, 20}},
        // A glyph of the same width in the middle: the rest stays.
        {{Glyph(1, 0), Glyph(4, 10), Glyph(3, 20)}, {10, 5, 10, 20}},
        // A wider glyph in the middle moves the rest: all of it changes.
        {{Glyph(1, 0), Glyph(5, 10, 14), Glyph(3, 24)}, {10, 5, 24, 20}},
        {{Glyph(1, 0)}, {10, 5, 20, 20}},
        {{}, {0, 5, 30, 20}},
        {{Glyph(1, 0), Glyph(2, 10), Glyph(3, 20), Glyph(3, 30)}, {30, 5, 10, 20}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChangedArea(line, c.after), c.expected) << c.expected.x;
}

TEST(LabelCanvas, ShowingCoverageIsWhereTheKeyColourEnds) {
    // The third pair differs by one step in a single channel, where rounding decides. In the last
    // one text and key are equal, so no coverage shows and the threshold must lie above 255.
    const std::uint32_t pairs[][2] = {{0xFFFFFF, 0xCDCDCD},
                                      {0x000000, 0x323232},
                                      {0x010000, 0x000000},
                                      {0x1E64C8, 0x003296},
                                      {0x808080, 0x808080}};
    for (const auto& [text, key] : pairs) {
        const int threshold = VisibleCoverage(text, key);
        // Trying every coverage also proves a single crossing: below the threshold the pixel is
        // exactly the key, and from there on it never falls back to it.
        for (int coverage = 0; coverage < 256; ++coverage) {
            std::uint32_t pixel = 0xFF000000 | key;
            CoverageMask dot{0, 0, 1, 1, {static_cast<std::uint8_t>(coverage)}};
            ComposeMask({&pixel, 1, 1, 1}, {0, 0, 1, 1}, dot, 0, 0, text);
            EXPECT_EQ((pixel & 0xFFFFFF) != key, coverage >= threshold)
                << std::hex << text << " over " << key << std::dec << " at " << coverage;
            // Over transparency: premultiplied, so no channel exceeds alpha.
            std::uint32_t clear = 0;
            ComposeMaskOver({&clear, 1, 1, 1}, {0, 0, 1, 1}, dot, 0, 0, text);
            EXPECT_EQ(clear >> 24, static_cast<std::uint32_t>(coverage));
            for (int shift : {0, 8, 16})
                EXPECT_LE(clear >> shift & 0xFF, clear >> 24);
        }
    }
}

// Masks with soft edges, faint corners and full centres, of a few sizes.
GlyphMasks MakeMasks(std::mt19937& random) {
    GlyphMasks masks;
    for (GlyphMasks::Key key = 0; key < 6; ++key) {
        CoverageMask mask;
        mask.width = 6 + static_cast<int>(key) * 3;
        mask.height = 14 + static_cast<int>(key);
        mask.left = -1;
        // Counted from the baseline: 3 rows hang below it whatever the height, so key 0 with
        // height 14 starts 11 rows above.
        mask.top = -mask.height + 3;
        for (int i = 0; i < mask.width * mask.height; ++i) {
            // Of the seven values, 0 gives no coverage, 1 a faint 1 to 4, 2 to 4 full coverage,
            // and 5 or 6 any byte.
            const int value = static_cast<int>(random() % 7);
            mask.coverage.push_back(static_cast<std::uint8_t>(value == 0   ? 0
                                                              : value == 1 ? 1 + random() % 4
                                                              : value < 5  ? 255
                                                                           : random() % 256));
        }
        masks.Add(key, std::move(mask));
    }
    return masks;
}

std::vector<LabelLine> RandomLines(std::mt19937& random, GlyphMasks& masks) {
    std::vector<LabelLine> lines(1 + random() % 3);
    for (std::size_t row = 0; row < lines.size(); ++row) {
        int x = static_cast<int>(random() % 5);
        // Key 5 is 19 high, so on the second line it starts at row 18, while glyphs of the first
        // line reach down to row 20.
        const int baseline = 18 + static_cast<int>(row) * 16; // lines overlap a little
        for (int n = static_cast<int>(random() % 7); n > 0; --n) {
            if (random() % 8 == 0) { // an underline
                // A rule does not advance x, so the next item starts at the same place and can
                // overlap it.
                lines[row].push_back({LabelItem::kRule, x, baseline, {x, baseline + 1, 7, 2}});
                continue;
            }
            const GlyphMasks::Key what = random() % 6;
            lines[row].push_back({what, x, baseline, masks.Find(what)->Box(x, baseline)});
            x += 4 + static_cast<int>(random() % 9); // glyphs overlap their neighbours
        }
    }
    return lines;
}

// The lines with one glyph swapped for another at the same place, as when
// one digit of a clock changes.
std::vector<LabelLine> SwapOneGlyph(std::vector<LabelLine> lines, std::mt19937& random,
                                    GlyphMasks& masks) {
    // Needs at least one line, because of the remainder. The lines come back unchanged when the
    // chosen one is empty or starts with a rule, or when the chosen item is a rule; the new key
    // can also equal the old. The canvas then gets a redraw of equal lines.
    LabelLine& line = lines[random() % lines.size()];
    if (line.empty() || line.front().what == LabelItem::kRule)
        return lines;
    LabelItem& item = line[random() % line.size()];
    if (item.what != LabelItem::kRule) {
        item.what = random() % 6;
        item.box = masks.Find(item.what)->Box(item.x, item.y);
    }
    return lines;
}

// One flag per pixel, row by row, with the corner of `into` at index 0. Comparing grids lets two
// different splits of the same shape count as equal. The rects must lie inside `into`, as nothing
// is clipped here.
std::vector<bool> Rasterise(const std::vector<ShapeRect>& rects, const ShapeRect& into) {
    std::vector<bool> grid(static_cast<std::size_t>(into.width * into.height));
    for (const ShapeRect& rect : rects)
        for (int y = rect.y; y < rect.Bottom(); ++y)
            for (int x = rect.x; x < rect.Right(); ++x)
                grid[static_cast<std::size_t>((y - into.y) * into.width + x - into.x)] = true;
    return grid;
}

void Paint(std::vector<bool>& grid, const ShapeRect& into, const ShapeRect& area, bool value) {
    for (int y = area.y; y < area.Bottom(); ++y)
        for (int x = area.x; x < area.Right(); ++x)
            grid[static_cast<std::size_t>((y - into.y) * into.width + x - into.x)] = value;
}

// Drawing again only what changed must give the pixels and the shape a full
// drawing gives; a screen that copies only the reported areas and applies
// only the reported shape changes must end up showing the same.
TEST(LabelCanvas, PartialDrawingsMatchAFullDrawingInPixelsAndShape) {
    std::mt19937 random(7);
    GlyphMasks masks = MakeMasks(random);
    // Text and key colour; without a key the pixels carry an alpha channel.
    const std::pair<std::uint32_t, std::optional<std::uint32_t>> colours[] = {
        {0xFFFFFF, 0xCDCDCD},
        {0x000000, 0x323232},
        {0x1E64C8, std::nullopt},
        {0x1E64C8, 0x003296},
        {0x020304, 0x000000}};
    LabelCanvas canvas;
    ShapeRect visible{0, 0, 90, 60};
    // Both copies carry over from step to step, so a change the canvas fails to report stays wrong
    // here and shows in the comparison.
    std::vector<std::uint32_t> screen;
    std::vector<bool> shape;
    int partial = 0;
    for (int step = 0; step < 400; ++step) {
        const auto& colour = colours[(step / 40) % 5];
        // Steps 99, 199, 299 and 399 choose a new origin, and the first of them also shrinks the
        // view from 90 by 60 to 70 by 45.
        if (step % 100 == 99)
            visible = {static_cast<int>(random() % 20), static_cast<int>(random() % 10), 70, 45};
        std::vector<LabelLine> lines = step % 2 && !canvas.Lines().empty()
                                           ? SwapOneGlyph(canvas.Lines(), random, masks)
                                           : RandomLines(random, masks);
        const LabelFrame frame =
            canvas.Draw(std::move(lines), visible, colour.first, colour.second, masks);
        partial += !frame.full;
        const PixelTarget pixels = canvas.Pixels();
        if (frame.full) {
            screen.assign(pixels.pixels, pixels.pixels + visible.width * visible.height);
        } else {
            for (const ShapeRect& area : frame.changed)
                for (int y = area.y; y < area.Bottom(); ++y)
                    for (int x = area.x; x < area.Right(); ++x) {
                        // Areas are in label coordinates, the buffer starts at the view's corner:
                        // with a view at 10, 5 and 70 wide, the point 12, 6 is index 72.
                        const int i = (y - visible.y) * visible.width + x - visible.x;
                        screen[static_cast<std::size_t>(i)] = pixels.pixels[i];
                    }
        }
        if (frame.shapeReplaced)
            shape = Rasterise(frame.shape, visible);
        for (const ShapePatch& patch : frame.patches) {
            // Clearing must come first, since it would otherwise wipe out the rects painted inside
            // the area.
            Paint(shape, visible, patch.area, false);
            for (const ShapeRect& rect : patch.rects)
                Paint(shape, visible, rect, true);
        }

        // A new canvas has no earlier drawing to build on, so its result serves as the reference.
        LabelCanvas fresh;
        const LabelFrame whole =
            fresh.Draw(canvas.Lines(), visible, colour.first, colour.second, masks);
        const PixelTarget expected = fresh.Pixels();
        ASSERT_TRUE(std::equal(screen.begin(), screen.end(), expected.pixels)) << step;
        ASSERT_EQ(shape, Rasterise(whole.shape, visible)) << step;
        // The shape is derived once more from the finished pixels: those that differ from the key
        // in colour or, without a key, those with any alpha. Runs count from the buffer's corner
        // and are moved to label coordinates before comparing.
        const auto runs =
            OpaqueRuns(expected.pixels, visible.width, visible.height, visible.width,
                       colour.second.value_or(0), colour.second ? kColorBits : kAlphaBits);
        std::vector<ShapeRect> placed;
        for (const ShapeRect& run : runs)
            placed.push_back(run.Translated(visible.x, visible.y));
        ASSERT_EQ(shape, Rasterise(placed, visible)) << step;
    }
    // Otherwise a canvas that always draws in full would pass.
    EXPECT_GT(partial, 300);
}

TEST(LabelCanvas, SameItemsInANewColourKeepTheShape) {
    std::mt19937 random(3);
    GlyphMasks masks = MakeMasks(random);
    LabelCanvas canvas;
    const std::vector<LabelLine> lines = RandomLines(random, masks);
    EXPECT_TRUE(canvas.Draw(lines, {0, 0, 80, 40}, 0xFF0000, 0xCD0000, masks).shapeReplaced);
    // Red still differs from the key by 50 and green only by 16, so red remains the first channel
    // to leave the key as coverage rises, and the same pixels belong to the shape.
    const LabelFrame recoloured = canvas.Draw(lines, {0, 0, 80, 40}, 0xFF1000, 0xCD0000, masks);
    EXPECT_TRUE(recoloured.full);
    EXPECT_FALSE(recoloured.shapeReplaced);
    EXPECT_TRUE(canvas.Draw(lines, {0, 0, 80, 40}, 0xFF1000, 0xCD0000, masks).changed.empty());
    // Without a key colour the faintest edge belongs to the shape too.
    EXPECT_TRUE(canvas.Draw(lines, {0, 0, 80, 40}, 0xFF1000, std::nullopt, masks).shapeReplaced);
}

} // namespace
} // namespace lumivane
