/*
 * Checks FormatDateTime, which reads a pattern from left to right and writes the parts of a moment
 * as the settings word them. Most tests hand a table of patterns and expected strings to
 * ExpectFormats, with one fixed afternoon as the moment. Two rules depend on context and have
 * tables of their own: "m" looks back at the last letter to choose month or minute, and "h" looks
 * ahead for a designator to choose the 12-hour clock. The rest covers quoting, separators, nested
 * locale patterns, the length limit and malformed bytes.
 */
#include "clock/core/FormatDateTime.h"
#include "common/Utf8.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace lumivane {
namespace {

struct FormatCase {
    std::string format;
    std::string expected;
};

// Tuesday, 5 March 2024, 14:05:09.007.
const LocalDateTime kAfternoon{2024, 3, 5, 14, 5, 9, 7};

// The format is added to the failure message because all rows share one EXPECT line.
void ExpectFormats(const std::vector<FormatCase>& cases, const LocalDateTime& moment,
                   const TFormatSettings& settings) {
    for (const FormatCase& c : cases)
        EXPECT_EQ(FormatDateTime(c.format, moment, settings), c.expected) << "format: " << c.format;
}

// A run longer than the longest form counts as that form: "yyyyyy" gives 2024 once and "cc" one
// date and time. The "a" forms differ, since "aaaa" takes exactly four letters and a fifth is
// copied, giving "Dienstaga". "ampm" is empty because the German settings have no designators.
TEST(FormatDateTime, EverySpecifierWithGermanSettings) {
    ExpectFormats(
        {
            {"d", "5"},
            {"dd", "05"},
            {"ddd", "Di"},
            {"dddd", "Dienstag"},
            {"ddddd", "05.03.2024"},
            {"dddddd", "Dienstag, 5. März 2024"},
            {"dddddddd", "Dienstag, 5. März 2024"},
            {"m", "3"},
            {"mm", "03"},
            {"mmm", "Mrz"},
            {"mmmm", "März"},
            {"mmmmmm", "März"},
            {"y", "24"},
            {"yy", "24"},
            {"yyy", "2024"},
            {"yyyy", "2024"},
            {"yyyyyy", "2024"},
            {"h", "14"},
            {"hh", "14"},
            {"hhhh", "14"},
            {"n", "5"},
            {"nn", "05"},
            {"nnnn", "05"},
            {"s", "9"},
            {"ss", "09"},
            {"sss", "09"},
            {"z", "7"},
            {"zz", "07"},
            {"zzz", "007"},
            {"zzzzz", "007"},
            {"t", "14:05"},
            {"tt", "14:05:09"},
            {"tttt", "14:05:09"},
            {"c", "05.03.2024 14:05:09"},
            {"cc", "05.03.2024 14:05:09"},
            {"ampm", ""},
            {"aaa", "Di"},
            {"aaaa", "Dienstag"},
            {"AaAa", "Dienstag"},
            {"aaaaa", "Dienstaga"},
            {"a", "a"},
            {"aa", "aa"},
            {"e", "2024"},
            {"ee", "2024"},
            {"g", ""},
            {"gg", ""},
            {"/", "."},
            {":", ":"},
            {"x", "x"},
            {"Q-7 ÄÖü%!", "Q-7 ÄÖü%!"},
            {"dddd, d. mmmm yyyy HH:nn:ss", "Dienstag, 5. März 2024 14:05:09"},
        },
        kAfternoon, TFormatSettings::German());
}

// A change of case ends a run, so "Zzz" is "Z" for 7 followed by "zz" for 07, which makes 707.
// "Hh" likewise writes the hour twice.
TEST(FormatDateTime, LettersInEitherCaseRepeatOnlyAsTheSameCharacter) {
    ExpectFormats(
        {
            {"DD.MM.YYYY", "05.03.2024"},
            {"HH:NN:SS", "14:05:09"},
            {"DDDD", "Dienstag"},
            {"Hh", "1414"},
            {"hH", "1414"},
            {"DDdd", "0505"},
            {"Dd", "55"},
            {"dDdD", "5555"},
            {"MMmm", "0303"},
            {"Yy", "2424"},
            {"Zzz", "707"},
            {"Tt", "14:0514:05"},
        },
        kAfternoon, TFormatSettings::German());
}

// Only the last pattern letter counts, so spaces, separators and quoted text between "h" and "m"
// do not matter. In "h/mm" the slash becomes the date separator, yet "mm" still gives the minute
// 05. The rule covers one and two letters only.
TEST(FormatDateTime, MonthReadsAsMinuteRightAfterAnHourLetter) {
    ExpectFormats(
        {
            {"h:m", "14:5"},
            {"hh:mm", "14:05"},
            {"hmm", "1405"},
            {"h m", "14 5"},
            {"h/mm", "14.05"},
            {"h'x'mm", "14x05"},       // quoted text is no letter
            {"h\"Uhr\"mm", "14Uhr05"}, // nor in double quotes
            {"hä m", "14ä 5"},         // only the ASCII letters of the pattern count
            {"hh nn mm", "14 05 03"},  // the last letter was an "n"
            {"hx mm", "14x 03"},       // any letter ends the rule
            {"hh:mm:ss mm", "14:05:09 03"},
            {"h m m", "14 5 3"}, // the first "m" was the last letter
            {"hMm", "1453"},     // "M" follows "h", "m" follows "M"
            {"h:mmm", "14:Mrz"}, // names stay months
            {"h:mmmm", "14:März"},
            {"mm hh", "03 14"},
            {"t mm", "14:05 03"},      // the hour inside "t" is not this pattern's
            {"h am/pm mm", "2 pm 03"}, // "am/pm" is the last letter
        },
        kAfternoon, TFormatSettings::German());
}

// On the 12-hour clock the hours 0 and 12 both show as 12. "am/pm" and "a/p" copy their letters
// from the pattern, case included, so "Am/pM" gives "Am" at 9 and "pM" at 21. "ampm" takes its
// text from the settings, whatever its own case.
TEST(FormatDateTime, TwelveHourClock) {
    struct Case {
        std::string format;
        int hour;
        std::string expected;
    };
    // The German designators are empty, so without these two strings the "ampm" rows would show no
    // text after the time.
    TFormatSettings english = TFormatSettings::German();
    english.TimeAMString = "AM";
    english.TimePMString = "PM";
    const std::vector<Case> cases = {
        {"h am/pm", 14, "2 pm"},
        {"h am/pm", 0, "12 am"},
        {"h am/pm", 12, "12 pm"},
        {"h am/pm", 9, "9 am"},
        {"h am/pm", 23, "11 pm"},
        {"hh AM/PM", 9, "09 AM"},
        {"h Am/pM", 9, "9 Am"},
        {"h Am/pM", 21, "9 pM"},
        {"hh a/p", 14, "02 p"},
        {"hh A/P", 1, "01 A"},
        {"hh:nn AMPM", 14, "02:05 PM"},
        {"hh:nn ampm", 0, "12:05 AM"},
        {"am/pm h", 14, "pm 2"},         // already shown
        {"h:nn a/p h", 14, "2:05 p 2"},  // still in force later on
        {"h x am/pm", 14, "2 x pm"},     // other characters are passed over
        {"h 'am/pm'", 14, "14 am/pm"},   // quoted, so no specifier
        {"h \"x\" am/pm", 14, "2 x pm"}, // a closed quote is passed over
        {"h '\"' am/pm", 14, "2 \" pm"}, // a quote inside the other kind
        {"h 'h' am/pm", 14, "14 h pm"},  // an "h" ends the search, quoted or not
        {"h h am/pm", 14, "14 2 pm"},    // only the next hour looks ahead to it
        {"h Xa am/pm", 14, "14 Xa pm"},  // the first "a" must begin the specifier
        {"h aaaa am/pm", 14, "14 Dienstag pm"},
        {"h", 0, "0"},
    };
    for (const Case& c : cases) {
        // Only the hour changes. The date stays a Tuesday, which the "aaaa" row relies on.
        LocalDateTime moment = kAfternoon;
        moment.hour = c.hour;
        EXPECT_EQ(FormatDateTime(c.format, moment, english), c.expected)
            << "format: " << c.format << " at hour " << c.hour;
    }
}

// The quotes themselves are dropped, and only the same kind of quote closes a text. A lone quote
// gives an empty result, unlike an empty pattern, which formats as "c".
TEST(FormatDateTime, QuotedTextIsCopiedUnchanged) {
    ExpectFormats(
        {
            {"'hh:nn/dd'", "hh:nn/dd"},
            {"\"hh:nn/dd\"", "hh:nn/dd"},
            {"'Tom \"&\" Jerry'", "Tom \"&\" Jerry"},
            {"\"it's\"", "it's"},
            {"'', \"\"", ", "},
            {"hh 'Uhr", "14 Uhr"}, // an unclosed quote runs to the end
            {"\"dd", "dd"},
            {"'", ""},
        },
        kAfternoon, TFormatSettings::German());
}

TEST(FormatDateTime, SeparatorsComeFromTheSettings) {
    TFormatSettings settings = TFormatSettings::German();
    settings.DateSeparator = "-";
    // A separator is written out as text. The "h" here appears between 14 and 05 and is not read
    // as an hour specifier.
    settings.TimeSeparator = "h";
    ExpectFormats(
        {
            {"dd/mm/yyyy hh:nn", "05-03-2024 14h05"},
            {"dd.mm.yyyy", "05.03.2024"},
            {"'dd/mm'", "dd/mm"},
            {"ddddd", "05.03.2024"}, // the locale pattern writes its dots literally
        },
        kAfternoon, settings);
    // With an empty separator the slash vanishes and day 05 and month 03 join up.
    settings.DateSeparator.clear();
    EXPECT_EQ(FormatDateTime("dd/mm", kAfternoon, settings), "0503");
}

// The time is left out when hour, minute and second are all zero. Milliseconds do not count, so
// 999 of them still give the bare date, while a single second brings the time back.
TEST(FormatDateTime, DateAndTimeLeavesOutAMidnightTime) {
    const TFormatSettings german = TFormatSettings::German();
    EXPECT_EQ(FormatDateTime("c", {2009, 1, 2, 0, 0, 0, 0}, german), "02.01.2009");
    EXPECT_EQ(FormatDateTime("c", {2009, 1, 2, 0, 0, 0, 999}, german), "02.01.2009");
    EXPECT_EQ(FormatDateTime("c", {2009, 1, 2, 0, 0, 1, 0}, german), "02.01.2009 00:00:01");
    EXPECT_EQ(FormatDateTime("", {2009, 1, 2, 0, 0, 0, 0}, german), "02.01.2009");
    EXPECT_EQ(FormatDateTime("", kAfternoon, german), "05.03.2024 14:05:09");
}

// The limit is what ends a pattern that refers to itself. In "[c]" the inner "c" still writes the
// space between date and time, but both of its own patterns are too deep and come out empty, which
// leaves "[ ]". In the last row "ampm" writes nothing yet still puts "hh" on the 12-hour clock, so
// 14 shows as 02.
TEST(FormatDateTime, LocalePatternsNestTwoLevelsDeep) {
    TFormatSettings settings = TFormatSettings::German();
    settings.ShortDateFormat = "[c]";   // "c" inside it is one level too deep
    settings.LongDateFormat = "dddddd"; // refers to itself
    settings.ShortTimeFormat = "h:mm am/pm";
    ExpectFormats(
        {
            {"ddddd", "[ ]"},
            {"dddddd", ""},
            {"c", "[ ] 14:05:09"},
            {"t", "2:05 pm"},
            {"h t", "14 2:05 pm"},        // the 12-hour rule stays inside its pattern
            {"ampm t hh", " 2:05 pm 02"}, // German has no designators
        },
        kAfternoon, settings);
}

TEST(FormatDateTime, OutputIsCappedAt256CodePoints) {
    const TFormatSettings german = TFormatSettings::German();
    const std::string ascii(300, 'x');
    EXPECT_EQ(FormatDateTime("'" + ascii + "'", kAfternoon, german), std::string(256, 'x'));
    // The cut can fall inside a value: 255 characters leave room for only the first digit of 2024.
    EXPECT_EQ(FormatDateTime("'" + std::string(255, 'x') + "'yyyy", kAfternoon, german),
              std::string(255, 'x') + "2");

    std::string umlauts;
    for (int i = 0; i < 300; ++i)
        umlauts += "ä";
    const std::string capped = FormatDateTime(umlauts, kAfternoon, german);
    EXPECT_EQ(CodePointCount(capped), 256u);
    EXPECT_TRUE(IsValidUtf8(capped));
    // Each "ä" takes two bytes in UTF-8, so 256 code points are 512 bytes. A limit counted in
    // bytes would stop at half of that.
    EXPECT_EQ(capped, umlauts.substr(0, 512));

    std::string days;
    for (int i = 0; i < 40; ++i)
        days += "mmmm ";
    std::string expected;
    for (int i = 0; i < 40; ++i)
        expected += "März ";
    EXPECT_EQ(FormatDateTime(days, kAfternoon, german),
              std::string(FirstCodePoints(expected, 256)));
}

// Malformed bytes are copied one for one and do not swallow their neighbours: "(" survives after
// the lone lead byte, and "hh" is still read just before a sequence that breaks off. The explicit
// length keeps the NUL and the "b" after it in the string.
TEST(FormatDateTime, AnyBytesFormatWithoutHarm) {
    const TFormatSettings german = TFormatSettings::German();
    const std::string broken = "\xC3(\xFF\x80 hh\xE2\x82";
    const std::string result = FormatDateTime(broken, kAfternoon, german);
    EXPECT_EQ(result, "\xC3(\xFF\x80 14\xE2\x82");
    EXPECT_EQ(FormatDateTime(std::string("a\0b", 3), kAfternoon, german), std::string("a\0b", 3));
}

} // namespace
} // namespace lumivane
