#include "feed/HtmlText.h"

#include <gtest/gtest.h>

namespace lumivane {
namespace {

TEST(HtmlText, IsTheOneLineOfPlainTextAReaderShows) {
    const struct {
        const char* html;
        const char* text;
    } cases[] = {
        {"<p>Two</p><P>blocks</P>", "Two blocks"},
        {"in<b>line</b> <em>words</em>", "inline words"},
        {"<a title=\"x > y\" href='z'>quoted</a>", "quoted"},
        {"a<BR/>b<hr>c<xhtml:li>d", "a b c d"},
        {"  \t\n spread \r\n\f out\n ", "spread out"},
        {"<script>var a = '<b>';</script>shown<style>p {}</style>", "shown"},
        {"<!-- a <b>comment</b> -->after", "after"},
        {"&lt;&gt;&amp;&quot;&apos;&nbsp;&Auml;", "<>&\"'\xC2\xA0\xC3\x84"},
        {"&#65;&#x42;&#X43;", "ABC"},
        {"&#0;&#xD800;&#x110000;", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"a&#10;b", "a b"},
        {"&unknown; &amp &; & x", "&unknown; &amp &; & x"},
        {"1 < 2 <3> 4", "1 < 2 <3> 4"},
        {"cut <b", "cut"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlainTextOfHtml(c.html), c.text) << c.html;
}

} // namespace
} // namespace lumivane
