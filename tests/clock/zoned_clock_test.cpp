#include "../common/ScopedTimeZone.h"
#include "clock/core/Countdown.h"
#include "clock/core/FormatDateTime.h"
#include "clock/core/FormatSettings.h"
#include "common/Instant.h"
#include "common/TimeZone.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace lumivane {
namespace {

TimeZone Zone(const std::string& name) {
    const auto zone = TimeZone::Named(name);
    EXPECT_TRUE(zone) << name << " is not in the zone database (Debian package tzdata)";
    return zone.value_or(TimeZone());
}

// The program reads the clock in the system's zone once per tick; a window
// with a zone of its own turns that reading into its zone's. The machine's
// zone here is Berlin's, which changes on other dates than New York's.
class ZonedClock : public ::testing::Test {
    ScopedTimeZone FSystemZone{"Europe/Berlin"};
};

TEST_F(ZonedClock, ShowsEachZonesTimeOfTheSameInstant) {
    constexpr long long kJanuary = 1768478400; // 15.01.2026 12:00 UTC
    constexpr long long kMarch = 1774008000;   // 20.03.2026: New York already on summer time
    constexpr long long kJuly = 1782907200;    // 01.07.2026
    constexpr long long kOctober = 1793361600; // 30.10.2026: Europe back on winter time
    const struct {
        const char* zone;
        long long instant;
        const char* shown;
    } cases[] = {
        {"Asia/Tokyo", kJanuary, "15.01.2026 21:00:00"},
        {"Asia/Tokyo", kJuly, "01.07.2026 21:00:00"},
        {"America/New_York", kJanuary, "15.01.2026 07:00:00"},
        {"America/New_York", kMarch, "20.03.2026 08:00:00"},
        {"America/New_York", kJuly, "01.07.2026 08:00:00"},
        {"America/New_York", kOctober, "30.10.2026 08:00:00"},
        {"Europe/Berlin", kMarch, "20.03.2026 13:00:00"},
        {"Europe/Berlin", kJuly, "01.07.2026 14:00:00"},
        {"Europe/Berlin", kOctober, "30.10.2026 13:00:00"},
        // Half an hour of summer time, in the southern summer.
        {"Australia/Lord_Howe", kJanuary, "15.01.2026 23:00:00"},
        {"Australia/Lord_Howe", kJuly, "01.07.2026 22:30:00"},
        {"Asia/Kathmandu", kJuly, "01.07.2026 17:45:00"},
        // Across midnight and the year's end.
        {"Pacific/Kiritimati", 1798718400, "01.01.2027 02:00:00"}, // 31.12.2026 12:00 UTC
    };
    const TFormatSettings settings = TFormatSettings::German();
    for (const auto& c : cases) {
        const LocalDateTime tick = LocalDateTimeAt(c.instant, 0);
        const LocalDateTime shown = Zone(c.zone).ReadingOf(tick);
        EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn:ss", shown, settings), c.shown)
            << c.zone << " at " << c.instant;
        EXPECT_EQ(InstantMilliseconds(shown), c.instant * 1000) << c.zone << " keeps the instant";
    }
}

// A countdown's target is read in the window's zone, and the span is real
// time across that zone's changes, not the difference of the two readings.
TEST_F(ZonedClock, CountsDownToATargetInTheWindowsZone) {
    const struct {
        const char* zone;
        long long now;
        const char* target;
        const char* expected;
    } cases[] = {
        // New York springs forward at 02:00 on 08.03.2026: from midnight to
        // noon is 11 hours. Read in Berlin's zone it would be 6.
        {"America/New_York", 1772946000, "08.03.2026-12:00:00", "\"11:00:00\""},
        // Lord Howe turns back half an hour at 02:00 on 05.04.2026.
        {"Australia/Lord_Howe", 1775307600, "05.04.2026-06:00:00", "\"06:30:00\""},
        {"Asia/Kathmandu", 1782907200, "01.07.2026-18:00:00", "\"00:15:00\""},
        {"Asia/Tokyo", 1782907200, "01.07.2026-21:00:00", "\"00:00:00\""},
    };
    for (const auto& c : cases) {
        const TimeZone zone = Zone(c.zone);
        const LocalDateTime now = zone.ReadingOf(LocalDateTimeAt(c.now, 0));
        EXPECT_EQ(ExpandCountdown("$countdown$" + std::string(c.target) + "$$", now, zone),
                  c.expected)
            << c.zone << " to " << c.target;
    }
}

TEST_F(ZonedClock, KnowsTheDatabasesNamesOnly) {
    EXPECT_TRUE(TimeZone::Named("")->IsSystem());
    EXPECT_EQ(Zone("Asia/Kathmandu").Name(), "Asia/Kathmandu");
    for (const char* unknown : {"Mars/Olympus_Mons", "asia/tokyo", "localtime", "../etc/passwd",
                                "Asia/Tokyo ", "posix/Asia/Tokyo"})
        EXPECT_FALSE(TimeZone::Named(unknown)) << unknown;
    const auto names = TimeZoneNames();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    for (const char* name : {"Asia/Tokyo", "America/New_York", "UTC"})
        EXPECT_TRUE(std::binary_search(names.begin(), names.end(), name)) << name;
    EXPECT_FALSE(std::binary_search(names.begin(), names.end(), "localtime"));
}

} // namespace
} // namespace lumivane
