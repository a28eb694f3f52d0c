/*
 * Gives small Atom documents and fixture files to TSimpleFeed and checks the outcome of the load
 * and what reached the channel and the items. Atom() supplies the 0.3 root for most documents
 * written out here, while the 1.0 ones bring their own root or come from fixtures. The feed is
 * filled as the parse proceeds and is not rolled back on an error, so several tests read the items
 * after a failed load to see how far it got.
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

// The body is inserted as it is, so it has to be well-formed by itself, or the load ends with a
// parse error instead of the result under test.
std::string Atom(const std::string& body) {
    return "<feed xmlns='http://purl.org/atom/ns#'>" + body + "</feed>";
}

TEST(AtomParser, ReadsAnAtom03Feed) {
    TSimpleFeed feed;
    const Outcome outcome = Load(feed, test::ReadFixture("atom03.xml"));
    ASSERT_EQ(outcome.error, "") << outcome.message;
    const TRSSChannel& channel = feed.Channel();
    EXPECT_EQ(channel.Required().Title(), "Kestrova Atom");
    EXPECT_EQ(channel.Required().Link(), "https://atom.example.org/");
    EXPECT_EQ(channel.Required().Desc(), "Atom 0.3 news");
    EXPECT_EQ(channel.Optional().Generator(), "Hand made");
    // The date and its zone are separate values, so each gets its own check: a correct moment
    // would not reveal that the zone text was lost.
    EXPECT_DOUBLE_EQ(channel.Optional().PubDate().DateTime(), At(2008, 5, 28, 14, 12, 0));
    EXPECT_EQ(channel.Optional().PubDate().TimeZone(), "Z");
    EXPECT_EQ(channel.Optional().Language(), TLanguages::langEN_GB);
    EXPECT_EQ(channel.Optional().TTL(), 45);

    ASSERT_EQ(feed.Items().Count(), 2);
    const TRSSItem& first = feed.Items()[0];
    EXPECT_EQ(first.Title(), "Atom first");
    EXPECT_EQ(first.Link(), "https://atom.example.org/1");
    EXPECT_EQ(first.Description(), "<p>First entry</p>");
    EXPECT_EQ(first.Author().Name(), "Anna");
    EXPECT_EQ(first.Author().EMail(), "anna@example.org");
    EXPECT_EQ(first.Author().URL(), "https://anna.example.org/");
    EXPECT_TRUE(first.GUID().Include());
    EXPECT_EQ(first.GUID().GUID(), "tag:atom.example.org,2008:1");
    EXPECT_DOUBLE_EQ(first.PubDate().DateTime(), At(2008, 5, 28, 14, 12, 0));
    const TRSSItem& second = feed.Items()[1];
    EXPECT_EQ(second.Description(), "Kestrova Lumivane"); // Base64 content
    EXPECT_DOUBLE_EQ(second.PubDate().DateTime(), At(2008, 5, 29, 8, 30, 15));
}

// The example feed of the Atom 1.0 standard.
TEST(AtomParser, ReadsAtom10DatesAndSummary) {
    TSimpleFeed feed;
    const Outcome outcome = Load(feed, test::ReadFixture("atom10_rfc4287_example.xml"));
    ASSERT_EQ(outcome.error, "") << outcome.message;
    EXPECT_EQ(feed.Channel().Required().Title(), "Example Feed");
    EXPECT_DOUBLE_EQ(feed.Channel().Optional().PubDate().DateTime(), At(2003, 12, 13, 18, 30, 2));
    ASSERT_EQ(feed.Items().Count(), 1);
    const TRSSItem& entry = feed.Items()[0];
    EXPECT_EQ(entry.Title(), "Atom-Powered Robots Run Amok");
    EXPECT_EQ(entry.Link(), "http://example.org/2003/12/13/atom03");
    EXPECT_DOUBLE_EQ(entry.PubDate().DateTime(), At(2003, 12, 13, 18, 30, 2));
    EXPECT_EQ(entry.PubDate().TimeZone(), "Z");
    EXPECT_EQ(entry.Description(), "Some text.");
}

// Where tagline, modified or content is absent, subtitle, updated or published, and summary take
// their place. The second case has published in 2001 and updated in 2002 and expects 2002, so
// updated goes before published. A channel with neither tagline nor subtitle still gets a
// description, the fixed text "Description Required".
TEST(AtomParser, Atom10NamesStandInWhereThe03NamesAreMissing) {
    const struct {
        const char* body;
        const char* desc;        // of the channel
        double date;             // of the first entry
        const char* description; // of the first entry
    } cases[] = {
        {"<subtitle>Sub</subtitle><entry><title>t</title><published>2001-02-03T04:05:06Z"
         "</published></entry>",
         "Sub", At(2001, 2, 3, 4, 5, 6), ""},
        {"<entry><title>t</title><published>2001-02-03T04:05:06Z</published>"
         "<updated>2002-02-03T04:05:06Z</updated><summary>s</summary></entry>",
         "Description Required", At(2002, 2, 3, 4, 5, 6), "s"},
        // The 0.3 names go first where a feed mixes both.
        {"<tagline>Tag</tagline><entry><title>t</title><updated>2002-02-03T04:05:06Z</updated>"
         "<modified>2003-02-03T04:05:06Z</modified><summary>s</summary><content>c</content>"
         "</entry>",
         "Tag", At(2003, 2, 3, 4, 5, 6), "c"},
        {"<entry><title>t</title><summary type='xhtml'><div><b>bold</b></div></summary></entry>",
         "Description Required", 0.0, "<b>bold</b>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        TSimpleFeed feed;
        ASSERT_EQ(Load(feed, "<feed xmlns='http://www.w3.org/2005/Atom'>" + std::string(c.body) +
                                 "</feed>")
                      .error,
                  "");
        EXPECT_EQ(feed.Channel().Required().Desc(), c.desc);
        ASSERT_EQ(feed.Items().Count(), 1);
        // A date of 0.0 in the table marks a case without any date element; the date of its entry
        // is left unchecked.
        if (c.date != 0.0) {
            EXPECT_DOUBLE_EQ(feed.Items()[0].PubDate().DateTime(), c.date);
        }
        // The div of an XHTML summary is only a wrapper: the markup inside it is kept and the div
        // itself dropped, which leaves "<b>bold</b>".
        EXPECT_EQ(feed.Items()[0].Description(), c.description);
    }
}

TEST(AtomParser, ReadsAnAtom10FeedWhoseCategoriesCarryTheirNameInTerm) {
    TSimpleFeed feed;
    const Outcome outcome = Load(feed, test::ReadFixture("atom10.xml"));
    ASSERT_EQ(outcome.error, "") << outcome.message;
    EXPECT_EQ(feed.Channel().Required().Title(), "A blog");
    EXPECT_EQ(feed.Channel().Required().Link(), "https://blog.example.org/feed.atom");
    ASSERT_EQ(feed.Items().Count(), 2);
    EXPECT_EQ(feed.Items()[0].Title(), "Newest post");
    ASSERT_EQ(feed.Items()[0].Categories().Count(), 1);
    EXPECT_EQ(feed.Items()[0].Categories()[0].Title(), "news");
    EXPECT_EQ(feed.Items()[1].Title(), "Older post");
}

// The load fails, yet nothing is taken back: the entries before the faulty one keep their
// categories, and the third item, the last one added, keeps its title.
TEST(AtomParser, CategoriesWithoutTextOrTermEndTheParseThere) {
    TSimpleFeed feed;
    const Outcome outcome = Load(feed, test::ReadFixture("atom_category_term.xml"));
    EXPECT_EQ(outcome.error, "EConvertError");
    ASSERT_EQ(feed.Items().Count(), 3);
    ASSERT_EQ(feed.Items()[0].Categories().Count(), 2);
    EXPECT_EQ(feed.Items()[0].Categories()[0].Title(), "clocks");
    EXPECT_EQ(feed.Items()[0].Categories()[1].Title(), "time");
    EXPECT_EQ(feed.Items()[1].Categories()[0].Title(), "Written out");
    EXPECT_EQ(feed.Items()[2].Title(), "Neither");
}

// The term is a fallback for a category without text, so the first case gives "t". It does not
// help when the text cannot be read as a single piece: a category with a child element raises
// EXMLSingleTextError although its term is filled.
TEST(AtomParser, CategoryTermEdgeCases) {
    const struct {
        const char* category;
        const char* error; // "" for none
        const char* title; // of the one category
    } cases[] = {
        {"<category term='t' domain='d'/>", "", "t"},
        // Neither text nor term: the category stays, empty, and the parse ends.
        {"<category/>", "EConvertError", ""},
        {"<category term=''/>", "EConvertError", ""},
        {"<category term='t'><b>x</b></category>", "EXMLSingleTextError", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.category);
        TSimpleFeed feed;
        const Outcome outcome =
            Load(feed, Atom(std::string("<entry><title>one</title>") + c.category + "</entry>"));
        EXPECT_EQ(outcome.error, c.error) << outcome.message;
        ASSERT_EQ(feed.Items().Count(), 1);
        // One category is expected even in the failing cases, because it joins the item before its
        // title is known. The exception then leaves it behind with an empty title.
        ASSERT_EQ(feed.Items()[0].Categories().Count(), 1);
        EXPECT_EQ(feed.Items()[0].Categories()[0].Title(), c.title);
    }
    // RSS categories have no term.
    TSimpleFeed rss;
    // The same kind of element that loads in an Atom entry fails here, since without the term it
    // is just an empty category.
    EXPECT_EQ(Load(rss, test::Rss("<item><title>one</title><category term='t'/></item>")).error,
              "EConvertError");
}

// Once a head is present, both the title and the entries are taken from inside it. The entry next
// to the head is not read, so the count is 1 and not 2.
TEST(AtomParser, HeadChildHoldsTheFeedLevelElements) {
    TSimpleFeed feed;
    ASSERT_EQ(
        Load(feed, Atom("<head><title>in head</title><entry><title>inside</title></entry></head>"
                        "<entry><title>beside</title></entry>"))
            .error,
        "");
    EXPECT_EQ(feed.Channel().Required().Title(), "in head");
    ASSERT_EQ(feed.Items().Count(), 1);
    EXPECT_EQ(feed.Items()[0].Title(), "inside");
}

// For the channel, a link without href changes nothing and a later href replaces an earlier one,
// so "a", none, "b" ends as "b". An entry does not move on to a later link: its first one has no
// href, so the link stays empty and "late" is not used. An empty href is accepted without an
// error.
TEST(AtomParser, LinksFollowTheirOwnRules) {
    TSimpleFeed feed;
    ASSERT_EQ(Load(feed, Atom("<link href='a'/><link rel='x'/><link href='b'/>"
                              "<entry><title>t</title><link rel='x'/><link href='late'/></entry>"
                              "<entry><title>u</title><link href=''/></entry>"))
                  .error,
              "");
    EXPECT_EQ(feed.Channel().Required().Link(), "b");
    EXPECT_EQ(feed.Items()[0].Link(), "");
    EXPECT_EQ(feed.Items()[1].Link(), "");
}

// The mode is compared with case, so "BASE64" leaves the text undecoded, just as "escaped" does.
// In the last case the content has no type and its only child is a div; the result is the text of
// that div, without the tags.
TEST(AtomParser, ContentModeBase64DecodesOnlyWhenSpelledExactly) {
    const struct {
        std::string content;
        std::string description;
    } cases[] = {
        {"<content mode='base64'>S2VzdHJvdmE=</content>", "Kestrova"},
        {"<content mode='BASE64'>S2VzdHJvdmE=</content>", "S2VzdHJvdmE="},
        {"<content mode='escaped'>S2VzdHJvdmE=</content>", "S2VzdHJvdmE="},
        {"<content mode='base64'>5A==</content>", "\xC3\xA4"}, // not UTF-8: read as 8-bit text
        {"<content><![CDATA[<b>x</b>]]></content>", "<b>x</b>"},
        {"<content><div>inner</div></content>", "inner"},
    };
    for (const auto& c : cases) {
        TSimpleFeed feed;
        ASSERT_EQ(Load(feed, Atom("<entry><title>t</title>" + c.content + "</entry>")).error, "")
            << c.content;
        EXPECT_EQ(feed.Items()[0].Description(), c.description) << c.content;
    }
}

// The prefix a is bound to the namespace of the root, so a:entry counts. The o:entry has the right
// local name in another namespace and Entry differs in case, so both are skipped, which leaves two
// items with the plain entry at the end. Categories are matched more loosely: dc:category belongs
// to another namespace and is still read.
TEST(AtomParser, EntriesGoByNamespaceAndLocalNameAndCategoriesByLocalName) {
    TSimpleFeed feed;
    ASSERT_EQ(
        Load(feed, Atom("<a:entry xmlns:a='http://purl.org/atom/ns#'><a:title>x</a:title></a:entry>"
                        "<o:entry xmlns:o='urn:other'><title>other</title></o:entry>"
                        "<Entry><title>y</title></Entry>"
                        "<entry><content>c</content><dc:category xmlns:dc='urn:dc'>k</dc:category>"
                        "<category domain='d'>m</category></entry>"))
            .error,
        "");
    ASSERT_EQ(feed.Items().Count(), 2);
    EXPECT_EQ(feed.Items()[0].Title(), "x");
    // An entry with content and no title is accepted and its title stays empty.
    EXPECT_EQ(feed.Items()[1].Title(), "");
    EXPECT_EQ(feed.Items()[1].Description(), "c");
    ASSERT_EQ(feed.Items()[1].Categories().Count(), 2);
    EXPECT_EQ(feed.Items()[1].Categories()[0].Title(), "k");
    EXPECT_EQ(feed.Items()[1].Categories()[1].Domain(), "d");
}

// Valid Atom documents in the forms that real feeds use: XHTML text constructs, a text
// written partly as CDATA, elements with a prefix.
TEST(AtomParser, ReadsTheValidFormsOfTextAndNames) {
    // Titles and descriptions are expected in different forms. A title ends up as plain text, with
    // a bare "<" or "&" in it, while an XHTML description stays markup: its tags, its escapes such
    // as &amp; and the blanks between its paragraphs are all kept.
    const struct {
        const char* fixture;
        const char* channelTitle;
        const char* title;
        const char* description;
        int items;
    } cases[] = {
        {"atom_xhtml_title.xml", "A marked-up blog", "Less: < and more than enough",
         "<p>Escaped &amp; kept</p>", 2},
        {"atom_xhtml_content.xml", "Paragraphs", "Three paragraphs",
         "<p>First &amp; foremost.</p>\n"
         "        <p>Then a <a href=\"https://paragraphs.example.org/\">link</a> <em>or</em> "
         "two.</p>\n"
         "        <p><img src=\"https://paragraphs.example.org/a.png\" alt=\"\"/></p>",
         1},
        {"atom_text_and_cdata.xml", "Mixed sections", "Link: Lantern walk tonight & tomorrow",
         "Meet at <b>six</b>, <i>by the river</i>", 1},
        {"atom_prefixed.xml", "Prefixed", "Written with a prefix", "Any prefix will do", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        TSimpleFeed feed;
        const Outcome outcome = Load(feed, test::ReadFixture(c.fixture));
        ASSERT_EQ(outcome.error, "") << outcome.message;
        EXPECT_EQ(feed.XMLType(), TXMLType::xtAtom);
        EXPECT_EQ(feed.Channel().Required().Title(), c.channelTitle);
        ASSERT_EQ(feed.Items().Count(), c.items);
        EXPECT_EQ(feed.Items()[0].Title(), c.title);
        EXPECT_EQ(feed.Items()[0].Description(), c.description);
    }
}

class AtomParseCase : public ::testing::TestWithParam<ParseCase> {};

TEST_P(AtomParseCase, EndsAsExpectedAndKeepsWhatWasRead) {
    test::ExpectOutcome(GetParam());
}

// Its position in a document matters. Placed before a fault, it shows that a finished entry
// survives; placed after one, it shows by its absence that the parse went no further.
const std::string kEntry = "<entry><title>one</title></entry>";

// The item count tells where a load stopped. An entry joins the list before it is checked, so the
// first case expects 2: the good entry and the faulty one. A faulty feed title or textInput ahead
// of kEntry gives 0, because that entry is not reached. With image_without_link an entry stands on
// either side of the fault and just the first is kept, giving 1. The last case loads without
// error, since an entry needs a title or content, not both.
INSTANTIATE_TEST_SUITE_P(
    Cases, AtomParseCase,
    ::testing::Values(
        ParseCase{"entry_without_title_and_content", Atom(kEntry + "<entry><id>x</id></entry>"),
                  "ESimpleFeedException", Required("entry -> title"), 2, "one"},
        ParseCase{"empty_entry_title", Atom("<entry><title/></entry>" + kEntry), "EConvertError",
                  "", 1, ""},
        ParseCase{
            "content_element_with_several_children",
            Atom("<entry><title>one</title><content><div><p>a</p><p>b</p></div></content></entry>"),
            "EXMLSingleTextError", "", 1, "one"},
        ParseCase{"empty_content", Atom("<entry><title>one</title><content/></entry>"),
                  "EConvertError", "", 1, "one"},
        ParseCase{"enclosure_without_length",
                  Atom("<entry><title>one</title><enclosure url='u' type='t'/></entry>"),
                  "ESimpleFeedException", Required("enclosure -> length"), 1, "one"},
        ParseCase{"source_without_url", Atom("<entry><title>one</title><source>s</source></entry>"),
                  "ESimpleFeedException", Required("source -> url"), 1, "one"},
        ParseCase{"image_without_link",
                  Atom(kEntry + "<image><url>u</url><title>t</title></image>" + kEntry),
                  "ESimpleFeedException", Required("image -> link"), 1, "one"},
        ParseCase{
            "text_input_without_description",
            Atom("<textInput><title>t</title><name>n</name><link>l</link></textInput>" + kEntry),
            "ESimpleFeedException", Required("textInput -> description"), 0, ""},
        ParseCase{"ttl_no_number", Atom(kEntry + "<ttl>x</ttl>"), "EConvertError", "", 1, "one"},
        ParseCase{"empty_feed_title", Atom("<title/>" + kEntry), "EConvertError", "", 0, ""},
        ParseCase{"untyped_title_with_markup", Atom("<title><div>x</div></title>" + kEntry),
                  "EXMLSingleTextError", "", 0, ""},
        ParseCase{"empty_xhtml_title",
                  Atom("<entry><title type='xhtml'><div/></title></entry>" + kEntry),
                  "EConvertError", "", 1, ""},
        ParseCase{"content_without_title", Atom("<entry><content>c</content></entry>"), "", "", 1,
                  ""}),
    test::CaseName);

} // namespace
} // namespace lumivane
