#include "clock/core/ClockSizing.h"
#include "clock/core/ColorStrip.h"
#include "clock/core/ShiftColor.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace lumivane {
namespace {

TEST(ShiftColor, KeyColorsOfTextColors) {
    const SystemColorLookup system = [](int index) {
        return index == 8 ? RGB(10, 20, 30) : RGB(255, 255, 255);
    };
    const struct {
        TColor text;
        TColor key;
    } cases[] = {
        {clBlack, RGB(50, 50, 50)},
        {clWhite, RGB(205, 205, 205)},
        {RGB(30, 100, 200), RGB(0, 50, 150)},
        {0xFF000008, RGB(0, 0, 0)},       // clWindowText: from its current value
        {0xFF00000F, RGB(205, 205, 205)}, // another system colour
        {RGB(1, 0, 0), RGB(0, 0, 0)},     // only pure black is shifted upwards
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KeyColorFor(c.text, system), c.key) << std::hex << c.text;
    }
    EXPECT_EQ(ShiftColor(RGB(250, 5, 128), 10, system), RGB(255, 15, 138));
}

TEST(ColorStrip, PassesThroughEverySampleColumn) {
    const struct {
        int column, red, green, blue;
    } samples[] = {{0, 255, 255, 255},  {1, 255, 252, 252},   {50, 255, 27, 27},
                   {70, 255, 0, 0},     {100, 255, 64, 0},    {150, 255, 221, 0},
                   {170, 252, 252, 0},  {200, 186, 249, 8},   {270, 1, 180, 56},
                   {300, 0, 194, 109},  {360, 0, 234, 255},   {400, 0, 101, 196},
                   {450, 0, 4, 144},    {500, 141, 0, 168},   {530, 255, 3, 199},
                   {550, 255, 32, 205}, {598, 255, 248, 254}, {599, 255, 251, 254}};
    const ColorStrip strip;
    for (const auto& s : samples) {
        EXPECT_EQ(strip.CycleColor(s.column), RGB(s.red, s.green, s.blue)) << s.column;
        for (int row = 0; row < ColorStrip::kHeight; ++row) {
            const TColor other = strip.Pixel(s.column, row);
            EXPECT_LE(std::abs(GetRValue(other) - s.red), 1);
            EXPECT_LE(std::abs(GetGValue(other) - s.green), 1);
            EXPECT_LE(std::abs(GetBValue(other) - s.blue), 1);
        }
    }
}

TEST(ColorStrip, RunsSmoothlyAndWraps) {
    const ColorStrip strip;
    // Neighbouring columns differ by a small step; the steepest stretch of
    // the samples (column 50 to 70 drops 27 in 20 columns, 360 to 400 falls
    // 133 in 40) stays well below this.
    for (int column = 1; column < ColorStrip::kWidth; ++column) {
        const TColor a = strip.CycleColor(column - 1);
        const TColor b = strip.CycleColor(column);
        EXPECT_LE(std::abs(GetRValue(a) - GetRValue(b)), 12) << column;
        EXPECT_LE(std::abs(GetGValue(a) - GetGValue(b)), 12) << column;
        EXPECT_LE(std::abs(GetBValue(a) - GetBValue(b)), 12) << column;
    }
    EXPECT_EQ(ColorStrip::NextColumn(0), 1);
    EXPECT_EQ(ColorStrip::NextColumn(598), 599);
    EXPECT_EQ(ColorStrip::NextColumn(599), 0);
}

// A font whose characters are all 10 pixels wide and 30 high.
TextExtent FixedFont(const std::string& text) {
    return {static_cast<int>(text.size()) * 10, 30};
}

TEST(ClockSizing, WantedSizeOfOneAndSeveralLines) {
    EXPECT_EQ(WantedWindowSize("12:34", FixedFont).width, 150);
    EXPECT_EQ(WantedWindowSize("12:34", FixedFont).height, 130);
    // Lines of 5 and 12 characters: the LF counts with the second line.
    const TextExtent two = WantedWindowSize("abcde\r\nabcdefghijkl", FixedFont);
    EXPECT_EQ(two.width, 13 * 10 + 100);
    EXPECT_EQ(two.height, 2 * 30 + 260);
    const TextExtent three = WantedWindowSize("a\r\nb\r\nc", FixedFont);
    EXPECT_EQ(three.height, 130 * 3 - 80 + 100);
    // A lone CR is no line break for the sizing.
    EXPECT_EQ(WantedWindowSize("ab\rc", FixedFont).height, 130);
}

TEST(ClockSizing, GrowsButNeverShrinks) {
    GrowOnlySize size;
    auto change = size.Apply({150, 130});
    EXPECT_TRUE(change.setWidth && change.setHeight);
    change = size.Apply({120, 130});
    EXPECT_FALSE(change.setWidth);
    EXPECT_TRUE(change.setHeight); // equal to the largest: set again
    change = size.Apply({200, 100});
    EXPECT_TRUE(change.setWidth);
    EXPECT_FALSE(change.setHeight);
    EXPECT_EQ(size.MaxWidth(), 200);
    EXPECT_EQ(size.MaxHeight(), 130);
    EXPECT_EQ(CreationWindowSize("12:34", FixedFont).width, 65);
    EXPECT_EQ(CreationWindowSize("12:34", FixedFont).height, 70);
}

} // namespace
} // namespace lumivane
