#include "ScopedTimeZone.h"
#include "common/Instant.h"

#include <gtest/gtest.h>
#include <string>

namespace lumivane {
namespace {

long long UtcMilliseconds(const LocalDateTime& utc) {
    return FieldSecondsSince1970(utc) * 1000 + utc.millisecond;
}

TEST(InstantMilliseconds, PlacesADateAndTimeInTheLocalZone) {
    const struct {
        std::string zone;
        LocalDateTime local;
        LocalDateTime utc;
    } cases[] = {
        {"Europe/Berlin", {2026, 7, 15, 12, 0, 0, 250}, {2026, 7, 15, 10, 0, 0, 250}},
        {"Europe/Berlin", {2026, 1, 15, 12, 0, 0, 0}, {2026, 1, 15, 11, 0, 0, 0}},
        // 29.03.2026: at 02:00 the clocks go forward to 03:00. A time in
        // between is read with the offset before: 02:30 is when 03:30 shows.
        {"Europe/Berlin", {2026, 3, 29, 1, 59, 59, 0}, {2026, 3, 29, 0, 59, 59, 0}},
        {"Europe/Berlin", {2026, 3, 29, 2, 30, 0, 0}, {2026, 3, 29, 1, 30, 0, 0}},
        {"Europe/Berlin", {2026, 3, 29, 3, 0, 0, 0}, {2026, 3, 29, 1, 0, 0, 0}},
        // 25.10.2026: at 03:00 the clocks go back to 02:00. A time shown
        // twice is the first of the two.
        {"Europe/Berlin", {2026, 10, 25, 1, 59, 59, 0}, {2026, 10, 24, 23, 59, 59, 0}},
        {"Europe/Berlin", {2026, 10, 25, 2, 30, 0, 0}, {2026, 10, 25, 0, 30, 0, 0}},
        {"Europe/Berlin", {2026, 10, 25, 3, 0, 0, 0}, {2026, 10, 25, 2, 0, 0, 0}},
        // West of UTC, and south, where summer time spans the new year.
        {"America/New_York", {2026, 3, 8, 2, 30, 0, 0}, {2026, 3, 8, 7, 30, 0, 0}},
        {"America/New_York", {2026, 11, 1, 1, 30, 0, 0}, {2026, 11, 1, 5, 30, 0, 0}},
        {"Australia/Sydney", {2026, 4, 5, 2, 30, 0, 0}, {2026, 4, 4, 15, 30, 0, 0}},
        {"Australia/Sydney", {2026, 10, 4, 2, 30, 0, 0}, {2026, 10, 3, 16, 30, 0, 0}},
        // A change by half an hour.
        {"Australia/Lord_Howe", {2026, 4, 5, 1, 45, 0, 0}, {2026, 4, 4, 14, 45, 0, 0}},
        {"Australia/Lord_Howe", {2026, 10, 4, 2, 15, 0, 0}, {2026, 10, 3, 15, 45, 0, 0}},
    };
    for (const auto& c : cases) {
        ScopedTimeZone zone(c.zone);
        EXPECT_EQ(InstantMilliseconds(c.local), UtcMilliseconds(c.utc))
            << c.zone << " " << c.local.day << "." << c.local.month << ". " << c.local.hour << ":"
            << c.local.minute;
    }
}

TEST(InstantMilliseconds, AReadingOfTheClockKeepsItsOwnOffset) {
    ScopedTimeZone zone("Europe/Berlin");
    // 01:30 UTC on 25.10.2026 reads 02:30, the second time round.
    constexpr long long kSecondTimeRound = 1792891800;
    const LocalDateTime reading = LocalDateTimeAt(kSecondTimeRound, 125);
    EXPECT_EQ(reading, (LocalDateTime{2026, 10, 25, 2, 30, 0, 125, 3600}));
    EXPECT_EQ(InstantMilliseconds(reading), kSecondTimeRound * 1000 + 125);
    // Without its offset the same reading is the first time round.
    LocalDateTime handWritten = reading;
    handWritten.utcOffsetSeconds.reset();
    EXPECT_EQ(InstantMilliseconds(handWritten), (kSecondTimeRound - 3600) * 1000 + 125);
}

} // namespace
} // namespace lumivane
