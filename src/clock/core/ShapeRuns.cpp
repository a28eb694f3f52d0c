#include "clock/core/ShapeRuns.h"

#include <cstddef>

namespace lumivane {

namespace {

void RowRuns(const std::uint32_t* row, int width, int y, std::uint32_t key,
             std::vector<ShapeRect>& out) {
    int x = 0;
    while (x < width) {
        while (x < width && (row[x] & 0xFFFFFF) == key)
            ++x;
        const int start = x;
        while (x < width && (row[x] & 0xFFFFFF) != key)
            ++x;
        if (x > start)
            out.push_back({start, y, x - start, 1});
    }
}

bool SameRuns(const std::vector<ShapeRect>& runs, std::size_t a, std::size_t b, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        if (runs[a + i].x != runs[b + i].x || runs[a + i].width != runs[b + i].width)
            return false;
    return true;
}

} // namespace

std::vector<ShapeRect> OpaqueRuns(const std::uint32_t* pixels, int width, int height,
                                  int pixelsPerLine, std::uint32_t keyRgb) {
    std::vector<ShapeRect> result;
    std::vector<ShapeRect> row;
    std::size_t bandStart = 0; // first rectangle of the band that may grow
    std::size_t bandSize = 0;
    keyRgb &= 0xFFFFFF;
    for (int y = 0; y < height; ++y) {
        row.clear();
        RowRuns(pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(pixelsPerLine),
                width, y, keyRgb, row);
        const bool continuesBand = bandSize > 0 && row.size() == bandSize &&
                                   result[bandStart].y + result[bandStart].height == y;
        if (continuesBand) {
            result.insert(result.end(), row.begin(), row.end()); // compared below
            if (SameRuns(result, bandStart, result.size() - bandSize, bandSize)) {
                result.resize(result.size() - bandSize);
                for (std::size_t i = 0; i < bandSize; ++i)
                    ++result[bandStart + i].height;
                continue;
            }
            result.resize(result.size() - bandSize);
        }
        bandStart = result.size();
        bandSize = row.size();
        result.insert(result.end(), row.begin(), row.end());
    }
    return result;
}

} // namespace lumivane
