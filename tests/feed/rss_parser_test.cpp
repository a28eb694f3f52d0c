/*
 * Checks how RSS documents end up in the feed model and what is left when reading breaks off. Most
 * documents are built by Rss(), which supplies the required channel fields around a body, and
 * Load() turns the result or the exception into an Outcome. A full fixture covers the normal case,
 * a table of ParseCase rows covers errors, and the tests after it settle which of several
 * competing elements wins. Many bodies carry an item they do not check, because a channel with
 * neither item nor category is not read.
 */
#include "FeedTestSupport.h"

#include <gtest/gtest.h>

namespace lumivane {
namespace {

using test::At;

using test::Load;
using test::Outcome;
using test::ParseCase;
using test::Required;
using test::Rss;

TEST(RssParser, ReadsAFullFeed) {
    TSimpleFeed feed;
    const Outcome outcome = Load(feed, test::ReadFixture("rss2_full.xml"));
    // Everything below depends on a complete read, so a failed load stops the test here and shows
    // its message.
    ASSERT_EQ(outcome.error, "") << outcome.message;
    EXPECT_EQ(feed.XMLType(), TXMLType::xtRSS);

    const TRSSChannel& channel = feed.Channel();
    EXPECT_EQ(channel.Required().Title(), "Kestrova News");
    EXPECT_EQ(channel.Required().Link(), "https://news.example.org/");
    EXPECT_EQ(channel.Required().Desc(), "Daily news from Kestrova");
    const TRSSChannelOpt& optional = channel.Optional();
    EXPECT_EQ(optional.Language(), TLanguages::langDE_DE);
    // The free text is used only for languages outside the list; German for Germany is in it.
    EXPECT_EQ(optional.XLang(), "");
    EXPECT_EQ(optional.Copyright(), "(c) Kestrova");
    EXPECT_EQ(optional.ManagingEditor(), "editor@example.org");
    EXPECT_EQ(optional.WebMaster(), "web@example.org");
    EXPECT_DOUBLE_EQ(optional.PubDate().DateTime(), At(2008, 5, 28, 14, 12));
    EXPECT_EQ(optional.Generator(), "Hand made");
    ASSERT_EQ(optional.Categories().Count(), 1);
    EXPECT_EQ(optional.Categories()[0].Category(), "Local");
    EXPECT_EQ(optional.Categories()[0].Domain(), "https://example.org/cat");
    EXPECT_TRUE(optional.Cloud().Include());
    EXPECT_EQ(optional.Cloud().Domain(), "rpc.example.org");
    EXPECT_EQ(optional.Cloud().Port(), 80);
    EXPECT_EQ(optional.Cloud().Path(), "/RPC2");
    EXPECT_EQ(optional.Cloud().RegisterProcedure(), "notify");
    EXPECT_EQ(optional.Cloud().Protocol(), "xml-rpc");
    // Channel elements after the items are read as well.
    EXPECT_EQ(optional.TTL(), 30);
    EXPECT_TRUE(optional.Image().Include());
    EXPECT_EQ(optional.Image().Required().URL(), "https://news.example.org/logo.png");
    // 144 is also the upper limit of the width setter, so a wider image in the document would read
    // the same.
    EXPECT_EQ(optional.Image().Optional().Width(), 144);
    EXPECT_EQ(optional.Image().Optional().Height(), 40);
    EXPECT_EQ(optional.Image().Optional().Description(), "Logo");
    EXPECT_TRUE(optional.TextInput().Include());
    EXPECT_EQ(optional.TextInput().TextInputName(), "q");
    EXPECT_EQ(optional.TextInput().Link(), "https://news.example.org/search");
    EXPECT_TRUE(optional.SkipHours().h00());
    EXPECT_TRUE(optional.SkipHours().h12());
    EXPECT_TRUE(optional.SkipHours().h23());
    // One hour that is not set, and Monday below, show that the flags are switched on singly and
    // not all together.
    EXPECT_FALSE(optional.SkipHours().h01());
    EXPECT_TRUE(optional.SkipDays().Saturday());
    EXPECT_TRUE(optional.SkipDays().Sunday());
    EXPECT_FALSE(optional.SkipDays().Monday());

    // Asserted because the items are indexed from here on, and an index out of range throws.
    ASSERT_EQ(feed.Items().Count(), 3);
    const TRSSItem& first = feed.Items()[0];
    EXPECT_EQ(first.Title(), "First headline");
    EXPECT_EQ(first.Link(), "https://news.example.org/1");
    EXPECT_EQ(first.Description(), "<p>First <b>story</b></p>");
    EXPECT_EQ(first.Author().Name(), "anna@example.org (Anna)");
    EXPECT_EQ(first.Comments(), "https://news.example.org/1#comments");
    EXPECT_TRUE(first.Enclosure().Include());
    EXPECT_EQ(first.Enclosure().URL(), "https://news.example.org/1.mp3");
    EXPECT_EQ(first.Enclosure().Length(), 12345);
    EXPECT_EQ(first.Enclosure().EnclosureType(), "audio/mpeg");
    EXPECT_TRUE(first.GUID().Include());
    EXPECT_EQ(first.GUID().GUID(), "item-1");
    EXPECT_FALSE(first.GUID().IsPermaLink());
    EXPECT_DOUBLE_EQ(first.PubDate().DateTime(), At(2008, 5, 29, 8, 30, 15));
    EXPECT_TRUE(first.Source().Include());
    EXPECT_EQ(first.Source().Title(), "Other source");
    EXPECT_EQ(first.Source().URL(), "https://other.example.org/rss");
    ASSERT_EQ(first.Categories().Count(), 2);
    // The literal is split on purpose. A hex escape takes in every hex digit that follows it, so
    // "\xA4" directly before "dte" would swallow the d and give a different value.
    EXPECT_EQ(first.Categories()[1].Title(), "St\xC3\xA4"
                                             "dte");
    EXPECT_EQ(first.Categories()[1].Domain(), "tags");

    EXPECT_EQ(feed.Items()[1].Title(), "Second headline");
    EXPECT_DOUBLE_EQ(feed.Items()[1].PubDate().DateTime(), At(2008, 5, 30, 10));
    // The zone is kept as text beside the date.
    EXPECT_EQ(feed.Items()[1].PubDate().TimeZone(), "+02:00");
    // An item may lack a title as long as it has a description; with neither, the load fails.
    EXPECT_EQ(feed.Items()[2].Title(), "");
    EXPECT_EQ(feed.Items()[2].Description(), "Third story without a title");
    EXPECT_TRUE(feed.Items()[2].GUID().IsPermaLink());
}

// Adds nothing to its base and exists so that the table can be registered under its own suite
// name.
class RssParseCase : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RssParseCase, EndsAsExpectedAndKeepsWhatWasRead) {
    test::ExpectOutcome(GetParam());
}

const std::string kItem = "<item><title>one</title></item>";
// This and the text input below hold just the fields their element must have. The error rows take
// one away at a time, so a row can fail only for the missing one.
const std::string kImage = "<url>u</url><title>t</title><link>l</link>";
const std::string kTextInput =
    "<title>t</title><description>d</description><name>n</name><link>l</link>";
// Attributes without the tag around them, so that a test can place them in a cloud element of its
// own.
const std::string kCloud = "domain='d' port='80' path='/p' registerProcedure='r' protocol='soap'";

// Takes the text by value, so the shared constants stay whole. Only the first match goes:
// Without(kImage, "<url>u</url>") gives "<title>t</title><link>l</link>". The part must occur
// exactly as written, since otherwise find() returns npos and erase() throws std::out_of_range.
std::string Without(std::string text, const std::string& part) {
    return text.erase(text.find(part), part.size());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RssParseCase,
    ::testing::Values(
        ParseCase{"no_channel", "<rss/>", "ESimpleFeedException", Required("title"), 0, ""},
        ParseCase{"channel_without_title",
                  "<rss><channel><link>L</link><description>D</description>" + kItem +
                      "</channel></rss>",
                  "ESimpleFeedException", Required("title"), 0, ""},
        ParseCase{"channel_without_link",
                  "<rss><channel><title>T</title><description>D</description>" + kItem +
                      "</channel></rss>",
                  "ESimpleFeedException", Required("link"), 0, ""},
        ParseCase{"channel_without_description",
                  "<rss><channel><title>T</title><link>L</link>" + kItem + "</channel></rss>",
                  "ESimpleFeedException", Required("description"), 0, ""},
        ParseCase{"item_without_title_and_description",
                  Rss(kItem + "<item><link>x</link></item>" + kItem), "ESimpleFeedException",
                  Required("item -> title"), 2, "one"},
        ParseCase{"empty_item_title", Rss("<item><title/><link>x</link></item>" + kItem),
                  "EConvertError", "", 1, ""},
        ParseCase{"item_title_with_markup", Rss("<item><title>a<b>b</b></title></item>"),
                  "EXMLSingleTextError", "", 1, ""},
        ParseCase{"enclosure_without_url",
                  Rss("<item><title>one</title><enclosure length='1' type='t'/></item>"),
                  "ESimpleFeedException", Required("enclosure -> url"), 1, "one"},
        ParseCase{"enclosure_without_length",
                  Rss("<item><title>one</title><enclosure url='u' type='t'/></item>"),
                  "ESimpleFeedException", Required("enclosure -> length"), 1, "one"},
        ParseCase{"enclosure_without_type",
                  Rss("<item><title>one</title><enclosure url='u' length='1'/></item>"),
                  "ESimpleFeedException", Required("enclosure -> type"), 1, "one"},
        ParseCase{"enclosure_length_no_number",
                  Rss("<item><title>one</title><enclosure url='u' length='big' type='t'/></item>"),
                  "EConvertError", "", 1, "one"},
        ParseCase{"source_without_url", Rss("<item><title>one</title><source>S</source></item>"),
                  "ESimpleFeedException", Required("source -> url"), 1, "one"},
        ParseCase{"image_without_url",
                  Rss(kItem + "<image>" + Without(kImage, "<url>u</url>") + "</image>"),
                  "ESimpleFeedException", Required("image -> url"), 1, "one"},
        ParseCase{"image_without_title",
                  Rss("<image>" + Without(kImage, "<title>t</title>") + "</image>" + kItem),
                  "ESimpleFeedException", Required("image -> title"), 0, ""},
        ParseCase{"image_without_link",
                  Rss("<image>" + Without(kImage, "<link>l</link>") + "</image>" + kItem),
                  "ESimpleFeedException", Required("image -> link"), 0, ""},
        ParseCase{"image_width_no_number",
                  Rss(kItem + "<image>" + kImage + "<width>wide</width></image>"), "EConvertError",
                  "", 1, "one"},
        ParseCase{
            "text_input_without_title",
            Rss(kItem + "<textInput>" + Without(kTextInput, "<title>t</title>") + "</textInput>"),
            "ESimpleFeedException", Required("textInput -> title"), 1, "one"},
        ParseCase{"text_input_without_description",
                  Rss(kItem + "<textInput>" + Without(kTextInput, "<description>d</description>") +
                      "</textInput>"),
                  "ESimpleFeedException", Required("textInput -> description"), 1, "one"},
        ParseCase{
            "text_input_without_name",
            Rss(kItem + "<textInput>" + Without(kTextInput, "<name>n</name>") + "</textInput>"),
            "ESimpleFeedException", Required("textInput -> name"), 1, "one"},
        ParseCase{
            "text_input_without_link",
            Rss(kItem + "<textInput>" + Without(kTextInput, "<link>l</link>") + "</textInput>"),
            "ESimpleFeedException", Required("textInput -> link"), 1, "one"},
        ParseCase{"cloud_missing_protocol",
                  Rss(kItem + "<cloud domain='d' port='80' path='/p' registerProcedure='r'/>"),
                  "EConvertError", "", 1, "one"},
        ParseCase{"cloud_port_no_number",
                  Rss(kItem +
                      "<cloud domain='d' port='x' path='/p' registerProcedure='r' protocol='p'/>"),
                  "EConvertError", "", 1, "one"},
        ParseCase{"ttl_no_number", Rss(kItem + "<ttl>soon</ttl>" + kItem), "EConvertError", "", 1,
                  "one"},
        ParseCase{"empty_channel_category", Rss(kItem + "<category/>" + kItem), "EConvertError", "",
                  1, "one"},
        ParseCase{"skip_hours_with_markup",
                  Rss(kItem + "<skipHours><hour>1<b/></hour></skipHours>"), "EXMLSingleTextError",
                  "", 1, "one"},
        ParseCase{
            "media_content_before_content",
            Rss("<item><title>one</title><link>l</link><media:content xmlns:media='urn:m' url='x'/>"
                "<description>d</description></item>"),
            "EConvertError", "", 1, "one"},
        ParseCase{"empty_text_valued_channel_elements_are_passed_over",
                  Rss("<copyright/><ttl/><language/><pubDate/>" + kItem), "", "", 1, "one"},
        ParseCase{"error_in_second_item_keeps_the_first",
                  Rss(kItem + "<item><title>two</title><enclosure/></item>" + kItem),
                  "ESimpleFeedException", Required("enclosure -> url"), 2, "one"}),
    test::CaseName);

// With only a ttl in the body the channel is skipped without an error: the title stays at its
// notice and the TTL at 60, although the document gives both. A category alone is enough to have
// it read.
TEST(RssParser, ChannelWithoutItemsOrCategoriesIsNotRead) {
    TSimpleFeed feed;
    ASSERT_EQ(Load(feed, Rss("<ttl>5</ttl>")).error, "");
    EXPECT_EQ(feed.Channel().Required().Title(), "Title Required");
    EXPECT_EQ(feed.Channel().Optional().TTL(), 60);
    // The same feed object is loaded a second time, and now the title "T" supplied by Rss()
    // arrives.
    ASSERT_EQ(Load(feed, Rss("<category>c</category>")).error, "");
    EXPECT_EQ(feed.Channel().Required().Title(), "T");
    EXPECT_EQ(feed.Channel().Optional().Categories().Count(), 1);
}

// The empty element is skipped and does not clear the text, so a later element replaces an earlier
// one only if it has content.
TEST(RssParser, EmptyChannelElementKeepsTheEarlierValue) {
    TSimpleFeed feed;
    ASSERT_EQ(Load(feed, Rss("<copyright>mine</copyright><copyright/>"
                             "<item><title>a</title></item>"))
                  .error,
              "");
    EXPECT_EQ(feed.Channel().Optional().Copyright(), "mine");
}

// The enclosure has no length, which ends the load in the middle of the item. The fields ahead of
// it are stored one by one as they are read, so nothing is rolled back and the incomplete item
// stays in the list.
TEST(RssParser, FailedReadLeavesTheItemWithTheFieldsReadBeforeIt) {
    TSimpleFeed feed;
    const Outcome outcome =
        Load(feed, Rss("<item><title>a</title><link>l</link><description>d</description>"
                       "<author>au</author><comments>c</comments>"
                       "<dc:date xmlns:dc='urn:dc'>2008-05-28T14:12:00Z</dc:date>"
                       "<enclosure url='u' type='t'/><guid>g</guid></item>"));
    EXPECT_EQ(outcome.message, Required("enclosure -> length"));
    ASSERT_EQ(feed.Items().Count(), 1);
    const TRSSItem& item = feed.Items()[0];
    EXPECT_EQ(item.Title(), "a");
    EXPECT_EQ(item.Link(), "l");
    EXPECT_EQ(item.Description(), "d");
    EXPECT_EQ(item.Author().Name(), "au");
    EXPECT_EQ(item.Comments(), "c");
    // The date comes from dc:date, which stands before the enclosure and has therefore been taken
    // over already.
    EXPECT_DOUBLE_EQ(item.PubDate().DateTime(), At(2008, 5, 28, 14, 12));
    // The guid stands behind the enclosure and is never reached, so it does not count as given.
    // The item still has the id it made for itself.
    EXPECT_FALSE(item.GUID().Include());
}

// A content:encoded that follows a description does not replace it, and neither does a content
// that follows content:encoded. Plain content serves when it is the only one. Markup inside CDATA
// is ordinary text to the XML reader and comes through with its tags, while real child elements do
// not keep theirs.
TEST(RssParser, DescriptionComesFromTheLastOfContentEncodedAndDescription) {
    const struct {
        std::string children;
        std::string description;
    } cases[] = {
        {"<description>desc</description><content:encoded>enc</content:encoded>", "desc"},
        {"<content:encoded>enc</content:encoded><content>c</content>", "enc"},
        {"<content>c</content>", "c"},
        {"<description><![CDATA[<p>x</p>]]></description>", "<p>x</p>"},
        {"<description>a<b>b</b></description>", "a"},            // first child node only
        {"<description><p>inner</p>tail</description>", "inner"}, // an element gives its own text
    };
    for (const auto& c : cases) {
        TSimpleFeed feed;
        // The content prefix is declared at the root for all rows, since an undeclared prefix is
        // an error in namespace-aware XML. The title keeps the item valid whatever the description
        // turns out to be.
        const Outcome outcome = Load(
            feed, Rss("<item><title>t</title>" + c.children + "</item>", " xmlns:content='urn:c'"));
        ASSERT_EQ(outcome.error, "") << c.children << ": " << outcome.message;
        EXPECT_EQ(feed.Items()[0].Description(), c.description) << c.children;
    }
}

// When both dates are given, pubDate is used and dc:date is ignored: the second row expects 29
// May, not 28. Text that is no date is not an error, unlike a ttl that is no number. It gives 0.0,
// which also differs from an item with no date at all, as that keeps its creation time.
TEST(RssParser, ItemDateComesFromPubDateOverDcDate) {
    const struct {
        std::string children;
        TDateTime date;
    } cases[] = {
        {"<dc:date>2008-05-28T14:12:00Z</dc:date>", At(2008, 5, 28, 14, 12)},
        {"<pubDate>Thu, 29 May 2008 10:00:00 GMT</pubDate><dc:date>2008-05-28T14:12:00Z</dc:date>",
         At(2008, 5, 29, 10)},
        {"<pubDate>yesterday</pubDate>", 0.0},
    };
    for (const auto& c : cases) {
        TSimpleFeed feed;
        ASSERT_EQ(
            Load(feed, Rss("<item><title>t</title>" + c.children + "</item>", " xmlns:dc='urn:dc'"))
                .error,
            "");
        EXPECT_DOUBLE_EQ(feed.Items()[0].PubDate().DateTime(), c.date) << c.children;
    }
}

// A missing attribute counts as true, but an empty one does not: once the attribute is there, only
// the exact lower-case "true" will do. This default belongs to the reader, since a newly built
// item starts with false.
TEST(RssParser, GuidIsAPermaLinkOnlyWhenMarkedExactlyTrueOrUnmarked) {
    const struct {
        const char* guid;
        bool permaLink;
    } cases[] = {{"<guid>g</guid>", true},
                 {"<guid isPermaLink='true'>g</guid>", true},
                 {"<guid isPermaLink='false'>g</guid>", false},
                 {"<guid isPermaLink='TRUE'>g</guid>", false},
                 {"<guid isPermaLink=''>g</guid>", false}};
    for (const auto& c : cases) {
        TSimpleFeed feed;
        ASSERT_EQ(Load(feed, Rss(std::string("<item><title>t</title>") + c.guid + "</item>")).error,
                  "");
        EXPECT_EQ(feed.Items()[0].GUID().IsPermaLink(), c.permaLink) << c.guid;
        // The mark has no influence on the id text, which is the same in every row.
        EXPECT_EQ(feed.Items()[0].GUID().GUID(), "g");
    }
}

// Codes are compared with their case: "en-us" is in the list, while "en-US" is treated like an
// unknown language. Such a code gives langX, and its text is kept exactly as written so that it is
// not lost. For a known code the text stays empty.
TEST(RssParser, LanguageOutsideTheListIsKeptAsText) {
    const struct {
        const char* code;
        TLanguages language;
        const char* xLang;
    } cases[] = {{"en-us", TLanguages::langEN_US, ""},
                 {"en-US", TLanguages::langX, "en-US"},
                 {"tlh", TLanguages::langX, "tlh"}};
    for (const auto& c : cases) {
        TSimpleFeed feed;
        // The item makes sure the channel, and with it the language, is read.
        ASSERT_EQ(Load(feed, Rss(std::string("<language>") + c.code +
                                 "</language><item><title>t</title></item>"))
                      .error,
                  "");
        EXPECT_EQ(feed.Channel().Optional().Language(), c.language) << c.code;
        EXPECT_EQ(feed.Channel().Optional().XLang(), c.xLang);
    }
}

// A cloud with no attributes is treated as absent and raises nothing. Once some are given, the
// rest become necessary: the table row without a protocol ends in EConvertError.
TEST(RssParser, CloudWithoutAttributesIsNotIncluded) {
    TSimpleFeed feed;
    ASSERT_EQ(Load(feed, Rss("<cloud/>" + kItem)).error, "");
    EXPECT_FALSE(feed.Channel().Optional().Cloud().Include());
    // Loaded into the same feed, so the flag is seen to change from false to true.
    ASSERT_EQ(Load(feed, Rss("<cloud " + kCloud + "/>" + kItem)).error, "");
    EXPECT_TRUE(feed.Channel().Optional().Cloud().Include());
    EXPECT_EQ(feed.Channel().Optional().Cloud().Protocol(), "soap");
}

// Prefixes are treated differently at the two levels. In the channel, dc:title is not taken for
// the title, and "T" from Rss() remains. Inside an item the prefix is ignored, so dc:title and
// x:category count as title and category.
TEST(RssParser, PrefixedChildrenAreFoundByTheirLocalName) {
    TSimpleFeed feed;
    ASSERT_EQ(Load(feed, Rss("<dc:title>not a channel field</dc:title>"
                             "<item><dc:title>dc</dc:title><title>plain</title>"
                             "<x:category>c1</x:category><category domain='d'>c2</category></item>",
                             " xmlns:dc='urn:dc' xmlns:x='urn:x'"))
                  .error,
              "");
    EXPECT_EQ(feed.Channel().Required().Title(), "T");
    // Both titles match by local name and the first in the document is used, so the plain one
    // after it has no effect.
    EXPECT_EQ(feed.Items()[0].Title(), "dc");
    // Categories are collected rather than chosen from, so both appear, in document order.
    ASSERT_EQ(feed.Items()[0].Categories().Count(), 2);
    EXPECT_EQ(feed.Items()[0].Categories()[0].Title(), "c1");
    EXPECT_EQ(feed.Items()[0].Categories()[1].Domain(), "d");
}

} // namespace
} // namespace lumivane
