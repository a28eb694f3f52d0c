/*
 * Checks conversions between calendar fields and two counts, fractional days since 30 December
 * 1899 and whole seconds since 1970, along with weekday and validity.
 */
#include "common/DateTime.h"

#include <gtest/gtest.h>

namespace lumivane {
namespace {

TEST(DateTime, EncodesDaysSince30December1899) {
    // Before day 0 the fraction still counts forward from midnight: 06:00 on 29 December is day -1
    // and a quarter, written -1.25 and not -0.75.
    const struct {
        LocalDateTime moment;
        double value;
        int dayOfWeek; // 1 = Sunday
    } cases[] = {
        {{1899, 12, 30, 0, 0, 0, 0}, 0.0, 7},
        {{1900, 1, 1, 0, 0, 0, 0}, 2.0, 2},
        {{2008, 5, 28, 14, 12, 0, 0}, 39596 + (14 * 60 + 12) / 1440.0, 4},
        {{2026, 12, 15, 18, 0, 0, 0}, 46371.75, 3},
        {{1899, 12, 29, 6, 0, 0, 0}, -1.25, 6},
    };
    for (const auto& c : cases) {
        // 1e-9 days are about 0.09 ms, so an error of one millisecond would show.
        EXPECT_NEAR(EncodeDateTime(c.moment), c.value, 1e-9);
        EXPECT_EQ(DecodeDateTime(c.value), c.moment);
        EXPECT_EQ(DayOfWeek(c.moment), c.dayOfWeek);
    }
}

TEST(DateTime, ValidityAndSpans) {
    EXPECT_TRUE(IsValidDateTime({2024, 2, 29, 23, 59, 59, 999}));
    EXPECT_FALSE(IsValidDateTime({2023, 2, 29, 0, 0, 0, 0}));
    EXPECT_FALSE(IsValidDateTime({2008, 2, 31, 10, 0, 0, 0}));
    EXPECT_FALSE(IsValidDateTime({2008, 6, 1, 24, 0, 0, 0}));
    EXPECT_FALSE(IsValidDateTime({2008, 13, 1, 0, 0, 0, 0}));
    // Only 1.5 s lie between the two moments, but their second fields are 2 apart.
    EXPECT_EQ(FieldSecondsSince1970({2027, 1, 1, 0, 0, 1, 0}) -
                  FieldSecondsSince1970({2026, 12, 31, 23, 59, 59, 500}),
              2); // across the year, milliseconds left out
    EXPECT_EQ(FieldSecondsSince1970({1970, 1, 1}), 0);
    // 2^32, one more than an unsigned 32-bit count can hold.
    EXPECT_EQ(FieldSecondsSince1970({2106, 2, 7, 6, 28, 16, 0}), 4294967296LL);
    EXPECT_EQ(FieldSecondsSince1970({1969, 12, 31, 23, 59, 59, 0}), -1);
}

} // namespace
} // namespace lumivane
