/*
 * Checks the conversion of strftime formats into the date and time patterns that FormatDateTime
 * reads. The first test does not compare patterns as text: it renders each for one fixed moment,
 * with the separators the conversion found, and compares what is shown. The second test looks at
 * those separators alone.
 */
#include "clock/core/FormatDateTime.h"
#include "clock/core/StrftimePattern.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace lumivane {
namespace {

// Tuesday, 5 March 2024, 14:05:09.
const LocalDateTime kAfternoon{2024, 3, 5, 14, 5, 9, 0};

struct Case {
    StrftimeFormats formats;
    // What the converted short date, long date, short time and long time show.
    std::string shortDate, longDate, shortTime, longTime;
};

TEST(ConvertStrftimeFormats, ConvertedPatternsShowWhatStrftimeWould) {
    const std::vector<Case> cases = {
        {{"%m/%d/%y", "%a %b %e %H:%M:%S %Y", "%H:%M:%S", "%I:%M:%S %p"},
         "03/05/24",
         "Tue Mar 5 2024",
         "14:05",
         "14:05:09"},
        {{"%d.%m.%Y", "%a %d %b %Y %T %Z", "%T", ""},
         "05.03.2024",
         "Tue 05 Mar 2024",
         "14:05",
         "14:05:09"},
        {{"%D", "%c", "%r", "%I:%M:%S %p"}, // composites; "%c" refers to itself
         "03/05/24",
         "03/05/24",
         "02:05 PM",
         "02:05:09 PM"},
        {{"%F", "%x", "%R", ""}, "2024-03-05", "2024-03-05", "14:05", "14:05"},
        {{"%-d.%-m.%Y", "%A, %e. %B %Y um %k:%M", "%-H.%M.%S", ""},
         "5.3.2024",
         "Tuesday, 5. March 2024",
         "14.05",
         "14.05.09"},
        {{"%d de %B de %Y", "%A %d de %B de %Y, %H:%M:%S", "%Hh%Mm%Ss", ""},
         "05 de March de 2024",
         "Tuesday 05 de March de 2024",
         "14h05m",
         "14h05m09s"},
        {{"%Y年%m月%d日", "%Y年%m月%d日 %H時%M分%S秒", "%H時%M分%S秒", ""},
         "2024年03月05日",
         "2024年03月05日",
         "14時05分",
         "14時05分09秒"},
        {{"%d'%m\"%Y", "%Ey %Od %j %U", "%H:%M:%S %z", "%l:%M %P"},
         "05'03\"2024",
         "24 05",
         "14:05",
         "14:05:09"},
        {{"%d%e%%", "%b%B", "%H%I%k", "%"}, "055%", "MarMarch", "141414", "141414"},
    };
    for (const Case& c : cases) {
        const ConvertedPatterns p = ConvertStrftimeFormats(c.formats);
        // In a pattern '/' and ':' stand for the settings' separators, so the converted separators
        // must go along with the patterns.
        TFormatSettings s;
        s.DateSeparator = p.dateSeparator;
        s.TimeSeparator = p.timeSeparator;
        const auto show = [&](const std::string& pattern) {
            // '' is a quoted literal with no text; it keeps an empty pattern from reaching
            // FormatDateTime.
            return FormatDateTime(pattern.empty() ? "''" : pattern, kAfternoon, s);
        };
        const std::string label = "from " + c.formats.date + " | " + c.formats.dateTime;
        EXPECT_EQ(show(p.shortDate), c.shortDate) << label << " -> " << p.shortDate;
        EXPECT_EQ(show(p.longDate), c.longDate) << label << " -> " << p.longDate;
        EXPECT_EQ(show(p.shortTime), c.shortTime) << label << " -> " << p.shortTime;
        EXPECT_EQ(show(p.longTime), c.longTime) << label << " -> " << p.longTime;
    }
}

TEST(ConvertStrftimeFormats, SeparatorsComeFromTheDateAndTimeFormats) {
    ConvertedPatterns p = ConvertStrftimeFormats({"%d.%m.%Y", "", "%H.%M.%S", ""});
    EXPECT_EQ(p.dateSeparator, ".");
    EXPECT_EQ(p.timeSeparator, ".");
    p = ConvertStrftimeFormats({"%Y-%m-%d", "", "%H:%M", ""});
    EXPECT_EQ(p.dateSeparator, "-");
    EXPECT_EQ(p.timeSeparator, ":");
    // 年 and 時 are not taken as separators, so the results are '/' and ':'.
    p = ConvertStrftimeFormats({"%Y年%m月%d日", "", "%H時%M分", ""});
    EXPECT_EQ(p.dateSeparator, "/");
    EXPECT_EQ(p.timeSeparator, ":");
}

} // namespace
} // namespace lumivane
