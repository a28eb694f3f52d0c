/*
 * Builds channels, items and podcast extras directly, without any document, and checks what they
 * hold when new and how their setters and getters treat odd values. The tests cover defaults,
 * limits on numbers, unique item ids, list access and the conversion of keyword, duration and
 * summary text. Where one rule has several examples, a table of inputs and expected results is run
 * through a loop.
 */
#include "feed/SimpleFeedTypes.h"

#include <gtest/gtest.h>
#include <set>

namespace lumivane {
namespace {

TEST(FeedModel, NewChannelHasItsDefaults) {
    TRSSChannel channel;
    EXPECT_EQ(channel.Required().Title(), "Title Required");
    EXPECT_EQ(channel.Required().Link(), "Link Required");
    EXPECT_EQ(channel.Required().Desc(), "Description Required");
    EXPECT_EQ(channel.Optional().Image().Required().URL(), "URL Required");
    EXPECT_EQ(channel.Optional().TTL(), 60);
    EXPECT_EQ(channel.Optional().Language(), TLanguages::langEN);
    EXPECT_EQ(channel.Optional().Generator(), "SimpleFeed ver 0.4 (Lumivane) Release 1");
    EXPECT_FALSE(channel.Optional().Docs().empty());
    EXPECT_EQ(channel.Optional().Cloud().Port(), 0);
    EXPECT_EQ(channel.Optional().PubDate().TimeZone(), "GMT");
    // Dates count in days, so the tolerance is one second. The channel takes its date when it is
    // built, a moment before CurrentDateTime() is called here.
    EXPECT_NEAR(channel.Optional().PubDate().DateTime(), CurrentDateTime(), 1.0 / 86400);
    EXPECT_FALSE(channel.Optional().SkipHours().h00());
    EXPECT_FALSE(channel.Optional().SkipDays().Sunday());
}

// Text made up of blanks, tabs and line ends counts as missing, and the getter answers with the
// notice. One other character is enough to get the text back unchanged, with its outer blanks: " x
// " stays " x ".
TEST(FeedModel, BlankRequiredTextReadsAsNoticeButStaysStored) {
    TRSSChannel channel;
    channel.Required().SetTitle("   ");
    channel.Required().SetLink("\t\r\n");
    channel.Optional().Image().Required().SetLink(" ");
    EXPECT_EQ(channel.Required().Title(), "Title Required");
    EXPECT_EQ(channel.Required().Link(), "Link Required");
    EXPECT_EQ(channel.Optional().Image().Required().Link(), "Link Required");
    channel.Required().SetTitle(" x ");
    EXPECT_EQ(channel.Required().Title(), " x ");
}

TEST(FeedModel, NumberSettersApplyTheirLimits) {
    TRSSChannel channel;
    TRSSChannelOpt& optional = channel.Optional();
    // The lambdas capture nothing and so convert to plain function pointers, which lets one loop
    // drive setters at different depths of the model. The rows show the bounds: TTL -5 becomes 0,
    // port 0 becomes 1, width 200 becomes 144, height 500 becomes 400.
    const struct {
        void (*set)(TRSSChannelOpt&, int);
        int (*get)(const TRSSChannelOpt&);
        int value;
        int expected;
    } cases[] = {
        {[](TRSSChannelOpt& o, int v) { o.SetTTL(v); },
         [](const TRSSChannelOpt& o) { return o.TTL(); }, -5, 0},
        {[](TRSSChannelOpt& o, int v) { o.SetTTL(v); },
         [](const TRSSChannelOpt& o) { return o.TTL(); }, 15, 15},
        {[](TRSSChannelOpt& o, int v) { o.Cloud().SetPort(v); },
         [](const TRSSChannelOpt& o) { return o.Cloud().Port(); }, 0, 1},
        {[](TRSSChannelOpt& o, int v) { o.Cloud().SetPort(v); },
         [](const TRSSChannelOpt& o) { return o.Cloud().Port(); }, 2, 2},
        {[](TRSSChannelOpt& o, int v) { o.Image().Optional().SetWidth(v); },
         [](const TRSSChannelOpt& o) { return o.Image().Optional().Width(); }, 200, 144},
        {[](TRSSChannelOpt& o, int v) { o.Image().Optional().SetWidth(v); },
         [](const TRSSChannelOpt& o) { return o.Image().Optional().Width(); }, -3, 0},
        {[](TRSSChannelOpt& o, int v) { o.Image().Optional().SetHeight(v); },
         [](const TRSSChannelOpt& o) { return o.Image().Optional().Height(); }, 500, 400},
        {[](TRSSChannelOpt& o, int v) { o.Image().Optional().SetHeight(v); },
         [](const TRSSChannelOpt& o) { return o.Image().Optional().Height(); }, -3, 0},
    };
    // All rows write to the same channel, so each must set its value before reading it.
    for (const auto& c : cases) {
        c.set(optional, c.value);
        EXPECT_EQ(c.get(optional), c.expected) << "value " << c.value;
    }
}

TEST(FeedModel, EveryItemGetsItsOwnGuid) {
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        TRSSItem item;
        const std::string& guid = item.GUID().GUID();
        // 32 hex digits, 4 hyphens and 2 braces make 38. It is an assertion because front() and
        // back() need a text that is not empty.
        ASSERT_EQ(guid.size(), 38u);
        EXPECT_EQ(guid.front(), '{');
        EXPECT_EQ(guid.back(), '}');
        // insert() reports false in second when the set already holds the text, so a repeated id
        // fails here.
        EXPECT_TRUE(seen.insert(guid).second);
    }
    TRSSItem item;
    EXPECT_FALSE(item.GUID().IsPermaLink());
    EXPECT_EQ(item.ContentType(), TContentType::ctText);
}

TEST(FeedModel, CollectionsAppendInOrderAndRejectBadIndexes) {
    TRSSItems items;
    items.Add().SetTitle("first");
    items.Add().SetTitle("second");
    ASSERT_EQ(items.Count(), 2);
    EXPECT_EQ(items[0].Title(), "first");
    EXPECT_EQ(items[1].Title(), "second");
    // With two entries the valid indexes are 0 and 1; the count itself is already out of range.
    EXPECT_THROW(items[2], EListError);
    EXPECT_THROW(items[-1], EListError);
}

// Outer blanks are dropped first, then every remaining blank separates: " news  daily " becomes
// "news  daily" and yields three words, the middle one empty. Text of blanks alone yields none.
TEST(FeedModel, KeyWordsTextSplitsAtEveryBlank) {
    const struct {
        const char* text;
        std::vector<std::string> expected;
    } cases[] = {
        {" news  daily ", {"news", "", "daily"}},
        {"one", {"one"}},
        {" \t ", {}},
        {"a b", {"a", "b"}},
    };
    for (const auto& c : cases) {
        TiTunesChannelExtra extra;
        // This word shows that setting the text appends to the list. It keeps index 0, so the new
        // words start at 1 and the count is one higher.
        extra.KeyWords().Add().SetValue("kept");
        extra.SetKeyWordsText(c.text);
        ASSERT_EQ(extra.KeyWords().Count(), static_cast<int>(c.expected.size()) + 1) << c.text;
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(extra.KeyWords()[static_cast<int>(i) + 1].Value(), c.expected[i]);
    }
}

TEST(FeedModel, DurationTextRoundTripsAndRejectsBadText) {
    TiTunesDuration duration;
    duration.SetDuration("1:05:07");
    EXPECT_EQ(duration.Hour(), 1);
    EXPECT_EQ(duration.Minute(), 5);
    EXPECT_EQ(duration.Second(), 7);
    EXPECT_EQ(duration.Duration(), "1:5:07");
    duration.SetDuration("0:0:45");
    EXPECT_EQ(duration.Duration(), "0:0:45");
    // These have too few parts, no text at all, a letter for a number, an empty last part and an
    // empty middle part.
    for (const char* bad : {"45:30", "", "1:x:3", "1:2:", "1::3"})
        EXPECT_THROW(duration.SetDuration(bad), EConvertError) << bad;
    // Texts such as "1:x:3" begin with a valid hour, yet the old value is intact: a failed call
    // changes nothing.
    EXPECT_EQ(duration.Duration(), "0:0:45");
}

TEST(FeedModel, SummaryKeepsTheFirst4000Characters) {
    TiTunesChannelExtra channel;
    TiTunesItemExtra item;
    std::string text;
    for (int i = 0; i < 5000; ++i)
        text += "\xC3\xA4"; // a two-byte character: the cut counts characters
    channel.SetSummary(text);
    item.SetSummary(text);
    // 4000 characters of two bytes each make 8000 bytes; a cut that counted bytes would leave half
    // of that.
    EXPECT_EQ(channel.Summary(), text.substr(0, 8000));
    EXPECT_EQ(item.Summary(), text.substr(0, 8000));
    item.SetSummary("short");
    EXPECT_EQ(item.Summary(), "short");
}

} // namespace
} // namespace lumivane
