#pragma once

#include "common/Color.h"

#include <array>

namespace lumivane {

// The strip of colours that colour cycling runs through: 600 columns of a
// smooth spectrum from white through red, yellow, green, cyan, blue, violet
// and magenta to an almost white pink.
class ColorStrip {
public:
    static constexpr int kWidth = 600;
    static constexpr int kHeight = 5;
    // The row that colour cycling reads.
    static constexpr int kCycleRow = 1;

    ColorStrip();

    TColor Pixel(int column, int row) const;
    // The colour cycling shows at this column (row 1).
    TColor CycleColor(int column) const { return Pixel(column, kCycleRow); }
    // The column after `column`, wrapping from the last back to 0.
    static int NextColumn(int column) { return column < kWidth - 1 ? column + 1 : 0; }

private:
    std::array<TColor, kWidth> FRow{};
};

} // namespace lumivane
