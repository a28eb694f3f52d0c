/*
 * Turns an image into rectangles that cover its shown pixels. Both entry points supply only a
 * per-pixel test; the shared scan splits each row into runs and either stretches the current band
 * of rectangles or starts a new one, which keeps the output in row order.
 */
#include "clock/core/ShapeRuns.h"

#include <cstddef>

namespace lumivane {

namespace {

// Appends one rectangle of height 1 per run: shown columns 1, 2 and 4 of a 5-pixel row give x 1
// with width 2 and x 4 with width 1.
template <typename Pixel, typename IsShown>
void RowRuns(const Pixel* row, int width, int y, IsShown shown, std::vector<ShapeRect>& out) {
    int x = 0;
    while (x < width) {
        while (x < width && !shown(row[x]))
            ++x;
        const int start = x;
        while (x < width && shown(row[x]))
            ++x;
        if (x > start)
            out.push_back({start, y, x - start, 1});
    }
}

// Whether the row's runs have the same columns as the band's rectangles.
bool SameColumns(const std::vector<ShapeRect>& row, const ShapeRect* band) {
    // The caller has already compared the counts, so the index stays inside the band.
    for (std::size_t i = 0; i < row.size(); ++i)
        if (row[i].x != band[i].x || row[i].width != band[i].width)
            return false;
    return true;
}

template <typename Pixel, typename IsShown>
std::vector<ShapeRect> BandedRuns(const Pixel* pixels, int width, int height, int pixelsPerLine,
                                  IsShown shown) {
    std::vector<ShapeRect> result;
    std::vector<ShapeRect> row;
    std::size_t bandStart = 0; // first rectangle of the band that may grow
    std::size_t bandSize = 0;
    for (int y = 0; y < height; ++y) {
        row.clear();
        // The stride counts pixels, not bytes; widening before the multiplication keeps the offset
        // from overflowing int.
        RowRuns(pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(pixelsPerLine),
                width, y, shown, row);
        const bool continuesBand = bandSize > 0 && row.size() == bandSize &&
                                   result[bandStart].y + result[bandStart].height == y &&
                                   SameColumns(row, &result[bandStart]);
        if (continuesBand) {
            for (std::size_t i = 0; i < bandSize; ++i)
                ++result[bandStart + i].height;
            continue;
        }
        bandStart = result.size();
        // A blank row leaves the size at 0, which ends the band, so equal rows on either side of a
        // gap stay separate.
        bandSize = row.size();
        result.insert(result.end(), row.begin(), row.end());
    }
    return result;
}

} // namespace

std::vector<ShapeRect> OpaqueRuns(const std::uint32_t* pixels, int width, int height,
                                  int pixelsPerLine, std::uint32_t key, std::uint32_t compared) {
    // Key bits outside the mask could never match a masked pixel, and every pixel would count as
    // shown.
    key &= compared;
    return BandedRuns(pixels, width, height, pixelsPerLine,
                      [key, compared](std::uint32_t pixel) { return (pixel & compared) != key; });
}

std::vector<ShapeRect> CoveredRuns(const std::uint8_t* coverage, int width, int height,
                                   int bytesPerLine, int threshold) {
    return BandedRuns(coverage, width, height, bytesPerLine,
                      [threshold](std::uint8_t value) { return value >= threshold; });
}

} // namespace lumivane
