#include "clock/core/ShapeRuns.h"

#include <cstddef>

namespace lumivane {

namespace {

void RowRuns(const std::uint32_t* row, int width, int y, std::uint32_t key, std::uint32_t compared,
             std::vector<ShapeRect>& out) {
    int x = 0;
    while (x < width) {
        while (x < width && (row[x] & compared) == key)
            ++x;
        const int start = x;
        while (x < width && (row[x] & compared) != key)
            ++x;
        if (x > start)
            out.push_back({start, y, x - start, 1});
    }
}

// Whether the row's runs have the same columns as the band's rectangles.
bool SameColumns(const std::vector<ShapeRect>& row, const ShapeRect* band) {
    for (std::size_t i = 0; i < row.size(); ++i)
        if (row[i].x != band[i].x || row[i].width != band[i].width)
            return false;
    return true;
}

} // namespace

std::vector<ShapeRect> OpaqueRuns(const std::uint32_t* pixels, int width, int height,
                                  int pixelsPerLine, std::uint32_t key, std::uint32_t compared) {
    std::vector<ShapeRect> result;
    std::vector<ShapeRect> row;
    std::size_t bandStart = 0; // first rectangle of the band that may grow
    std::size_t bandSize = 0;
    key &= compared;
    for (int y = 0; y < height; ++y) {
        row.clear();
        RowRuns(pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(pixelsPerLine),
                width, y, key, compared, row);
        const bool continuesBand = bandSize > 0 && row.size() == bandSize &&
                                   result[bandStart].y + result[bandStart].height == y &&
                                   SameColumns(row, &result[bandStart]);
        if (continuesBand) {
            for (std::size_t i = 0; i < bandSize; ++i)
                ++result[bandStart + i].height;
            continue;
        }
        bandStart = result.size();
        bandSize = row.size();
        result.insert(result.end(), row.begin(), row.end());
    }
    return result;
}

} // namespace lumivane
