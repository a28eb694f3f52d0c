#include "clock/core/ShapeRuns.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace lumivane {
namespace {

// Builds pixels from rows of '.' (key colour) and '#' (anything else).
std::vector<std::uint32_t> Pixels(const std::vector<std::string>& rows) {
    std::vector<std::uint32_t> pixels;
    for (const auto& row : rows)
        for (char c : row)
            pixels.push_back(c == '.' ? 0xFF323232u : 0xFF000000u);
    return pixels;
}

TEST(ShapeRuns, JoinsEqualRowsAndKeepsBandedOrder) {
    const std::vector<std::string> rows = {
        "..##..#", //
        "..##..#", //
        ".......", //
        "#.#####", //
    };
    const auto pixels = Pixels(rows);
    const std::vector<ShapeRect> expected = {
        {2, 0, 2, 2}, {6, 0, 1, 2}, {0, 3, 1, 1}, {2, 3, 5, 1}};
    EXPECT_EQ(OpaqueRuns(pixels.data(), 7, 4, 7, 0x323232), expected);
}

TEST(ShapeRuns, RowsWithDifferentRunsStaySeparate) {
    const auto pixels = Pixels({"##..", ".##.", ".##.", "...."});
    const std::vector<ShapeRect> expected = {{0, 0, 2, 1}, {1, 1, 2, 2}};
    EXPECT_EQ(OpaqueRuns(pixels.data(), 4, 4, 4, 0x323232), expected);
    // The alpha byte is ignored; the line stride may exceed the width.
    std::vector<std::uint32_t> strided = {0x00323232, 0x12000000, 0xDEAD, 0xFF323232, 0x1, 0xBEEF};
    const std::vector<ShapeRect> two = {{1, 0, 1, 2}};
    EXPECT_EQ(OpaqueRuns(strided.data(), 2, 2, 3, 0x323232), two);
}

TEST(ShapeRuns, WithAnAlphaChannelOnlyFullyTransparentPixelsAreHoles) {
    // Premultiplied: black text is 0xFF000000, a faint edge 0x10000000 and
    // the background 0; a key colour test would take black text for holes.
    const std::vector<std::uint32_t> pixels = {0x00000000, 0x10000000, 0xFF000000, 0x00FFFFFF,
                                               0x00000000, 0x00000000, 0x80808080, 0x00000000};
    const std::vector<ShapeRect> expected = {{1, 0, 2, 1}, {2, 1, 1, 1}};
    EXPECT_EQ(OpaqueRuns(pixels.data(), 4, 2, 4, 0, kAlphaBits), expected);
}

} // namespace
} // namespace lumivane
