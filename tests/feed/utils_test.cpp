/*
 * Checks the helpers that turn feed texts into values: language codes into TLanguages, skipHours
 * and skipDays elements into channel flags, and content text into decoded bytes. The skip tests
 * hand the root element of a small document straight to a reader and then look at the feed's
 * flags, so no complete feed is needed. Codes, hours and days must match exactly, whereas the
 * base64 decoder passes over what it cannot use.
 */
#include "FeedTestSupport.h"
#include "feed/SimpleFeedUtils.h"

#include <gtest/gtest.h>

namespace lumivane {
namespace {

TEST(FeedValues, LanguageCodesMatchExactlyInTheirFixedOrder) {
    EXPECT_EQ(static_cast<int>(TLanguages::langAF), 0);
    EXPECT_EQ(static_cast<int>(TLanguages::langUK), 95);
    EXPECT_EQ(static_cast<int>(TLanguages::langX), 96);
    // langX, placed right after the last code, is the answer for a text that is not in the list.
    // Wrong case, a leading blank and the empty text all end there.
    const struct {
        const char* code;
        TLanguages language;
    } cases[] = {{"en-us", TLanguages::langEN_US}, {"en-US", TLanguages::langX},
                 {"EN", TLanguages::langX},        {"", TLanguages::langX},
                 {"in", TLanguages::langIN},       {"haw", TLanguages::langHAW},
                 {" de", TLanguages::langX},       {"zh-cn", TLanguages::langZH_CN},
                 {"uk", TLanguages::langUK},       {"af", TLanguages::langAF}};
    for (const auto& c : cases)
        EXPECT_EQ(StrToLanguage(c.code), c.language) << c.code;
    // The order is the list's, not the alphabet's.
    EXPECT_LT(static_cast<int>(StrToLanguage("en-tt")), static_cast<int>(StrToLanguage("en-gb")));
    EXPECT_LT(static_cast<int>(StrToLanguage("es-sv")), static_cast<int>(StrToLanguage("es-gt")));
}

class SkipTest : public ::testing::Test {
protected:
    // The feed plays two parts: its XMLFile holds the document being walked, and its channel
    // receives the flags.
    void Read(const std::string& xml, void (*reader)(XmlNode, TSimpleFeed&)) {
        feed.XMLFile().LoadFromBytes(xml);
        reader(feed.XMLFile().DocumentElement(), feed);
    }
    TSimpleFeed feed;
};

TEST_F(SkipTest, HoursSetOnlyTheFlagsOfExactHourTexts) {
    // The name of a child is not looked at, so x with 12 sets h12. An empty hour and 24 are passed
    // over without an error, and neither 05 nor a blank before 5 is taken for hour 5.
    Read("<skipHours><hour>0</hour><hour>23</hour><x>12</x><hour/><hour>24</hour><hour>05</hour>"
         "<hour> 5</hour></skipHours>",
         ReadSkipHours);
    const TRSSChannelSkipHours& hours = feed.Channel().Optional().SkipHours();
    EXPECT_TRUE(hours.h00());
    EXPECT_TRUE(hours.h23());
    EXPECT_TRUE(hours.h12());
    EXPECT_FALSE(hours.h05());
    EXPECT_FALSE(hours.h01());
    EXPECT_FALSE(hours.h02());
}

TEST_F(SkipTest, DaysMatchTheirNamesExactly) {
    Read("<skipDays><day/><day>Sunday</day><day>monday</day><day>Tue</day></skipDays>",
         ReadSkipDays);
    const TRSSChannelSkipDays& days = feed.Channel().Optional().SkipDays();
    EXPECT_TRUE(days.Sunday());
    EXPECT_FALSE(days.Monday());
    EXPECT_FALSE(days.Tuesday());
}

TEST_F(SkipTest, MarkupInAChildRaisesAndKeepsEarlierFlags) {
    // Flags are set child by child as the reader goes along: Friday is stored before the markup in
    // the second day raises, and Monday is never reached.
    EXPECT_THROW(
        Read("<skipDays><day>Friday</day><day>Sunday<b/></day><day>Monday</day></skipDays>",
             ReadSkipDays),
        EXMLSingleTextError);
    EXPECT_TRUE(feed.Channel().Optional().SkipDays().Friday());
    EXPECT_FALSE(feed.Channel().Optional().SkipDays().Monday());
}

TEST(FeedValues, DecodeContentIsLenientBase64) {
    // With plain set the text comes back untouched, even if it looks like base64. In the last two
    // rows C3 A4 is valid UTF-8 and is kept, while a lone 80 is not and becomes the euro sign, E2
    // 82 AC.
    const struct {
        bool plain;
        const char* text;
        const char* decoded;
    } cases[] = {
        {true, "S2VzdHJvdmE=", "S2VzdHJvdmE="},
        {false, "", ""},
        {false, "S2VzdHJvdmE=", "Kestrova"},
        {false, "S2Vz\r\ndHJv dmE=", "Kestrova"}, // line breaks and blanks skipped
        {false, "S2VzdHJvdmE", "Kestrova"},       // padding missing
        {false, "S2Vz!dHJvdmE=", "Kestrova"},     // stray character skipped
        {false, "w6Q=", "\xC3\xA4"},              // UTF-8 stays as it is
        {false, "gA==", "\xE2\x82\xAC"},          // byte 0x80 read as the 8-bit code page
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeContent(c.plain, c.text), c.decoded) << c.text;
}

} // namespace
} // namespace lumivane
