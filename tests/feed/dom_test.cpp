/*
 * Checks the XML layer by itself, through XmlDocument and XmlNode: finding nodes by name, reading
 * text, attributes and numbers, writing markup, adding children and rejecting bad input. The tests
 * load a document through Root and then work on the node it returns. Reading may throw, and
 * changes made through a node show up in the tree at once.
 */
#include "FeedTestSupport.h"
#include "feed/XmlDom.h"

#include <gtest/gtest.h>

namespace lumivane {
namespace {

class XmlDomTest : public ::testing::Test {
protected:
    // The fixture has a single document, so another call replaces the tree behind the node
    // returned before. Finish with one root before loading the next.
    XmlNode Root(std::string_view xml) {
        document.LoadFromBytes(xml);
        return document.DocumentElement();
    }
    XmlDocument document;
};

TEST_F(XmlDomTest, FirstChildNamedMatchesQualifiedOrLocalNameInTheParentsNamespace) {
    const XmlNode plain =
        Root("<item xmlns:dc='urn:dc'><!--c--><dc:title>A</dc:title><title>B</title>"
             "<media:content xmlns:media='urn:m'/></item>");
    EXPECT_EQ(plain.FirstChildNamed("title").Text(), "A"); // no namespace: any child qualifies
    EXPECT_EQ(plain.FirstChildNamed("dc:title").Text(), "A");
    EXPECT_TRUE(plain.FirstChildNamed("content"));
    EXPECT_FALSE(plain.FirstChildNamed("Title"));
    EXPECT_FALSE(plain.FirstChildNamed("comment"));

    const XmlNode spaced = Root("<item xmlns='urn:rss' xmlns:dc='urn:dc'><dc:date>D</dc:date>"
                                "<date>E</date></item>");
    // The parent is in urn:rss and dc:date in urn:dc, so the child is not found even by its full
    // qualified name. A parent without a namespace sets no such limit.
    EXPECT_EQ(spaced.FirstChildNamed("dc:date"), XmlNode());
    EXPECT_EQ(spaced.FirstChildNamed("date").Text(), "E");
}

TEST_F(XmlDomTest, NamesKeepTheirPrefixAsWritten) {
    const XmlNode root = Root("<rdf:RDF xmlns:rdf='urn:r'><itunes:x/><y/></rdf:RDF>");
    EXPECT_EQ(root.QualifiedName(), "rdf:RDF");
    EXPECT_EQ(root.LocalName(), "RDF");
    // A prefix bound to no namespace is accepted and still splits the name.
    const XmlNode unbound = root.FirstChildNode();
    EXPECT_EQ(unbound.QualifiedName(), "itunes:x");
    EXPECT_EQ(unbound.LocalName(), "x");
    EXPECT_TRUE(unbound.HasQualifiedName("itunes:x"));
    EXPECT_FALSE(unbound.HasQualifiedName("x"));
}

TEST_F(XmlDomTest, ChildByNameAppendsAnEmptyElementWhenMissing) {
    XmlNode root = Root("<rss><a>1</a></rss>");
    EXPECT_EQ(root.ChildByName("a").Text(), "1");
    // This lookup changes the tree: the missing element is appended, and a later search finds that
    // same node. Use FirstChildNamed where a search must not add anything.
    const XmlNode added = root.ChildByName("channel");
    EXPECT_EQ(root.ChildCount(), 2u);
    EXPECT_EQ(added.QualifiedName(), "channel");
    EXPECT_EQ(root.FirstChildNamed("channel"), added);
    // TextValue insists on some text and throws for an empty element.
    EXPECT_THROW(added.TextValue(), EConvertError);
}

TEST_F(XmlDomTest, AttributesDistinguishAbsentFromEmpty) {
    const XmlNode root = Root("<e xmlns:x='urn:x' href='' x:url='u' itunes='1'/>");
    EXPECT_TRUE(root.HasAttribute("href"));
    EXPECT_EQ(root.Attribute("href"), "");
    EXPECT_FALSE(root.HasAttribute("mode"));
    EXPECT_FALSE(root.HasAttribute("url"));            // by qualified name only
    EXPECT_EQ(root.AttributeNamed("url").Text(), "u"); // qualified or local name
    EXPECT_THROW(root.AttributeNamed("href").TextValue(), EConvertError);
    // A namespace declaration is not found under the name it declares, yet HasAttributes, checked
    // next, does count it.
    EXPECT_FALSE(Root("<rss xmlns:itunes='urn:i'/>").HasAttribute("itunes"));
    EXPECT_TRUE(Root("<rss xmlns:itunes='urn:i'/>").HasAttributes());
}

// Blank text around a CDATA section is dropped, so "\n  <![CDATA[x]]>\n" gives "x", but blanks
// that are the only content are kept. Other text is joined with the CDATA in document order. A
// child element or a comment makes the read fail, even when there is text beside it.
TEST_F(XmlDomTest, TextOfANodeJoinsItsTextAndCdataChildren) {
    const struct {
        const char* xml;
        const char* text;  // expected text when no error
        const char* error; // expected error class or ""
    } cases[] = {
        {"<t>plain</t>", "plain", ""},
        {"<t><![CDATA[<b>x</b>]]></t>", "<b>x</b>", ""},
        {"<t>\n  <![CDATA[x]]>\n</t>", "x", ""},
        {"<t>a &amp; b &#228;</t>", "a & b \xC3\xA4", ""},
        {"<t/>", "", ""},
        {"<t> </t>", " ", ""},
        {"<t>a<b/></t>", "", "EXMLSingleTextError"},
        {"<t><b>x</b></t>", "", "EXMLSingleTextError"},
        {"<t>a<![CDATA[<b>]]>c</t>", "a<b>c", ""},
        {"<t><!--c-->x</t>", "", "EXMLSingleTextError"},
    };
    for (const auto& c : cases) {
        const XmlNode root = Root(c.xml);
        std::string text;
        // The assignment does not happen when Text() throws, so the string stays empty, as the
        // table expects for the failing cases.
        const test::Outcome outcome = test::Run([&] { text = std::string(root.Text()); });
        EXPECT_EQ(outcome.error, c.error) << c.xml;
        EXPECT_EQ(text, c.text) << c.xml;
    }
}

// The markup is that of the children alone, without the tags of the node itself. Escapes are
// written again, so "&" comes out as &amp;, and the h prefix is used without repeating its
// declaration from the root.
TEST_F(XmlDomTest, InnerMarkupWritesTheChildrenAsXmlAndKeepsBlanksOnlyInXhtml) {
    const XmlNode root = Root("<r xmlns:h='http://www.w3.org/1999/xhtml'>\n"
                              "  <a>x &amp; y</a>\n"
                              "  <h:div> <h:b>1</h:b> <h:i>\xC3\xA4</h:i> <br/></h:div>\n"
                              "</r>");
    EXPECT_EQ(root.FirstChildNamed("a").InnerMarkup(), "x &amp; y");
    EXPECT_EQ(root.FirstChildNamed("h:div").InnerMarkup(),
              " <h:b>1</h:b> <h:i>\xC3\xA4</h:i> <br/>");
    // Outside XHTML the blanks between elements are no nodes.
    EXPECT_EQ(root.ChildCount(), 2u);
    EXPECT_EQ(Root("<t/>").InnerMarkup(), "");
}

// The limit is exact: 2147483647 is read and 2147483648, one more, is refused. A sign is allowed,
// but a leading blank, a fraction or a hex prefix is not skipped or cut off; it makes the whole
// value invalid.
TEST_F(XmlDomTest, IntegersAreSigned32BitDecimals) {
    const struct {
        const char* xml;
        int value;
        bool valid;
    } cases[] = {
        {"<n>60</n>", 60, true},         {"<n>-5</n>", -5, true},
        {"<n>+7</n>", 7, true},          {"<n>2147483647</n>", 2147483647, true},
        {"<n>2147483648</n>", 0, false}, {"<n>abc</n>", 0, false},
        {"<n>1.5</n>", 0, false},        {"<n> 60</n>", 0, false},
        {"<n>0x10</n>", 0, false},       {"<n/>", 0, false},
    };
    for (const auto& c : cases) {
        const XmlNode root = Root(c.xml);
        if (c.valid)
            EXPECT_EQ(root.IntegerValue(), c.value) << c.xml;
        else
            EXPECT_THROW(root.IntegerValue(), EConvertError) << c.xml;
    }
}

TEST_F(XmlDomTest, ChildRangeKeepsTheCountTakenAtItsStart) {
    XmlNode root = Root("<r><a/><b/></r>");
    std::size_t visited = 0;
    for (XmlNode child : root.Children()) {
        (void)child;
        // The child is appended during the first pass only. The loop still makes two passes
        // although the root then has three children, so code that adds children while iterating
        // will not visit them.
        if (visited++ == 0)
            root.ChildByName("appended");
    }
    EXPECT_EQ(visited, 2u);
    EXPECT_EQ(root.ChildCount(), 3u);
}

TEST_F(XmlDomTest, MalformedOrEmptyInputRaisesTheParseErrorAndLeavesTheDocumentEmpty) {
    for (const char* bad : {"", "   ", "no xml", "<a><b></a>", "<a/><b/>", "<a>&undefined;</a>"}) {
        // A valid document is loaded before each bad one, so that an empty document afterwards
        // proves the failed load removed the old content.
        Root("<ok/>");
        EXPECT_THROW(document.LoadFromBytes(bad), EDOMParseError) << bad;
        EXPECT_TRUE(document.IsEmpty());
        EXPECT_FALSE(document.DocumentElement());
    }
}

} // namespace
} // namespace lumivane
