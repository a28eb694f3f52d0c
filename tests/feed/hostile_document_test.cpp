#include "FeedTestSupport.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace lumivane {
namespace {

using test::Load;
using test::Outcome;

// Every text the model holds after a load.
std::string ModelTexts(const TSimpleFeed& feed) {
    std::string texts = feed.Channel().Required().Title() + feed.Channel().Required().Desc();
    for (int i = 0; i < feed.Items().Count(); ++i)
        texts += feed.Items()[i].Title() + feed.Items()[i].Description();
    return texts;
}

TEST(HostileDocument, ExpandingEntitiesFailWithTheParseError) {
    for (const char* fixture : {"billion_laughs.xml", "billion_laughs_attribute.xml",
                                "entity_quadratic.xml", "entity_quadratic_attribute.xml"}) {
        TSimpleFeed feed;
        const Outcome outcome = Load(feed, test::ReadFixture(fixture));
        EXPECT_EQ(outcome.error, "EDOMParseError") << fixture;
        EXPECT_TRUE(feed.XMLFile().IsEmpty());
    }
}

// Shapes that would keep libxml2 busy for minutes or fill the memory are refused before they
// cost that, each with its reason.
TEST(HostileDocument, CostlyShapesAreRefusedWithTheirReason) {
    const std::pair<const char*, const char*> cases[] = {
        {"hostile_crowded_start_tag.xml", "line 4: a start tag with more than 256 attributes"},
        {"hostile_crowded_start_tag_utf16.xml",
         "line 4: a start tag with more than 256 attributes"},
        {"hostile_entity_start_tag.xml",
         "line 3: entity \"t\" holds a start tag with more than 256 attributes"},
        {"hostile_namespaces_in_scope.xml",
         "line 4: more than 256 namespace declarations in scope"},
        {"hostile_attribute_declarations.xml",
         "line 3: more than 256 attribute declarations in the document type"},
        {"hostile_declarations.xml", "line 1027: more than 1024 declarations in the document type"},
        {"hostile_node_flood.xml",
         "line 7: more than 100000 nodes: far more markup than a feed of this size holds"},
    };
    for (const auto& [fixture, message] : cases) {
        SCOPED_TRACE(fixture);
        TSimpleFeed feed;
        const Outcome outcome = Load(feed, test::ReadFixture(fixture));
        EXPECT_EQ(outcome.error, "EDOMParseError");
        EXPECT_EQ(outcome.message, message);
        EXPECT_TRUE(feed.XMLFile().IsEmpty());
    }
}

TEST(Entities, InternalEntitiesAreExpanded) {
    TSimpleFeed feed;
    const Outcome outcome = Load(feed, test::ReadFixture("entity_internal.xml"));
    ASSERT_EQ(outcome.error, "") << outcome.message;
    EXPECT_EQ(feed.Channel().Required().Title(), "Company news");
    EXPECT_EQ(feed.Channel().Required().Link(), "https://news.example.com/");
    EXPECT_EQ(feed.Channel().Required().Desc(), "What Company & Sons did today");
    ASSERT_EQ(feed.Items().Count(), 1);
    EXPECT_EQ(feed.Items()[0].Title(), "Company\xC2\xA0opens a new office");
    EXPECT_EQ(feed.Items()[0].Enclosure().URL(), "https://news.example.com/office.mp3");
}

// Entities that stand for text are inserted whole; nested ones and neighbouring text keep their
// places.
TEST(Entities, TextEntitiesAmongTextKeepTheirPlaces) {
    TSimpleFeed feed;
    const Outcome outcome = Load(feed, test::ReadFixture("entity_text_refs.xml"));
    ASSERT_EQ(outcome.error, "") << outcome.message;
    ASSERT_EQ(feed.Items().Count(), 1);
    EXPECT_EQ(feed.Items()[0].Title(), "vw");
    std::string expected;
    for (int i = 0; i < 1000; ++i)
        expected += "vwx";
    EXPECT_EQ(feed.Items()[0].Description(), expected);
}

TEST(Entities, ExternalEntitiesStayUnread) {
    TSimpleFeed feed;
    const Outcome outcome = Load(feed, test::ReadFixture("entity_external.xml"));
    EXPECT_EQ(outcome.error, "EConvertError") << outcome.message;
    ASSERT_EQ(feed.Items().Count(), 1);
    EXPECT_EQ(feed.Items()[0].Title(), "");
}

TEST(HostileDocument, ExternalEntitiesAndDtdsAreNeverRead) {
    const std::string secretPath =
        (std::filesystem::temp_directory_path() / ("lumivane-secret-" + std::to_string(getpid())))
            .string();
    {
        std::FILE* file = std::fopen(secretPath.c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fputs("TOP-SECRET", file);
        std::fclose(file);
    }
    const std::string dtdPath = secretPath + ".dtd";
    {
        std::FILE* file = std::fopen(dtdPath.c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fputs("<!ENTITY fromdtd \"TOP-SECRET\">", file);
        std::fclose(file);
    }
    const std::string documents[] = {
        "<!DOCTYPE rss [<!ENTITY xxe SYSTEM \"file://" + secretPath + "\">]>" +
            test::Rss("<item><title>&xxe;</title></item>"),
        "<!DOCTYPE rss [<!ENTITY xxe SYSTEM \"" + secretPath + "\">]>" +
            test::Rss("<item><title>x</title><description>&xxe;</description></item>"),
        "<!DOCTYPE rss SYSTEM \"file://" + dtdPath + "\">" +
            test::Rss("<item><title>&fromdtd;</title></item>"),
        "<!DOCTYPE rss [<!ENTITY % p SYSTEM \"file://" + dtdPath + "\"> %p;]>" +
            test::Rss("<item><title>&fromdtd;</title></item>"),
    };
    for (const std::string& document : documents) {
        TSimpleFeed feed;
        Load(feed, document);
        EXPECT_EQ(ModelTexts(feed).find("TOP-SECRET"), std::string::npos) << document;
    }
    std::remove(secretPath.c_str());
    std::remove(dtdPath.c_str());
}

TEST(HostileDocument, DeepNestingFailsWithTheParseError) {
    std::string deep = "<rss>";
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";
    TSimpleFeed feed;
    EXPECT_EQ(Load(feed, deep).error, "EDOMParseError");
}

TEST(HostileDocument, BrokenBytesNeverCrash) {
    const std::string valid = test::ReadFixture("rss2_full.xml");
    ASSERT_FALSE(valid.empty());
    // Every cut of a real feed either loads or raises one of the feed's errors.
    for (std::size_t length = 0; length < valid.size(); length += 97) {
        TSimpleFeed feed;
        const Outcome outcome = Load(feed, std::string_view(valid).substr(0, length));
        EXPECT_NE(outcome.error, "other") << outcome.message;
    }
    TSimpleFeed feed;
    EXPECT_EQ(Load(feed, std::string("<rss>\0</rss>", 12)).error, "EDOMParseError");
}

struct EncodingCase {
    const char* fixture;
    const char* title; // UTF-8
};

class EncodingTest : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(EncodingTest, DeclaredEncodingReachesTheModelAsUtf8) {
    TSimpleFeed feed;
    const Outcome outcome = Load(feed, test::ReadFixture(GetParam().fixture));
    ASSERT_EQ(outcome.error, "") << outcome.message;
    ASSERT_EQ(feed.Items().Count(), 1);
    EXPECT_EQ(feed.Items()[0].Title(), GetParam().title);
    EXPECT_EQ(feed.Channel().Required().Title(), "Zeitung f\xC3\xBCr K\xC3\xB6ln");
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, EncodingTest,
    ::testing::Values(EncodingCase{"encoding_utf8.xml",
                                   "Stra\xC3\x9F"
                                   "e \xE2\x80\x93 5 \xE2\x82\xAC f\xC3\xBCr \xC3\x96l"},
                      EncodingCase{"encoding_utf16le_bom.xml",
                                   "Stra\xC3\x9F"
                                   "e \xE2\x80\x93 5 \xE2\x82\xAC f\xC3\xBCr \xC3\x96l"},
                      EncodingCase{"encoding_utf16be_bom.xml",
                                   "Stra\xC3\x9F"
                                   "e \xE2\x80\x93 5 \xE2\x82\xAC f\xC3\xBCr \xC3\x96l"},
                      EncodingCase{"encoding_windows1252.xml",
                                   "Stra\xC3\x9F"
                                   "e \xE2\x80\x93 5 \xE2\x82\xAC f\xC3\xBCr \xC3\x96l"},
                      EncodingCase{"encoding_iso8859_1.xml", "Stra\xC3\x9F"
                                                             "e f\xC3\xBCr \xC3\x96l"}));

TEST(Encoding, UndeclaredEightBitTextIsNotWellFormed) {
    TSimpleFeed feed;
    EXPECT_EQ(Load(feed, test::ReadFixture("encoding_undeclared_latin1.xml")).error,
              "EDOMParseError");
}

} // namespace
} // namespace lumivane
