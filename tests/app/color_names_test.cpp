/*
 * Checks the conversion between colour values and their text in both directions. ColorToString
 * prefers a name and otherwise writes a dollar sign with eight hexadecimal digits;
 * TryStringToColor takes names, such hexadecimal numbers and decimal ones, and reports failure
 * through its result.
 */
#include "app/settings/ColorNames.h"

#include <gtest/gtest.h>

namespace lumivane {
namespace {

TEST(ColorNames, NamedColorsRoundTrip) {
    const struct {
        const char* Name;
        TColor Value;
    } cases[] = {
        {"clBlack", 0x00000000},   {"clRed", 0x000000FF},
        {"clWhite", 0x00FFFFFF},   {"clMedGray", 0x00A4A0A0},
        {"clSkyBlue", 0x00F0CAA6}, {"clScrollBar", 0xFF000000},
        {"clBtnFace", 0xFF00000F}, {"cl3DDkShadow", 0xFF000015},
        {"clMenuBar", 0xFF00001E}, {"clNone", 0x1FFFFFFF},
        {"clDefault", 0x20000000}, {"clGradientInactiveCaption", 0xFF00001C},
    };
    for (const auto& c : cases) {
        TColor color = 0x12345678;
        EXPECT_TRUE(TryStringToColor(c.Name, color)) << c.Name;
        EXPECT_EQ(color, c.Value) << c.Name;
        EXPECT_EQ(ColorToString(c.Value), c.Name);
    }
}

TEST(ColorNames, UnnamedColorsAreWrittenAsEightHexDigits) {
    // Red is the lowest byte, so RGB(1, 2, 3) reads backwards in the text, as 03 02 01.
    EXPECT_EQ(ColorToString(RGB(1, 2, 3)), "$00030201");
    EXPECT_EQ(ColorToString(0xFF000099), "$FF000099");
    EXPECT_EQ(ColorToString(0x00ABCDEF), "$00ABCDEF");
}

TEST(ColorNames, ReadsNamesInAnyCaseAndNumbers) {
    const struct {
        const char* Text;
        bool Ok;
        TColor Expected;
    } cases[] = {
        {"clred", true, clRed},
        {"CLBTNFACE", true, 0xFF00000F},
        {"$00030201", true, RGB(1, 2, 3)},
        {"$ff0000", true, 0x00FF0000},
        {"255", true, clRed},
        {"-16777201", true, 0xFF00000F},
        {"0xFF", false, 0},
        {"red", false, 0},
        {"cl Red", false, 0},
        {"12px", false, 0},
        {"$", false, 0},
        {"$1FFFFFFFF", false, 0},
        {"", false, 0},
    };
    for (const auto& c : cases) {
        TColor color = 0x12345678;
        EXPECT_EQ(TryStringToColor(c.Text, color), c.Ok) << c.Text;
        // On failure the variable must still hold its starting value, so callers can preset a
        // default. Among the failures, $1FFFFFFFF needs 33 bits; among the successes, -16777201
        // wraps to 0xFF00000F.
        EXPECT_EQ(color, c.Ok ? c.Expected : 0x12345678) << c.Text;
    }
}

} // namespace
} // namespace lumivane
