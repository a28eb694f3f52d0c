#pragma once

#include "clock/core/CoverageMask.h"
#include "clock/core/GlyphMasks.h"
#include "common/ShapeRect.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace lumivane {

// One thing a label draws: a glyph's mask, or a filled rectangle (an
// underline).
struct LabelItem {
    static constexpr GlyphMasks::Key kRule = ~GlyphMasks::Key{0};

    GlyphMasks::Key what = kRule; // the glyph's mask, or kRule
    int x = 0;                    // the glyph's origin on the baseline
    int y = 0;
    ShapeRect box; // every pixel the item may change

    friend bool operator==(const LabelItem&, const LabelItem&) = default;
};

// The items of one line of text, in drawing order: left to right (by x).
using LabelLine = std::vector<LabelItem>;

// What must be drawn again when a line's items change from `before` to
// `after`: the boxes of the old and new items that have no equal at the
// same place in the other line (items that stay, in the same order, keep
// their pixels). Empty when nothing differs.
ShapeRect ChangedArea(const LabelLine& before, const LabelLine& after);

// What one drawing changed, in label coordinates.
struct LabelFrame {
    bool full = false; // everything visible was drawn again
    std::vector<ShapeRect> changed;
    // Either the whole new shape, or patches of the shape; neither when the
    // shape stays as it was.
    bool shapeReplaced = false;
    std::vector<ShapeRect> shape;
    std::vector<ShapePatch> patches;
};

// The pixels and the shape of a label, drawn from glyph masks. It keeps
// pixels only for the visible part of the label (what lies on a screen), and
// a new drawing changes only the areas of the items that differ, with the
// very pixels a full drawing would give. The shape is the set of pixels that
// are not the key colour, computed from the glyphs' shapes, never by
// scanning pixels.
class LabelCanvas {
public:
    // The next drawing draws everything.
    void Invalidate() { FValid = false; }

    // `lines` hold the items that may touch `visible`; the masks of their
    // glyphs must be in `masks`. Colours are 0xRRGGBB. Without a key colour
    // the pixels carry an alpha channel (premultiplied): clear around the
    // text and soft at its edges, and every pixel a glyph touches belongs
    // to the shape.
    LabelFrame Draw(std::vector<LabelLine> lines, const ShapeRect& visible, std::uint32_t textRgb,
                    std::optional<std::uint32_t> keyRgb, GlyphMasks& masks);
    // Drawn without a key colour.
    bool Transparent() const { return FKey == 0; }
    // The key colour's pixel (0xFFRRGGBB), or 0: clear.
    std::uint32_t Key() const { return FKey; }

    // The pixels of the visible part; (0, 0) is the visible part's corner.
    PixelTarget Pixels();
    const ShapeRect& Visible() const { return FVisible; }
    const std::vector<LabelLine>& Lines() const { return FLines; }

private:
    void Redraw(const ShapeRect& area, GlyphMasks& masks);
    std::vector<ShapeRect> ShapeIn(const std::vector<LabelLine>& lines, const ShapeRect& area,
                                   GlyphMasks& masks) const;

    std::vector<std::uint32_t> FPixels;
    std::vector<LabelLine> FLines; // as drawn
    ShapeRect FVisible;
    std::uint32_t FTextRgb = 0;
    std::uint32_t FKey = 0; // the key colour's pixel; 0 (clear) without one
    int FThreshold = 0;
    bool FValid = false;
};

} // namespace lumivane
