/*
 * Checks ExpandFormat, which turns a clock text with $...$ markers into the string to show, using
 * fixed values in place of live sources. Each test sets up settings and providers, runs the text
 * through the fixture's Expand, and compares the result or the call counts the providers kept. The
 * expected strings pin down an order of work: the title goes in before the uptime and the news,
 * the news before the countdown, and ampersands are doubled and line breaks inserted before the
 * cut. The date pattern is applied last, so whatever stands outside quotes by then is read as
 * specifiers.
 */
#include "clock/core/ExpandFormat.h"
#include "clock/core/TextReplace.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace lumivane {
namespace {

// Fixed values that remember how often each was asked for.
class FixedProviders : public IVariableProviders {
public:
    std::string winamp = "Artist - Song";
    std::string uptime = "01:02:03";
    std::string cpu = "12,34%";
    std::string ramTotal = "4096";
    std::string ramAvailable = "513";
    std::string newsTitle = "Schlagzeile";
    std::map<std::string, int> calls;
    std::string newsInput;

    std::string GetWinampTitle() override { return Count("winamp", winamp); }
    std::string GetUptime() override { return Count("uptime", uptime); }
    std::string GetCpuUsage() override { return Count("cpu", cpu); }
    std::string GetRamTotal() override { return Count("ram_total", ramTotal); }
    std::string GetRamAvailable() override { return Count("ram_available", ramAvailable); }
    // Keeps the text as it arrives, so a test can see what earlier steps made of it. The title
    // goes in between double quotes, which keep its letters from being read as date specifiers.
    std::string ExpandNews(const std::string& text, const LocalDateTime&) override {
        ++calls["news"];
        newsInput = text;
        std::string result = text;
        ReplaceAll(result, "$news$http://feed$$", "\"" + newsTitle + "\"");
        return result;
    }

private:
    std::string Count(const std::string& name, const std::string& value) {
        ++calls[name];
        return value;
    }
};

const LocalDateTime kNow{2008, 5, 28, 14, 5, 9, 0};

class ExpandFormatTest : public ::testing::Test {
protected:
    std::string Expand(const std::string& format) {
        return ExpandFormat(format, kNow, settings, providers);
    }

    // gtest builds a new fixture for each test, so changed settings and call counts do not carry
    // over.
    TFormatSettings settings = TFormatSettings::German();
    FixedProviders providers;
};

TEST_F(ExpandFormatTest, FormatsTheTextAsADatePattern) {
    settings.DateSeparator = "-";
    EXPECT_EQ(Expand("HH:nn:ss"), "14:05:09");
    EXPECT_EQ(Expand("dd.mm.yyyy"), "28.05.2008");
    EXPECT_EQ(Expand("dd/mm/yyyy"), "28-05-2008");
    EXPECT_EQ(Expand("hh:mm"), "14:05");
    // "C" is read as the "c" specifier and gives date and time, while "P", "U" and "$" are copied.
    // Below, each "n" of "unknown" becomes the minute 5.
    EXPECT_EQ(Expand("$CPU$"), "$28.05.2008 14:05:09PU$"); // no marker in upper case
    EXPECT_EQ(Expand("$unknown$"), "$u5k5ow5$");
    EXPECT_TRUE(providers.calls.empty());
}

// The explicit length 3 keeps the characters after the NUL in the string. Control characters count
// as blank just as spaces do.
TEST_F(ExpandFormatTest, BlankFormatsComeBackUnchangedWithoutAskingAnyone) {
    for (const std::string& format :
         std::vector<std::string>{"", "   ", "\t\r\n", std::string("\0 \x1f", 3)}) {
        EXPECT_TRUE(IsBlankFormat(format));
        EXPECT_EQ(Expand(format), format);
    }
    EXPECT_FALSE(IsBlankFormat("  x "));
    EXPECT_FALSE(IsBlankFormat("\xC2\xA0")); // a no-break space is a character like any other
    EXPECT_TRUE(providers.calls.empty());
}

TEST_F(ExpandFormatTest, InsertsEachValueQuotedSoItsLettersStayText) {
    EXPECT_EQ(Expand("$winamp$ | $uptime$ | $cpu$ | $ram_total$ | $ram_available$"),
              "Artist - Song | 01:02:03 | 12,34% | 4096 | 513");
    settings.TimeSeparator = ".";
    EXPECT_EQ(Expand("Up $uptime$"), "Up 01:02:03"); // the value's colons stay colons
    EXPECT_EQ(Expand("$news$http://feed$$ hh:nn"), "Schlagzeile 14.05");
    // From 14:05:09 to 14:06:39 are 90 seconds.
    EXPECT_EQ(Expand("$countdown$28.05.2008-14:06:39$$"), "00:01:30");
}

TEST_F(ExpandFormatTest, AsksEachProviderOnceAndOnlyForMarkersThatOccur) {
    Expand("$uptime$ $uptime$ $cpu$ $cpu$ $cpu$ $news$http://feed$$ $news$http://feed$$");
    // Comparing the whole map also shows that the title and both RAM values were not asked for.
    EXPECT_EQ(providers.calls,
              (std::map<std::string, int>{{"uptime", 1}, {"cpu", 1}, {"news", 1}}));
}

// Quotes inside an inserted value end its own quoting. The title Say "Hi" now leaves Hi in the
// open, so "H" becomes 14 and "i" stays. With "$short$3$$a&b" the ampersand is doubled first, and
// the cut then takes "a&&" from "a&&b".
TEST_F(ExpandFormatTest, LaterStepsWorkOnEarlierValues) {
    struct Case {
        std::string title;
        std::string format;
        std::string expected;
    };
    settings.TimeSeparator = ".";
    const std::vector<Case> cases = {
        // the uptime marker in a song title is replaced after the title
        {"$uptime$", "$winamp$", "01.02.03"},
        {"Tom & Jerry", "$winamp$", "Tom && Jerry"},
        {"A$line_break$B", "$winamp$", "A\r\nB"},
        {"$short$2$$Song", "$winamp$", "S"}, // the cut counts the quotes
        {"Say \"Hi\" now", "$winamp$", "Say 14i now"},
        {"x", "'Tom & Jerry'", "Tom && Jerry"},
        {"x", "a&b&&x", "a&&b&&&&x"},
        {"x", "$line_break$", "\r\n"},
        {"x", "'$line_break$'", "\r\n"},
        {"x", "$short$5$$HH:nn:ss", "14.05"},
        {"x", "$short$0$$HH:nn", "28.05.2008 14.05.09"}, // cut to nothing formats as "c"
        {"x", "$short$3$$a&b", "a&&"},
        {"x", "$short$4$$$cpu$", "12,"},
        {"x", "$short$3$$$line_break$x", "\r\nx"},
    };
    for (const Case& c : cases) {
        providers.winamp = c.title;
        EXPECT_EQ(Expand(c.format), c.expected) << "title " << c.title << ", format " << c.format;
    }
}

TEST_F(ExpandFormatTest, NewsAndCountdownSeeTheTextOfTheStepsBefore) {
    providers.winamp = "$news$http://feed$$";
    providers.newsTitle = "123";
    // The quoted title holds a quoted headline, so the pairs of quotes close at once and 123
    // stands outside them. Digits are no specifiers and come through as they are.
    EXPECT_EQ(Expand("$winamp$"), "123");
    EXPECT_EQ(providers.newsInput, "\"$news$http://feed$$\"");

    providers.newsTitle = "$countdown$28.05.2008-14:06:39$$";
    EXPECT_EQ(Expand("$news$http://feed$$"), "00:01:30");
}

// The limit applies to the formatted result. The 300 ampersands are doubled to 600 before the
// output stops at 256.
TEST_F(ExpandFormatTest, LongResultsAreCut) {
    EXPECT_EQ(Expand("'" + std::string(300, 'x') + "'"), std::string(256, 'x'));
    providers.winamp = std::string(300, '&');
    EXPECT_EQ(Expand("$winamp$"), std::string(256, '&'));
}

} // namespace
} // namespace lumivane
