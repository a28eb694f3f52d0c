#include "../common/ScopedTimeZone.h"
#include "clock/core/Countdown.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace lumivane {
namespace {

const LocalDateTime kNow{2008, 5, 28, 14, 10, 30, 0};

// Every case in one zone, whatever the machine's, so that the changes to and
// from summer time fall where the cases expect them.
class Countdown : public ::testing::Test {
    ScopedTimeZone FZone{"Europe/Berlin"};
};

struct Case {
    std::string text;
    std::string expected;
};

void ExpectExpansions(const std::vector<Case>& cases, const LocalDateTime& now) {
    for (const Case& c : cases)
        EXPECT_EQ(ExpandCountdown(c.text, now), c.expected) << "text: " << c.text;
}

TEST_F(Countdown, ShowsTheSpanToTheTarget) {
    ExpectExpansions(
        {
            {"$countdown$28.05.2008-14:12:00$$", "\"00:01:30\""},
            {"$countdown$29.05.2008-16:13:34$$", "\"01:02:03:04\""},
            {"$countdown$05.09.2008-14:10:30$$", "\"100:00:00:00\""},
            {"$countdown$21.06.2008-19:10:30$$", "\"24:05:00:00\""},
            {"$countdown$12.07.2008-14:10:30$$", "\"45:00:00:00\""},
            {"$countdown$28.05.2008-14:10:20$$", "\"00:00:10\""}, // past: counts up
            {"$countdown$28.05.2008-14:10:30$$", "\"00:00:00\""},
            {"$countdown$1.6.2008-9:5:0$$", "\"03:18:54:30\""}, // single digits
            {"$countdown$+1.6.2008-9:5:0$$", "\"03:18:54:30\""},
            // Beyond 2^32 seconds the days keep counting.
            {"$countdown$28.05.2208-14:10:30$$", "\"73048:00:00:00\""},
            {"Noch $countdown$28.05.2008-14:12:00$$ bis", "Noch \"00:01:30\" bis"},
        },
        kNow);
}

// The real time between two instants. In Europe/Berlin summer time runs
// from 29.03.2026 02:00 (01:00 UTC) to 25.10.2026 03:00 (01:00 UTC).
TEST_F(Countdown, CountsRealTimeAcrossDaylightSavingChanges) {
    constexpr long long kMarchChange = 1774746000;   // 29.03.2026 01:00 UTC
    constexpr long long kOctoberChange = 1792890000; // 25.10.2026 01:00 UTC
    const std::string christmas = "$countdown$24.12.2026-18:00:00$$";
    const struct {
        long long now; // seconds since 1970, read as the clock reads it
        std::string text;
        std::string expected;
    } cases[] = {
        // One second apart on either side of a change: no jump.
        {kMarchChange - 1, christmas, "\"270:16:00:01\""},
        {kMarchChange, christmas, "\"270:16:00:00\""},
        {kOctoberChange - 1, christmas, "\"60:16:00:01\""},
        {kOctoberChange, christmas, "\"60:16:00:00\""},
        // The change lies between now and the target: the day holds one hour
        // less in March and one more in October.
        {kMarchChange - 3600, "$countdown$29.03.2026-04:00:00$$", "\"02:00:00\""},
        {kOctoberChange - 3600, "$countdown$25.10.2026-04:00:00$$", "\"03:00:00\""},
        // In the skipped hour: as far after 03:00 as the target lies after
        // 02:00.
        {kMarchChange - 3600, "$countdown$29.03.2026-02:30:00$$", "\"01:30:00\""},
        {kMarchChange + 1800, "$countdown$29.03.2026-02:30:00$$", "\"00:00:00\""},
        // In the hour shown twice: the first time round, and the second time
        // round it has passed an hour before.
        {kOctoberChange - 3600, "$countdown$25.10.2026-02:30:00$$", "\"00:30:00\""},
        {kOctoberChange + 1800, "$countdown$25.10.2026-02:30:00$$", "\"01:00:00\""},
        // From winter time to a summer day two centuries on; beyond 2^32
        // seconds the days keep counting.
        {kOctoberChange, "$countdown$25.10.2226-02:00:00$$", "\"73047:23:00:00\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExpandCountdown(c.text, LocalDateTimeAt(c.now, 0)), c.expected)
            << "at " << c.now << ": " << c.text;
}

TEST_F(Countdown, CutsTheFractionOfASecond) {
    LocalDateTime now = kNow;
    now.millisecond = 500;
    ExpectExpansions({{"$countdown$28.05.2008-14:10:40$$", "\"00:00:09\""},
                      {"$countdown$28.05.2008-14:10:20$$", "\"00:00:10\""}},
                     now);
}

TEST_F(Countdown, ReplacesEveryMarker) {
    ExpectExpansions(
        {
            {"$countdown$28.05.2008-14:12:00$$ / $countdown$28.05.2008-14:10:00$$",
             "\"00:01:30\" / \"00:00:30\""},
            {"$countdown$28.05.2008-14:12:00$$$countdown$28.05.2008-14:12:00$$",
             "\"00:01:30\"\"00:01:30\""},
            {"$countdown$31.02.2008-10:00:00$$ $countdown$28.05.2008-14:12:00$$",
             "$countdown$31.02.2008-10:00:00$$ \"00:01:30\""},
        },
        kNow);
}

TEST_F(Countdown, LeavesUnreadableMarkersAlone) {
    const std::vector<std::string> texts = {
        "$countdown$31.02.2008-10:00:00$$", // no such day
        "$countdown$28.05.2008-24:00:00$$", // no such hour
        "$countdown$28.05.2008-14:60:00$$",
        "$countdown$28.13.2008-14:00:00$$",
        "$countdown$00.05.2008-14:00:00$$",
        "$countdown$28.05.10000-14:00:00$$",
        "$countdown$28.05.2008 14:12:00$$", // no "-"
        "$countdown$28.05.2008-14:12$$",    // no seconds
        "$countdown$28-05-2008-14:12:00$$",
        "$countdown$x.05.2008-14:12:00$$",
        "$countdown$28.05.2008-14:12:0x$$",
        "$countdown$28.05.2008-14:12: 0$$",
        "$countdown$$$",
        "$countdown$99999999999999999999.05.2008-14:12:00$$",
        "$countdown$28.05.2008-14:12:00$",    // no closing "$$"
        "$countdown$(28.05.2008-14:12:00)$$", // no "(" or ")"
        "$COUNTDOWN$28.05.2008-14:12:00$$",
        "",
    };
    for (const std::string& text : texts)
        EXPECT_EQ(ExpandCountdown(text, kNow), text);
}

} // namespace
} // namespace lumivane
