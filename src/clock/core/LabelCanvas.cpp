/*
 * Keeps the pixels of a label between draws and repaints only what differs from the last one. Draw
 * compares the new lines with the stored ones and either rebuilds everything or works area by
 * area, and it reports the painted areas and the changes of the shape to the caller. Redraw and
 * ShapeIn both read the state that Draw stores, so the new lines, colours and threshold have to be
 * in place before they run.
 */
#include "clock/core/LabelCanvas.h"

#include <algorithm>

namespace lumivane {

ShapeRect ChangedArea(const LabelLine& before, const LabelLine& after) {
    // Both lines run left to right; walk them side by side and take every
    // item that has no equal at its place in the other line.
    ShapeRect area;
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < before.size() || j < after.size()) {
        if (i < before.size() && j < after.size() && before[i] == after[j]) {
            ++i;
            ++j;
        } else if (j == after.size() || (i < before.size() && before[i].x < after[j].x)) {
            area = United(area, before[i++].box);
        } else if (i == before.size() || after[j].x < before[i].x) {
            area = United(area, after[j++].box);
        } else {
            // Same place but different items: from "12:34" to "12:35" only the boxes of the last
            // digit are joined.
            area = United(United(area, before[i++].box), after[j++].box);
        }
    }
    return area;
}

LabelFrame LabelCanvas::Draw(std::vector<LabelLine> lines, const ShapeRect& visible,
                             std::uint32_t textRgb, std::optional<std::uint32_t> keyRgb,
                             GlyphMasks& masks) {
    LabelFrame frame;
    textRgb &= 0xFFFFFF;
    // An opaque key always has 0xFF in its top byte, so even a black key differs from 0, which
    // stands for transparency.
    const std::uint32_t key = keyRgb ? 0xFF000000 | (*keyRgb & 0xFFFFFF) : 0;
    // Over transparency any coverage shows.
    const int threshold = keyRgb ? VisibleCoverage(textRgb, key & 0xFFFFFF) : 1;
    frame.full = !FValid || visible != FVisible || textRgb != FTextRgb || key != FKey;
    if (frame.full) {
        // A new colour alone leaves the shape as it is.
        const bool shapeStays =
            FValid && visible == FVisible && threshold == FThreshold && lines == FLines;
        FLines = std::move(lines);
        FVisible = visible;
        FTextRgb = textRgb;
        FKey = key;
        FThreshold = threshold;
        FPixels.assign(visible.IsEmpty() ? 0
                                         : static_cast<std::size_t>(visible.width) *
                                               static_cast<std::size_t>(visible.height),
                       0);
        if (!visible.IsEmpty()) {
            Redraw(visible, masks);
            frame.changed.push_back(visible);
        }
        if (!shapeStays) {
            frame.shapeReplaced = true;
            frame.shape = ShapeIn(FLines, visible, masks);
        }
    } else {
        // After the swap `lines` holds the previous lines, which are still needed for the
        // comparison of the shapes.
        std::swap(FLines, lines);
        const std::vector<LabelLine>& before = lines;
        static const LabelLine kNoLine;
        for (std::size_t i = 0; i < std::max(before.size(), FLines.size()); ++i) {
            const ShapeRect area = Intersected(ChangedArea(i < before.size() ? before[i] : kNoLine,
                                                           i < FLines.size() ? FLines[i] : kNoLine),
                                               FVisible);
            if (area.IsEmpty())
                continue;
            // Repaints whatever lies in the area, other lines included. Areas may overlap, because
            // Redraw clears its area first and coverage is not blended twice.
            Redraw(area, masks);
            frame.changed.push_back(area);
            // A patch goes out only where the shape differs, not for a mere repaint. The glyphs of
            // the previous lines must still be in `masks`, since Shape gives an empty list for a
            // missing one.
            std::vector<ShapeRect> shape = ShapeIn(FLines, area, masks);
            if (shape != ShapeIn(before, area, masks))
                frame.patches.push_back({area, std::move(shape)});
        }
    }
    FValid = true;
    return frame;
}

PixelTarget LabelCanvas::Pixels() {
    if (FPixels.empty())
        return {};
    return {FPixels.data(), FVisible.width, FVisible.height, FVisible.width};
}

// Items are placed in label coordinates and the buffer starts at the corner of the visible area:
// with FVisible.x at 10, an item at x 12 lands in column 2.
void LabelCanvas::Redraw(const ShapeRect& area, GlyphMasks& masks) {
    const PixelTarget target = Pixels();
    const int dx = -FVisible.x;
    const int dy = -FVisible.y;
    const ShapeRect clip = area.Translated(dx, dy);
    FillPixels(target, clip, FKey);
    for (const LabelLine& line : FLines)
        for (const LabelItem& item : line) {
            if (Intersected(item.box, area).IsEmpty())
                continue;
            if (item.what == LabelItem::kRule) {
                FillPixels(target, Intersected(item.box, area).Translated(dx, dy),
                           0xFF000000 | FTextRgb);
            } else if (const CoverageMask* mask = masks.Find(item.what)) {
                if (Transparent())
                    ComposeMaskOver(target, clip, *mask, item.x + dx, item.y + dy, FTextRgb);
                else
                    ComposeMask(target, clip, *mask, item.x + dx, item.y + dy, FTextRgb);
            }
        }
}

// The order of the rectangles follows the lines and items, and Draw compares the lists as they
// are, so the same pixels cut differently count as a change.
std::vector<ShapeRect> LabelCanvas::ShapeIn(const std::vector<LabelLine>& lines,
                                            const ShapeRect& area, GlyphMasks& masks) const {
    std::vector<ShapeRect> shape;
    for (const LabelLine& line : lines)
        for (const LabelItem& item : line) {
            if (Intersected(item.box, area).IsEmpty())
                continue;
            if (item.what == LabelItem::kRule) {
                // A rule in the key colour itself would not show.
                if (FThreshold <= 255)
                    shape.push_back(Intersected(item.box, area));
                continue;
            }
            for (const ShapeRect& rect : masks.Shape(item.what, FThreshold)) {
                const ShapeRect part = Intersected(rect.Translated(item.x, item.y), area);
                if (!part.IsEmpty())
                    shape.push_back(part);
            }
        }
    return shape;
}

} // namespace lumivane
