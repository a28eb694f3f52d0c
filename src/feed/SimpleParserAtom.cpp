/*
 * Reads an Atom feed into the channel and items in two passes over the same children. The first
 * pass takes Atom's own feed-level elements, the second adds an item for each entry and picks up
 * the RSS-named channel elements. Text constructs go through KindOf, which decides whether the
 * text is taken as it stands or the inner markup is used; titles are further reduced to plain
 * text, while descriptions keep their markup.
 */
#include "feed/SimpleParserAtom.h"

#include "common/Ascii.h"
#include "feed/FeedErrors.h"
#include "feed/HtmlText.h"
#include "feed/RssElements.h"
#include "feed/SimpleFeed.h"
#include "feed/SimpleFeedUtils.h"

namespace lumivane {

namespace {

constexpr std::string_view kAtom10Namespace = "http://www.w3.org/2005/Atom";
constexpr std::string_view kAtom03Namespace = "http://purl.org/atom/ns#";

// What a text construct ("title", "content") holds, by its "type": Atom 1.0's names or Atom
// 0.3's media types. Anything else is text.
enum class TextKind { Text, Html, Xhtml };

// The comparison is exact, so a type such as "HTML" counts as Text.
TextKind KindOf(XmlNode construct) {
    const std::string_view type = construct.Attribute("type");
    if (type == "xhtml" || type == "application/xhtml+xml")
        return TextKind::Xhtml;
    if (type == "html" || type == "text/html")
        return TextKind::Html;
    return TextKind::Text;
}

// The markup of an XHTML construct: what its "div" holds, or what the construct itself holds
// when it lacks the div. Empty markup raises the conversion error, as an empty text does.
std::string XhtmlMarkup(XmlNode construct) {
    // Only direct children are searched, and the first div wins; without one, holder stays the
    // construct itself.
    XmlNode holder = construct;
    for (XmlNode child : construct.Children())
        if (child.IsElement() && child.HasLocalName("div")) {
            holder = child;
            break;
        }
    const std::string markup = holder.InnerMarkup();
    // trimmed is a view into markup, so the result is copied into a new string before markup goes
    // out of scope.
    const std::string_view trimmed = TrimmedAscii(markup, " \t\r\n");
    if (trimmed.empty())
        throw EConvertError("The null value of \"" + construct.QualifiedName() +
                            "\" cannot be converted into text");
    return std::string(trimmed);
}

// The moment an entry last changed: Atom 0.3's "modified", Atom 1.0's "updated", or where an
// entry gives neither, when it was first "published".
XmlNode EntryDate(XmlNode entry) {
    // The order of this list sets the preference, not the order in the document: an entry with
    // both "updated" and "published" yields "updated" even if "published" comes first.
    for (std::string_view name : {"modified", "updated", "published"})
        if (const XmlNode date = entry.FirstChildNamed(name))
            return date;
    // An empty node tests false, which is how ReadEntry knows there is no date.
    return {};
}

} // namespace

// A name without a prefix is accepted whatever its namespace, while a prefixed one must be bound
// to an Atom namespace. So "a:title" bound to Atom 1.0 passes as "title", but "m:title" bound
// elsewhere does not.
bool IsAtomElement(XmlNode node, std::string_view name) {
    if (node.HasQualifiedName(name))
        return true;
    const std::string_view space = node.NamespaceURI();
    return (space == kAtom10Namespace || space == kAtom03Namespace) && node.HasLocalName(name);
}

std::string TSimpleParserAtom::TitleText(XmlNode title) {
    switch (KindOf(title)) {
    case TextKind::Html:
        return PlainTextOfHtml(title.TextValue());
    case TextKind::Xhtml:
        return PlainTextOfHtml(XhtmlMarkup(title));
    case TextKind::Text:
        break;
    }
    // Only plain text gets here. It must not go through PlainTextOfHtml, since a "<" in it is a
    // literal character and not the start of a tag.
    return title.TextValue();
}

void TSimpleParserAtom::Parse() {
    const XmlNode root = FSimpleFeed.XMLFile().DocumentElement();
    const XmlNode head = root.FirstChildNamed("head");
    // When the root has a "head", both passes walk the children of that element instead of the
    // root's.
    const XmlNode feed = head ? head : root;
    // This pass ends before the first entry is read, so a conversion error in a feed-level title
    // or subtitle is raised before any item is added.
    for (XmlNode child : feed.Children())
        ReadFeedLevel(child);
    for (XmlNode child : feed.Children()) {
        if (IsAtomElement(child, "entry"))
            ReadEntry(child);
        ReadChannelChecks(child);
    }
}

void TSimpleParserAtom::ReadFeedLevel(XmlNode child) {
    TRSSChannel& channel = FSimpleFeed.Channel();
    if (IsAtomElement(child, "title")) {
        channel.Required().SetTitle(TitleText(child));
    } else if (IsAtomElement(child, "link")) {
        // The last link with an address wins.
        if (child.HasAttribute("href"))
            channel.Required().SetLink(std::string(child.Attribute("href")));
    } else if (IsAtomElement(child, "tagline") || IsAtomElement(child, "subtitle")) {
        // Unlike the title, the description is stored with its markup: HTML text is kept as
        // written and XHTML as its inner markup.
        channel.Required().SetDesc(KindOf(child) == TextKind::Xhtml ? XhtmlMarkup(child)
                                                                    : child.TextValue());
    } else if (IsAtomElement(child, "generator")) {
        channel.Optional().SetGenerator(child.TextValue());
    } else if (IsAtomElement(child, "modified") || IsAtomElement(child, "updated")) {
        // Both names fill the same date, so when a feed carries both, the one later in the
        // document is parsed last. EntryDate, by contrast, prefers "modified" wherever it stands.
        channel.Optional().PubDate().ParseW3CDate(child.TextValue());
    }
}

void TSimpleParserAtom::ReadEntry(XmlNode element) {
    TRSSItem& item = FSimpleFeed.Items().Add();
    // Either element is enough, but a "summary" alone is not, although it can supply the
    // description further down.
    if (!element.FirstChildNamed("title") && !element.FirstChildNamed("content"))
        RaiseRequiredField("entry -> title");
    if (const XmlNode title = element.FirstChildNamed("title"))
        item.SetTitle(TitleText(title));
    // Only the first link is looked at; if it has no "href", the item's link is not set, even when
    // a later link has one.
    if (const XmlNode link = element.FirstChildNamed("link"); link && link.HasAttribute("href"))
        item.SetLink(std::string(link.Attribute("href")));
    // Atom 1.0 gives a summary where the whole content is not carried.
    if (const XmlNode content = element.FirstChildNamed("content"))
        ReadEntryContent(item, content);
    else if (const XmlNode summary = element.FirstChildNamed("summary"))
        ReadEntryContent(item, summary);
    if (const XmlNode author = element.FirstChildNamed("author")) {
        if (const XmlNode name = author.FirstChildNamed("name"))
            item.Author().SetName(name.TextValue());
        if (const XmlNode email = author.FirstChildNamed("email"))
            item.Author().SetEMail(email.TextValue());
        if (const XmlNode url = author.FirstChildNamed("url"))
            item.Author().SetURL(url.TextValue());
    }
    if (const XmlNode comments = element.FirstChildNamed("comments"))
        item.SetComments(comments.TextValue());
    if (const XmlNode changed = EntryDate(element))
        item.PubDate().ParseW3CDate(changed.TextValue());
    if (const XmlNode enclosure = element.FirstChildNamed("enclosure"))
        ReadEnclosure(item.Enclosure(), enclosure);
    if (const XmlNode id = element.FirstChildNamed("id")) {
        item.GUID().SetInclude(true);
        item.GUID().SetGUID(id.TextValue());
    }
    // Parsed after the Atom date and into the same field, so a borrowed "pubDate" is applied on
    // top of it. It needs its own call because RSS dates use the RFC 822 form.
    if (const XmlNode pubDate = element.FirstChildNamed("pubDate"))
        item.PubDate().ParseRFC822(pubDate.TextValue());
    if (const XmlNode source = element.FirstChildNamed("source"))
        ReadSource(item.Source(), source);
    ReadItemCategories(item.Categories(), element, CategoryName::TextOrTerm);
}

void TSimpleParserAtom::ReadEntryContent(TRSSItem& item, XmlNode content) {
    // The text is stored first because the base64 step below reads it back from the item. With
    // mode "base64", a content of "SGk=" is first stored as such and then replaced by "Hi".
    item.SetDescription(KindOf(content) == TextKind::Xhtml ? XhtmlMarkup(content)
                                                           : FirstChildText(content));
    if (content.HasAttribute("mode") && content.Attribute("mode") == "base64")
        item.SetDescription(DecodeContent(false, item.Description()));
}

// Sees every child of the feed, entries and Atom elements included; those match no name here and
// fall through. Names are compared with their prefix, so only the bare RSS spelling is read.
void TSimpleParserAtom::ReadChannelChecks(XmlNode child) {
    TRSSChannelOpt& optional = FSimpleFeed.Channel().Optional();
    if (child.HasQualifiedName("language"))
        ReadLanguage(optional, child.TextValue());
    else if (child.HasQualifiedName("ttl"))
        optional.SetTTL(child.IntegerValue());
    else if (child.HasQualifiedName("image"))
        ReadImage(optional.Image(), child);
    else if (child.HasQualifiedName("rating"))
        optional.SetRating(child.TextValue());
    else if (child.HasQualifiedName("textInput"))
        ReadTextInput(optional.TextInput(), child);
    else if (child.HasQualifiedName("skipHours"))
        ReadSkipHours(child, FSimpleFeed);
    else if (child.HasQualifiedName("skipDays"))
        ReadSkipDays(child, FSimpleFeed);
}

} // namespace lumivane
