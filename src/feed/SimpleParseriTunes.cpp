/*
 * Adds the "itunes:" elements to the RSS 2.0 reading by overriding the base parser's hooks. Parse
 * sets the channel's default and lets the base class drive; ReadItemExtras then fills the extras
 * of an item and ReadChannelExtra those of the channel.
 */
#include "feed/SimpleParseriTunes.h"

#include "feed/SimpleFeed.h"

namespace lumivane {

namespace {

// "itunes:category": its text; when it holds exactly one node, that node's
// text is the subcategory as well.
void ReadCategory(TiTunesCategory& category, XmlNode element) {
    // A category holding just the text "News" has one node, its text node, so both category and
    // subcategory become "News".
    category.SetCategory(element.TextValue());
    if (element.ChildCount() == 1)
        category.SetSubCategory(element.FirstChildNode().TextValue());
}

} // namespace

void TSimpleParseriTunes::Parse() {
    // Must come before the base Parse, which can reach ReadChannelExtra and set the flag to true.
    // It also holds when the base returns early without reading the channel.
    FSimpleFeed.Channel().iTunes().SetBlock(false);
    TSimpleParserRSS::Parse();
}

void TSimpleParseriTunes::ItemAppended(TRSSItem& item) {
    item.iTunes().SetBlock(false);
}

// Each element is optional, and an absent one leaves its field as it was. Names are matched with
// the literal "itunes:" prefix, not by namespace.
void TSimpleParseriTunes::ReadItemExtras(XmlNode element, TRSSItem& item) {
    TiTunesItemExtra& extra = item.iTunes();
    if (const XmlNode author = element.FirstChildNamed("itunes:author"))
        extra.SetAuthor(author.TextValue());
    if (element.FirstChildNamed("itunes:block"))
        extra.SetBlock(true);
    if (const XmlNode category = element.FirstChildNamed("itunes:category"))
        ReadCategory(extra.Category(), category);
    // Only the exact text "yes" gives true; "Yes" or "true" gives false.
    if (const XmlNode explicitFlag = element.FirstChildNamed("itunes:explicit"))
        extra.SetExplict(explicitFlag.Text() == "yes");
    if (const XmlNode keyWords = element.FirstChildNamed("itunes:keywords"))
        extra.SetKeyWordsText(keyWords.TextValue());
    if (const XmlNode subtitle = element.FirstChildNamed("itunes:subtitle"))
        extra.SetSubtitle(subtitle.TextValue());
    if (const XmlNode summary = element.FirstChildNamed("itunes:summary"))
        extra.SetSummary(summary.TextValue());
}

// Called only for children that the RSS 2.0 readers have declined, so the standard elements never
// arrive here. The result tells whether the child was taken.
bool TSimpleParseriTunes::ReadChannelExtra(XmlNode child) {
    TiTunesChannelExtra& extra = FSimpleFeed.Channel().iTunes();
    if (child.HasQualifiedName("itunes:block")) {
        extra.SetBlock(true);
    } else if (child.HasQualifiedName("itunes:category")) {
        ReadCategory(extra.Category(), child);
    } else if (child.HasQualifiedName("itunes:explicit")) {
        extra.SetExplict(child.Text() == "yes");
    } else if (child.HasQualifiedName("itunes:keywords")) {
        extra.SetKeyWordsText(child.TextValue());
    } else if (child.HasQualifiedName("itunes:owner")) {
        extra.Owner().SetName(child.ChildByName("itunes:name").TextValue());
        extra.Owner().SetEmailAddress(child.ChildByName("itunes:email").TextValue());
    } else if (child.HasQualifiedName("itunes:subtitle")) {
        extra.SetSubtitle(child.TextValue());
    } else if (child.HasQualifiedName("itunes:summary")) {
        extra.SetSummary(child.TextValue());
    } else if (child.HasQualifiedName("itunes:image")) {
        extra.SetImage(child.TextValue());
    } else {
        return false;
    }
    return true;
}

} // namespace lumivane
