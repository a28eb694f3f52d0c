#include "clock/core/ProviderFormatting.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace lumivane {
namespace {

constexpr std::uint64_t Second = 1000;
constexpr std::uint64_t Hour = 3600 * Second;
constexpr std::uint64_t Day = 24 * Hour;

TEST(FormatUptime, FieldsAndDays) {
    const struct {
        std::uint64_t Milliseconds;
        const char* Expected;
    } cases[] = {
        {0, "00:00:00"},
        {59 * Second + 999, "00:00:59"},
        {Hour + 2 * 60 * Second + 3 * Second, "01:02:03"},
        {Day - 1, "23:59:59"},
        {Day + 5 * Second, "01:00:00:05"},
        {30 * Day + 3 * Hour, "30:03:00:00"},
        // Past 2^32 ms (49.7 days) the count goes on instead of wrapping.
        {(std::uint64_t{1} << 32) + Second, "49:17:02:48"},
        {100 * Day + 1 * Hour, "100:01:00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatUptime(c.Milliseconds), c.Expected) << c.Milliseconds;
}

TEST(FormatRamMiB, WholeMebibytesPlusOne) {
    const struct {
        std::uint64_t Bytes;
        const char* Expected;
    } cases[] = {
        {0, "1"},
        {512ull << 20, "513"},
        {(512ull << 20) - 1, "512"},
        {(4ull << 30) - 1, "4096"},
        {16ull << 30, "16385"},
        {std::numeric_limits<std::uint64_t>::max(), "17592186044416"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatRamMiB(c.Bytes), c.Expected) << c.Bytes;
}

TEST(FormatCpuUsage, PercentWithTwoDecimalsPaddedToFive) {
    const struct {
        double Fraction;
        const char* Separator;
        const char* Expected;
    } cases[] = {
        {0.1234, ",", "12,34%"},
        {0.05, ",", " 5,00%"},
        {1.0, ",", "100,00%"},
        {0.0, ",", " 0,00%"},
        {0.99999, ",", "100,00%"},
        {0.5, ".", "50.00%"},
        {0.001, "\xD9\xAB",
         " 0\xD9\xAB"
         "10%"}, // a two-byte separator is one character
        // Out-of-range loads never widen the text or print a sign.
        {-0.0, ",", " 0,00%"},
        {-3.0, ",", " 0,00%"},
        {7.5, ",", "100,00%"},
        {std::numeric_limits<double>::infinity(), ",", "100,00%"},
        {std::nan(""), ",", " 0,00%"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatCpuUsage(c.Fraction, c.Separator), c.Expected) << c.Fraction;
}

TEST(WinampTitleFromWindowTitle, CutsTrackNumberAndSuffix) {
    const struct {
        const char* WindowTitle;
        const char* Expected;
    } cases[] = {
        {"12. Artist - Song - Winamp", "Artist - Song"},
        {"1. A - Winamp", "A"},
        {"", ""},
        {"12. Artist - Song - Winamp [Paused]", ""},
        {"]", ""},
        // Without a dot only the first character goes.
        {"Artist - Song - Winamp", "rtist - Song"},
        // Only the first dot counts; dots in the song stay.
        {"3. Mr. X - Winamp", "Mr. X"},
        // Shorter than the suffix after the number: nothing more is cut.
        {"7. Abcdefgh", "Abcdefgh"},
        {"7. Abcdefghi", ""},
        {"12.", ""},
        // Characters, not bytes: "Ä" and "ö" are one each.
        {"Ä. Öl - Song - Winamp", "Öl - Song"},
        {"Ärger - Winamp", "rger"},
        {"9. Ölü - Winamp", "Ölü"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WinampTitleFromWindowTitle(c.WindowTitle), c.Expected) << c.WindowTitle;
}

} // namespace
} // namespace lumivane
