/*
 * Caches glyph masks with their pixel shapes and keeps a running total of the bytes they take. Add
 * and Shape subtract an entry's old size before they change it and add the new size after, because
 * Trim stops by that total.
 */
#include "clock/core/GlyphMasks.h"

#include "clock/core/ShapeRuns.h"

namespace lumivane {

namespace {

const std::vector<ShapeRect> kNoShape;

} // namespace

const CoverageMask* GlyphMasks::Find(Key key) const {
    const auto found = FEntries.find(key);
    return found == FEntries.end() ? nullptr : &found->second.mask;
}

const CoverageMask& GlyphMasks::Add(Key key, CoverageMask mask) {
    Entry& entry = FEntries[key];
    FBytes -= BytesOf(entry);
    // The threshold of -1 makes the next Shape call compute the runs for the new mask.
    entry = Entry{std::move(mask), -1, {}};
    FBytes += BytesOf(entry);
    return entry.mask;
}

const std::vector<ShapeRect>& GlyphMasks::Shape(Key key, int threshold) {
    const auto found = FEntries.find(key);
    if (found == FEntries.end())
        return kNoShape;
    Entry& entry = found->second;
    // Only one threshold is kept, so asking for two in turn computes the runs each time.
    if (entry.threshold != threshold) {
        FBytes -= BytesOf(entry);
        const CoverageMask& mask = entry.mask;
        entry.shape =
            CoveredRuns(mask.coverage.data(), mask.width, mask.height, mask.width, threshold);
        for (ShapeRect& rect : entry.shape)
            rect = rect.Translated(mask.left, mask.top);
        entry.threshold = threshold;
        FBytes += BytesOf(entry);
    }
    return entry.shape;
}

void GlyphMasks::Trim(const std::function<bool(Key)>& inUse, std::size_t budget) {
    // The map has no order, so which unused masks go first is arbitrary.
    for (auto it = FEntries.begin(); it != FEntries.end() && FBytes > budget;) {
        if (inUse(it->first)) {
            ++it;
            continue;
        }
        FBytes -= BytesOf(it->second);
        it = FEntries.erase(it);
    }
}

void GlyphMasks::Clear() {
    FEntries.clear();
    FBytes = 0;
}

std::size_t GlyphMasks::BytesOf(const Entry& entry) {
    return entry.mask.coverage.size() + entry.shape.size() * sizeof(ShapeRect);
}

} // namespace lumivane
