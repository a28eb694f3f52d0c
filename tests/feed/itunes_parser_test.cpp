/*
 * Loads podcast documents into a TSimpleFeed and checks what the channel and its items then hold.
 * The documents come from a fixture or from Podcast(), which puts a body under a root that makes
 * the feed count as a podcast. Load() hands back an Outcome whose error is empty after a clean
 * read and otherwise names the exception class. Single tests read values from the model, while the
 * table at the end checks how a load ends and which items are still there afterwards.
 */
#include "FeedTestSupport.h"

#include <gtest/gtest.h>

namespace lumivane {
namespace {

using test::Load;
using test::Outcome;
using test::ParseCase;

// The leading blank separates these attributes from whatever stands before them in the root tag.
const char* const kPodcastRoot =
    " itunes='1' xmlns:itunes='http://www.itunes.com/dtds/podcast-1.0.dtd'";

std::string Podcast(const std::string& body) {
    return test::Rss(body, kPodcastRoot);
}

TEST(PodcastParser, ReadsThePodcastElements) {
    TSimpleFeed feed;
    const Outcome outcome = Load(feed, test::ReadFixture("podcast.xml"));
    ASSERT_EQ(outcome.error, "") << outcome.message;
    EXPECT_EQ(feed.XMLType(), TXMLType::xtiTunes);
    const TiTunesChannelExtra& channel = feed.Channel().iTunes();
    EXPECT_TRUE(channel.Block()); // any text, even "no"
    EXPECT_TRUE(channel.Explict());
    // The count is asserted, not just expected, because the next line indexes the list and a bad
    // index throws.
    ASSERT_EQ(channel.KeyWords().Count(), 3);
    // Keyword text is split at each blank, so two blanks in a row leave an empty word between
    // their neighbours.
    EXPECT_EQ(channel.KeyWords()[1].Value(), "");
    EXPECT_EQ(channel.Owner().Name(), "Anna");
    EXPECT_EQ(channel.Owner().EmailAddress(), "anna@example.org");
    EXPECT_EQ(channel.Subtitle(), "Time talk");
    EXPECT_EQ(channel.Summary(), "All about clocks");
    EXPECT_EQ(channel.Image(), "https://cast.example.org/cover.jpg");
    EXPECT_EQ(channel.Category().Category(), "Technology");
    EXPECT_EQ(channel.Category().SubCategory(), "Technology");
    EXPECT_EQ(channel.Author(), "");

    ASSERT_EQ(feed.Items().Count(), 2);
    const TiTunesItemExtra& first = feed.Items()[0].iTunes();
    EXPECT_EQ(feed.Items()[0].Title(), "Episode 1");
    EXPECT_EQ(feed.Items()[0].Description(), "First episode");
    EXPECT_EQ(first.Author(), "Anna"); // the first of two
    EXPECT_TRUE(first.Block());
    EXPECT_FALSE(first.Explict()); // "Yes" is not "yes"
    ASSERT_EQ(first.KeyWords().Count(), 2);
    EXPECT_EQ(first.KeyWords()[1].Value(), "snooze");
    EXPECT_EQ(first.Subtitle(), "The first one");
    EXPECT_EQ(first.Summary(), "Episode summary");
    // Hours and minutes are written without padding, seconds with two digits, so a zero duration
    // reads like this.
    EXPECT_EQ(first.Duration().Duration(), "0:0:00");
    EXPECT_FALSE(feed.Items()[1].iTunes().Block());
}

TEST(PodcastParser, WithoutPodcastElementsReadsLikeRss) {
    TSimpleFeed rss;
    TSimpleFeed podcast;
    // The item is needed: a channel with neither item nor category is not read, and both TTLs
    // would then agree merely because both are the default.
    const std::string body = "<ttl>5</ttl><item><title>a</title><link>l</link></item>";
    ASSERT_EQ(Load(rss, test::Rss(body)).error, "");
    ASSERT_EQ(Load(podcast, Podcast(body)).error, "");
    EXPECT_EQ(podcast.XMLType(), TXMLType::xtiTunes);
    EXPECT_EQ(podcast.Channel().Optional().TTL(), rss.Channel().Optional().TTL());
    EXPECT_EQ(podcast.Items()[0].Link(), rss.Items()[0].Link());
    EXPECT_FALSE(podcast.Channel().iTunes().Block());
    EXPECT_FALSE(podcast.Items()[0].iTunes().Block());
}

// An empty element is no error here and simply reads as false, unlike an empty keywords element,
// which ends the load.
TEST(PodcastParser, ExplicitIsTrueOnlyForExactlyYes) {
    const struct {
        const char* element;
        bool explicitFlag;
    } cases[] = {{"<itunes:explicit>yes</itunes:explicit>", true},
                 {"<itunes:explicit>Yes</itunes:explicit>", false},
                 {"<itunes:explicit>no</itunes:explicit>", false},
                 {"<itunes:explicit/>", false}};
    for (const auto& c : cases) {
        TSimpleFeed feed;
        // The element stands once in the channel and once in the item, so a single load checks
        // both places. The conversion to std::string lets + join the texts, as two char pointers
        // cannot be added.
        ASSERT_EQ(Load(feed, Podcast(std::string(c.element) + "<item><title>t</title>" + c.element +
                                     "</item>"))
                      .error,
                  "")
            << c.element;
        EXPECT_EQ(feed.Channel().iTunes().Explict(), c.explicitFlag) << c.element;
        EXPECT_EQ(feed.Items()[0].iTunes().Explict(), c.explicitFlag) << c.element;
    }
}

TEST(PodcastParser, SummaryKeepsFourThousandCharacters) {
    TSimpleFeed feed;
    // Each character is one byte, so size() below counts characters: 5000 go in and 4000 remain.
    const std::string summary(5000, 's');
    ASSERT_EQ(Load(feed, Podcast("<item><title>t</title><itunes:summary>" + summary +
                                 "</itunes:summary></item>"))
                  .error,
              "");
    EXPECT_EQ(feed.Items()[0].iTunes().Summary().size(), 4000u);
}

// The prefix is bound to the very namespace of the podcast root, yet the subtitle stays empty:
// elements are matched by the written prefix "itunes". The unmatched element is passed over
// without an error.
TEST(PodcastParser, OtherPrefixForTheSameNamespaceIsNotRecognised) {
    TSimpleFeed feed;
    ASSERT_EQ(
        Load(feed, Podcast("<it:subtitle xmlns:it='http://www.itunes.com/dtds/podcast-1.0.dtd'>"
                           "x</it:subtitle><item><title>t</title></item>"))
            .error,
        "");
    EXPECT_EQ(feed.Channel().iTunes().Subtitle(), "");
}

// The name is stored before the missing e-mail address raises the error, so it survives. The item
// stands ahead of the owner and has been read by then.
TEST(PodcastParser, OwnerWithoutEmailKeepsTheName) {
    TSimpleFeed feed;
    const Outcome outcome =
        Load(feed, Podcast("<item><title>t</title></item>"
                           "<itunes:owner><itunes:name>Anna</itunes:name></itunes:owner>"));
    EXPECT_EQ(outcome.error, "EConvertError");
    EXPECT_EQ(feed.Channel().iTunes().Owner().Name(), "Anna");
    EXPECT_EQ(feed.Items().Count(), 1);
}

class PodcastParseCase : public ::testing::TestWithParam<ParseCase> {};

TEST_P(PodcastParseCase, EndsAsExpectedAndKeepsWhatWasRead) {
    test::ExpectOutcome(GetParam());
}

const std::string kItem = "<item><title>one</title></item>";

// Where the faulty element stands decides the expected item count. In "empty_managing_editor" one
// item comes before it and one after, and the count of 1 shows that reading stops at the error and
// keeps what it had. In "empty_category_before_items" nothing precedes the fault, so no item
// exists. The last row is the counterpart: an empty block element ends without an error.
INSTANTIATE_TEST_SUITE_P(
    Cases, PodcastParseCase,
    ::testing::Values(
        ParseCase{"empty_managing_editor", Podcast(kItem + "<managingEditor/>" + kItem),
                  "EConvertError", "", 1, "one"},
        ParseCase{"empty_category_before_items",
                  Podcast("<itunes:category text='Technology'/>" + kItem), "EConvertError", "", 0,
                  ""},
        ParseCase{"nested_category",
                  Podcast(kItem + "<itunes:category>Tech<itunes:category>Sub</itunes:category>"
                                  "</itunes:category>"),
                  "EXMLSingleTextError", "", 1, "one"},
        ParseCase{"empty_keywords", Podcast(kItem + "<itunes:keywords/>"), "EConvertError", "", 1,
                  "one"},
        ParseCase{"empty_item_author", Podcast("<item><title>one</title><itunes:author/></item>"),
                  "EConvertError", "", 1, "one"},
        ParseCase{"explicit_with_markup",
                  Podcast(kItem + "<itunes:explicit>y<b/></itunes:explicit>"),
                  "EXMLSingleTextError", "", 1, "one"},
        ParseCase{"owner_without_name",
                  Podcast(kItem + "<itunes:owner><itunes:email>e</itunes:email></itunes:owner>"),
                  "EConvertError", "", 1, "one"},
        ParseCase{"image_with_attribute_only", Podcast(kItem + "<itunes:image href='x'/>"),
                  "EConvertError", "", 1, "one"},
        ParseCase{"empty_block_is_fine", Podcast("<itunes:block/>" + kItem), "", "", 1, "one"}),
    test::CaseName);

} // namespace
} // namespace lumivane
