#include "clock/core/Countdown.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace lumivane {
namespace {

const LocalDateTime kNow{2008, 5, 28, 14, 10, 30, 0};

struct Case {
    std::string text;
    std::string expected;
};

void ExpectExpansions(const std::vector<Case>& cases, const LocalDateTime& now) {
    for (const Case& c : cases)
        EXPECT_EQ(ExpandCountdown(c.text, now), c.expected) << "text: " << c.text;
}

TEST(ExpandCountdown, ShowsTheSpanToTheTarget) {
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

TEST(ExpandCountdown, CutsTheFractionOfASecond) {
    LocalDateTime now = kNow;
    now.millisecond = 500;
    ExpectExpansions({{"$countdown$28.05.2008-14:10:40$$", "\"00:00:09\""},
                      {"$countdown$28.05.2008-14:10:20$$", "\"00:00:10\""}},
                     now);
}

TEST(ExpandCountdown, ReplacesEveryMarker) {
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

TEST(ExpandCountdown, LeavesUnreadableMarkersAlone) {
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
