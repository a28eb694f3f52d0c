#include "FeedTestSupport.h"

#include <gtest/gtest.h>

namespace lumivane {
namespace {

// Feeds shaped like those that common publishing tools write, with the
// extensions they add; what a clock showing the first title gets from each.
struct ShapeCase {
    const char* fixture;
    TXMLType type;
    std::string error;
    int items;
    std::string firstTitle;
};

void PrintTo(const ShapeCase& c, std::ostream* out) {
    *out << c.fixture;
}

class FeedShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(FeedShape, GivesTheFirstTitle) {
    const ShapeCase& c = GetParam();
    TSimpleFeed feed;
    const test::Outcome outcome = test::Load(feed, test::ReadFixture(c.fixture));
    EXPECT_EQ(outcome.error, c.error) << outcome.message;
    ASSERT_EQ(feed.Items().Count(), c.items);
    if (c.items > 0) {
        EXPECT_EQ(feed.XMLType(), c.type);
        EXPECT_EQ(feed.Items()[0].Title(), c.firstTitle);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, FeedShape,
    ::testing::Values(
        ShapeCase{"shape_wordpress.xml", TXMLType::xtRSS, "", 2,
                  "Fr\xC3\xBChling \xE2\x80\x93 endlich!"},
        ShapeCase{"shape_video_atom.xml", TXMLType::xtAtom, "", 2, "Neues Video: Uhren & Zeit"},
        ShapeCase{"shape_podcast_rss.xml", TXMLType::xtRSS, "", 1, "Folge 42: Schaltsekunden"},
        ShapeCase{"shape_slashdot_rdf.xml", TXMLType::xtRDF, "", 1,
                  "Atomic Clock Drifts by Nothing at All"},
        // HTML entities are not XML: without their DTD such a feed is not well-formed ...
        ShapeCase{"shape_html_entity.xml", TXMLType::xtRSS, "EDOMParseError", 0, ""},
        // ... and with a DTD that is never loaded the entity stays unexpanded.
        ShapeCase{"shape_rss091_dtd.xml", TXMLType::xtRSS, "EXMLSingleTextError", 2, "Plain title"},
        ShapeCase{"atom10.xml", TXMLType::xtAtom, "", 2, "Newest post"}));

TEST(FeedShapes, WordPressFieldsLandWhereTheyBelong) {
    TSimpleFeed feed;
    ASSERT_EQ(test::Load(feed, test::ReadFixture("shape_wordpress.xml")).error, "");
    EXPECT_EQ(feed.Channel().Required().Link(), "https://blog.example.de");
    EXPECT_EQ(feed.Channel().Optional().Language(), TLanguages::langX);
    EXPECT_EQ(feed.Channel().Optional().XLang(), "de-DE");
    const TRSSItem& first = feed.Items()[0];
    EXPECT_EQ(first.Description(), "Die Tage werden l\xC3\xA4nger &#8230;");
    ASSERT_EQ(first.Categories().Count(), 2);
    EXPECT_EQ(first.Categories()[1].Title(), "Wetter");
    EXPECT_EQ(first.Author().Name(), "");
}

} // namespace
} // namespace lumivane
