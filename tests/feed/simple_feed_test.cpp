/*
 * Loads small feed documents into TSimpleFeed and checks the kind, version, items and channel
 * texts left behind, after success and after several sorts of failure. Load and Run hand back an
 * Outcome whose error names the exception class, or is empty on success, so a test can go on to
 * inspect the feed after a failed load. The fixture tests start from a model that already holds
 * two items, which shows whether a load kept, replaced or emptied it. Together they pin an order:
 * parse the document, renew the model, detect the kind, take the version, read the entries, call
 * the parse handler.
 */
#include "FeedTestSupport.h"
#include "feed/IdHTTP.h"

#include <gtest/gtest.h>

namespace lumivane {
namespace {

using test::Load;
using test::Outcome;

// An empty error marks a document that must load. For the others type is not compared, because a
// refused document must leave the kind set beforehand untouched.
struct DetectionCase {
    std::string xml;
    TXMLType type; // when the load succeeds
    std::string error;
};

TEST(FeedDetection, RootElementNamesTheKind) {
    const std::string channel =
        "<channel><title>T</title><link>L</link><description>D</description>"
        "<item><title>first</title></item></channel>";
    // Case is ignored, but the qualified name counts as a whole: rdf:RDF is accepted, while a bare
    // RDF and a prefixed a:rss are refused. An attribute named itunes makes the iTunes kind; the
    // namespace declaration xmlns:itunes does not. For feed the namespace plays no part.
    const DetectionCase cases[] = {
        {"<rss>" + channel + "</rss>", TXMLType::xtRSS, ""},
        {"<RSS>" + channel + "</RSS>", TXMLType::xtRSS, ""},
        {"<Rss>" + channel + "</Rss>", TXMLType::xtRSS, ""},
        {"<rss itunes=''>" + channel + "</rss>", TXMLType::xtiTunes, ""},
        {"<rss xmlns:itunes='http://www.itunes.com/dtds/podcast-1.0.dtd'>" + channel + "</rss>",
         TXMLType::xtRSS, ""},
        {"<rdf:RDF xmlns:rdf='urn:rdf'><item><title>first</title></item></rdf:RDF>",
         TXMLType::xtRDF, ""},
        {"<RDF:rdf xmlns:RDF='urn:rdf'><item><title>first</title></item></RDF:rdf>",
         TXMLType::xtRDF, ""},
        {"<feed><entry><title>first</title></entry></feed>", TXMLType::xtAtom, ""},
        {"<feed xmlns='http://www.w3.org/2005/Atom'><entry><title>first</title></entry></feed>",
         TXMLType::xtAtom, ""},
        {"<FEED xmlns='urn:any'><entry><title>first</title></entry></FEED>", TXMLType::xtAtom, ""},
        {"<RDF><item><title>first</title></item></RDF>", TXMLType::xtRSS, "unkown format: RDF"},
        {"<html><body/></html>", TXMLType::xtRSS, "unkown format: html"},
        {"<a:rss xmlns:a='urn:a'/>", TXMLType::xtRSS, "unkown format: a:rss"},
    };
    for (const DetectionCase& c : cases) {
        TSimpleFeed feed;
        feed.SetXMLType(TXMLType::xtAtom); // proves whether detection set it
        const Outcome outcome = Load(feed, c.xml);
        if (c.error.empty()) {
            EXPECT_EQ(outcome.error, "") << c.xml << ": " << outcome.message;
            EXPECT_EQ(feed.XMLType(), c.type) << c.xml;
            // Fatal on purpose, since the next line indexes the first item.
            ASSERT_EQ(feed.Items().Count(), 1) << c.xml;
            EXPECT_EQ(feed.Items()[0].Title(), "first");
        } else {
            EXPECT_EQ(outcome.error, "ESimpleFeedException") << c.xml;
            EXPECT_EQ(outcome.message, c.error);
            EXPECT_EQ(feed.XMLType(), TXMLType::xtAtom) << c.xml;
        }
    }
}

TEST(FeedComponent, StartsWithItsDefaultsAndCallsOnCreate) {
    int created = 0;
    // The handler runs inside the constructor and already sees version 2.0, so the defaults have
    // to be in place before it is called.
    TSimpleFeed feed([&](TSimpleFeed& sender) {
        ++created;
        EXPECT_EQ(sender.Version(), "2.0");
    });
    EXPECT_EQ(created, 1);
    EXPECT_EQ(feed.Version(), "2.0");
    EXPECT_EQ(feed.XMLType(), TXMLType::xtRSS);
    EXPECT_EQ(feed.SimpleFeedVersion(), "ver 0.4 (Lumivane) Release 1");
    EXPECT_EQ(feed.IndyHTTP(), nullptr);
    EXPECT_EQ(feed.Items().Count(), 0);
    EXPECT_TRUE(feed.XMLFile().IsEmpty());
    EXPECT_EQ(feed.Channel().Required().Title(), "Title Required");
}

TEST(FeedComponent, VersionComesFromTheRootWhenItCarriesOne) {
    TSimpleFeed feed;
    Load(feed, test::Rss("<item><title>a</title></item>", " version='0.91'"));
    EXPECT_EQ(feed.Version(), "0.91");
    // This root has no version attribute, so the 0.91 of the previous load stays although the
    // model itself is replaced.
    Load(feed, "<rss><channel><title>T</title><link>L</link><description>D</description>"
               "<item><title>a</title></item></channel></rss>");
    EXPECT_EQ(feed.Version(), "0.91");
    Load(feed, "<html version='5'/>");
    EXPECT_EQ(feed.Version(), "0.91"); // the format error comes first
    // An attribute that is present but empty still counts as one and overwrites 0.91 with the
    // empty text.
    Load(feed, "<feed version=''/>");
    EXPECT_EQ(feed.Version(), "");
}

// A feed component that has already read one feed with two items.
class FeedOutcomeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(Load(feed, test::Rss("<item><title>old 1</title></item>"
                                       "<item><title>old 2</title></item>"))
                      .error,
                  "");
        // Attached only after the first load, so parsed counts nothing but the loads made by the
        // test itself.
        feed.SetOnParseXML([this](TSimpleFeed&) { ++parsed; });
    }
    TSimpleFeed feed;
    int parsed = 0;
};

TEST_F(FeedOutcomeTest, SuccessReplacesTheModel) {
    ASSERT_EQ(Load(feed, test::ReadFixture("atom03.xml")).error, "");
    EXPECT_EQ(feed.XMLType(), TXMLType::xtAtom);
    EXPECT_EQ(feed.Version(), "0.3");
    ASSERT_EQ(feed.Items().Count(), 2);
    EXPECT_EQ(feed.Items()[0].Title(), "Atom first");
    EXPECT_FALSE(feed.XMLFile().IsEmpty());
    EXPECT_EQ(parsed, 1);
}

TEST_F(FeedOutcomeTest, UnloadableDocumentKeepsThePreviousModel) {
    // Empty input, plain text and an unclosed element all fail in the XML parser. The model is not
    // touched at that stage, so the same two items must survive all three rounds, while the XML
    // document is already emptied.
    for (const char* bad : {"", "not xml", "<rss><channel>"}) {
        const Outcome outcome = Load(feed, bad);
        EXPECT_EQ(outcome.error, "EDOMParseError") << bad;
        EXPECT_FALSE(outcome.message.empty());
        EXPECT_TRUE(feed.XMLFile().IsEmpty());
        ASSERT_EQ(feed.Items().Count(), 2);
        EXPECT_EQ(feed.Items()[0].Title(), "old 1");
        EXPECT_EQ(feed.Channel().Required().Title(), "T");
        EXPECT_EQ(feed.XMLType(), TXMLType::xtRSS);
    }
    EXPECT_EQ(parsed, 0);
}

TEST_F(FeedOutcomeTest, UnknownRootLeavesAFreshEmptyModel) {
    // The text is well-formed, so the html document stays in XMLFile. The old items are gone by
    // the time the root is refused, and the channel title is back at its default; the kind is
    // still the one from SetUp.
    const Outcome outcome = Load(feed, "<html><head/></html>");
    EXPECT_EQ(outcome.message, "unkown format: html");
    EXPECT_EQ(feed.Items().Count(), 0);
    EXPECT_EQ(feed.Channel().Required().Title(), "Title Required");
    EXPECT_EQ(feed.XMLFile().DocumentElement().QualifiedName(), "html");
    EXPECT_EQ(feed.XMLType(), TXMLType::xtRSS);
    EXPECT_EQ(parsed, 0);
}

TEST_F(FeedOutcomeTest, ParserFailureKeepsWhatWasReadBeforeIt) {
    // The empty content element in the second entry raises the error. The count of 2 is made up of
    // "new" and the entry that failed, so an item joins the list before its content is read; the
    // third entry is never reached.
    const Outcome outcome =
        Load(feed, "<feed version='1'><title>F</title><entry><title>new</title></entry>"
                   "<entry><content/></entry><entry><title>never</title></entry></feed>");
    EXPECT_EQ(outcome.error, "EConvertError");
    EXPECT_EQ(feed.XMLType(), TXMLType::xtAtom);
    EXPECT_EQ(feed.Version(), "1");
    ASSERT_EQ(feed.Items().Count(), 2);
    EXPECT_EQ(feed.Items()[0].Title(), "new");
    EXPECT_EQ(feed.Channel().Required().Title(), "F");
    EXPECT_EQ(parsed, 0);
}

TEST_F(FeedOutcomeTest, LoadFromHttpWithoutClientChangesNothing) {
    // The missing client is noticed before anything is cleared, so both the document and the items
    // from SetUp are still there.
    const Outcome outcome = test::Run([&] { feed.LoadFromHTTP("http://127.0.0.1:1/feed"); });
    EXPECT_EQ(outcome.error, "ESimpleFeedException");
    EXPECT_EQ(outcome.message, "Required Component Missing. Component: idHTTP");
    EXPECT_FALSE(feed.XMLFile().IsEmpty());
    EXPECT_EQ(feed.Items().Count(), 2);
}

TEST_F(FeedOutcomeTest, FailedTransferWithNothingReceivedRaisesTheTransferError) {
    TIdHTTP http;
    feed.SetIndyHTTP(&http);
    // Nothing listens on port 1: the transfer fails at once with an empty body. The load of that
    // empty body fails as well, but what the caller learns is why nothing arrived.
    const Outcome outcome = test::Run([&] { feed.LoadFromHTTP("http://127.0.0.1:1/feed"); });
    EXPECT_EQ(outcome.message, "Connection refused by 127.0.0.1:1");
    EXPECT_TRUE(feed.XMLFile().IsEmpty());
    ASSERT_EQ(feed.Items().Count(), 2);
    EXPECT_EQ(feed.Items()[0].Title(), "old 1");
}

} // namespace
} // namespace lumivane
