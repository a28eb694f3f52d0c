#pragma once

#include "clock/core/CoverageMask.h"
#include "common/ShapeRect.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace lumivane {

// The coverage masks of the glyphs a label draws, each kept with the shape
// of its pixels that show, so that a tick composes glyphs from memory
// instead of rasterising their outlines again. Keys are the caller's
// (a font and a glyph index).
class GlyphMasks {
public:
    using Key = std::uint64_t;

    // Null when the glyph has not been added.
    const CoverageMask* Find(Key key) const;
    const CoverageMask& Add(Key key, CoverageMask mask);

    // The pixels of the glyph with at least `threshold` coverage, relative
    // to the glyph's origin. Kept for the last threshold asked for.
    const std::vector<ShapeRect>& Shape(Key key, int threshold);

    std::size_t Bytes() const { return FBytes; }
    std::size_t Count() const { return FEntries.size(); }

    // Drops masks that are not in use until at most `budget` bytes are
    // kept; masks in use stay whatever they take.
    void Trim(const std::function<bool(Key)>& inUse, std::size_t budget);
    void Clear();

private:
    struct Entry {
        CoverageMask mask;
        int threshold = -1; // of `shape`; -1 before it is first asked for
        std::vector<ShapeRect> shape;
    };
    static std::size_t BytesOf(const Entry& entry);

    std::unordered_map<Key, Entry> FEntries;
    std::size_t FBytes = 0;
};

} // namespace lumivane
