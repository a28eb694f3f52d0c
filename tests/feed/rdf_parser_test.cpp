/*
 * Checks feeds with an rdf:RDF root, where the items are children of the root and stand beside the
 * channel instead of inside it. Rdf() wraps a body in such a root, Load() parses it, and the tests
 * read the model or compare the way the load ended. Several tests pin down where this format is
 * read differently from RSS: content, guid marks, empty elements and a missing channel.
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

// Without a second argument no default namespace is declared, and unprefixed elements such as item
// lie in no namespace at all. The lookup of dc:date depends on that.
std::string Rdf(const std::string& body, const std::string& defaultNamespace = "") {
    return "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#' "
           "xmlns:dc='http://purl.org/dc/elements/1.1/'" +
           (defaultNamespace.empty() ? "" : " xmlns='" + defaultNamespace + "'") + ">" + body +
           "</rdf:RDF>";
}

const std::string kChannel =
    "<channel><title>C</title><link>L</link><description>D</description></channel>";

TEST(RdfParser, ReadsAnRss10Feed) {
    TSimpleFeed feed;
    const Outcome outcome = Load(feed, test::ReadFixture("rdf_full.xml"));
    ASSERT_EQ(outcome.error, "") << outcome.message;
    EXPECT_EQ(feed.XMLType(), TXMLType::xtRDF);
    EXPECT_EQ(feed.Channel().Required().Title(), "Kestrova RDF");
    EXPECT_EQ(feed.Channel().Required().Link(), "https://news.example.org/");
    EXPECT_EQ(feed.Channel().Required().Desc(), "News as RSS 1.0");
    EXPECT_EQ(feed.Channel().AboutURL(), "");
    EXPECT_TRUE(feed.Channel().Optional().Image().Include());
    EXPECT_EQ(feed.Channel().Optional().Image().Required().Title(), "Logo");
    EXPECT_FALSE(feed.Channel().Optional().TextInput().Include()); // "textinput" is not read
    ASSERT_EQ(feed.Items().Count(), 3);
    EXPECT_EQ(feed.Items()[0].Title(), "RDF first");
    EXPECT_EQ(feed.Items()[0].Description(), "First RDF story");
    EXPECT_EQ(feed.Items()[2].Title(), "RDF third");
    // dc:date lies outside the items' namespace, so the lookup misses it.
    EXPECT_NEAR(feed.Items()[0].PubDate().DateTime(), CurrentDateTime(), 1.0 / 86400);
}

TEST(RdfParser, ItemsInNoNamespaceGetTheirDcDate) {
    TSimpleFeed feed;
    ASSERT_EQ(
        Load(feed, Rdf("<item><title>t</title><dc:date>2008-05-28T14:12:00Z</dc:date></item>"))
            .error,
        "");
    // The same element is found this time, because the item itself lies in no namespace.
    EXPECT_DOUBLE_EQ(feed.Items()[0].PubDate().DateTime(), At(2008, 5, 28, 14, 12, 0));
}

TEST(RdfParser, ReadsItemsAndChannelWhereverTheyStand) {
    TSimpleFeed feed;
    // Fields directly under the root are read as channel fields too. The root title therefore
    // replaces "C" from the channel element, while the link "L", given only once, stays.
    ASSERT_EQ(Load(feed, Rdf("<item><title>before</title></item>" + kChannel +
                             "<item><title>after</title></item><title>root title</title>"))
                  .error,
              "");
    ASSERT_EQ(feed.Items().Count(), 2);
    EXPECT_EQ(feed.Items()[0].Title(), "before");
    EXPECT_EQ(feed.Channel().Required().Title(), "root title"); // the later one wins
    EXPECT_EQ(feed.Channel().Required().Link(), "L");
}

// Encoded content is not used as a description here, and a guid without isPermaLink is not a
// permanent link; RSS decides both the other way. The second item has no title, which is allowed
// because it has a description.
TEST(RdfParser, DiffersFromRssInContentAndGuid) {
    TSimpleFeed feed;
    ASSERT_EQ(Load(feed, Rdf("<item><title>t</title><content:encoded xmlns:content='urn:c'>enc"
                             "</content:encoded><guid>g</guid></item>"
                             "<item><description><![CDATA[<p>x</p>]]></description>"
                             "<guid isPermaLink='true'>h</guid></item>"))
                  .error,
              "");
    EXPECT_EQ(feed.Items()[0].Description(), "");
    EXPECT_TRUE(feed.Items()[0].GUID().Include());
    EXPECT_FALSE(feed.Items()[0].GUID().IsPermaLink());
    EXPECT_EQ(feed.Items()[1].Description(), "<p>x</p>");
    EXPECT_TRUE(feed.Items()[1].GUID().IsPermaLink());
}

// A missing channel is no error in this format, whereas an RSS document without one fails for its
// missing title.
TEST(RdfParser, FeedWithoutChannelKeepsTheChannelDefaults) {
    TSimpleFeed feed;
    ASSERT_EQ(Load(feed, Rdf("<item><title>t</title></item>")).error, "");
    EXPECT_EQ(feed.Channel().Required().Title(), "Title Required");
    EXPECT_EQ(feed.Items().Count(), 1);
}

class RdfParseCase : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RdfParseCase, EndsAsExpectedAndKeepsWhatWasRead) {
    test::ExpectOutcome(GetParam());
}

// Unnamed namespaces give each test file its own constant of this name.
const std::string kItem = "<item><title>one</title></item>";

// Items are counted as soon as they are begun: "item_without_title_and_description" fails and
// still leaves one item, with an empty title. At root level the position of the fault matters, so
// "text_input_without_name" keeps none, since the item follows it, while "image_without_link"
// keeps the one before. An empty language ends the load here, though RSS passes over it. The last
// row shows that a channel element may lack all its required fields.
INSTANTIATE_TEST_SUITE_P(
    Cases, RdfParseCase,
    ::testing::Values(
        ParseCase{"empty_language_at_root", Rdf(kItem + "<language/>" + kItem), "EConvertError", "",
                  1, "one"},
        ParseCase{"empty_title_in_channel", Rdf(kItem + "<channel><title/></channel>" + kItem),
                  "EConvertError", "", 1, "one"},
        ParseCase{"empty_pub_date_at_root", Rdf("<pubDate/>" + kItem), "EConvertError", "", 0, ""},
        ParseCase{"item_without_title_and_description", Rdf("<item><link>l</link></item>"),
                  "ESimpleFeedException", Required("item -> title"), 1, ""},
        ParseCase{"description_with_markup",
                  Rdf("<item><title>one</title><description>a <b>b</b></description></item>"),
                  "EXMLSingleTextError", "", 1, "one"},
        ParseCase{"enclosure_without_type",
                  Rdf("<item><title>one</title><enclosure url='u' length='1'/></item>"),
                  "ESimpleFeedException", Required("enclosure -> type"), 1, "one"},
        ParseCase{"image_without_link", Rdf(kItem + "<image><url>u</url><title>t</title></image>"),
                  "ESimpleFeedException", Required("image -> link"), 1, "one"},
        ParseCase{"text_input_without_name",
                  Rdf("<textInput><title>t</title><description>d</description><link>l</link>"
                      "</textInput>" +
                      kItem),
                  "ESimpleFeedException", Required("textInput -> name"), 0, ""},
        ParseCase{"channel_without_required_fields", Rdf("<channel/>" + kItem), "", "", 1, "one"}),
    test::CaseName);

} // namespace
} // namespace lumivane
