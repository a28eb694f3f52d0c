#include "feed/SimpleParserAtom.h"

#include "feed/RssElements.h"
#include "feed/SimpleFeed.h"
#include "feed/SimpleFeedUtils.h"

namespace lumivane {

void TSimpleParserAtom::Parse() {
    const XmlNode root = FSimpleFeed.XMLFile().DocumentElement();
    const XmlNode head = root.FirstChildNamed("head");
    const XmlNode feed = head ? head : root;
    for (XmlNode child : feed.Children())
        ReadFeedLevel(child);
    for (XmlNode child : feed.Children()) {
        if (child.HasQualifiedName("entry"))
            ReadEntry(child);
        ReadChannelChecks(child);
    }
}

void TSimpleParserAtom::ReadFeedLevel(XmlNode child) {
    TRSSChannel& channel = FSimpleFeed.Channel();
    if (child.HasQualifiedName("title")) {
        channel.Required().SetTitle(child.TextValue());
    } else if (child.HasQualifiedName("link")) {
        // The last link with an address wins.
        if (child.HasAttribute("href"))
            channel.Required().SetLink(std::string(child.Attribute("href")));
    } else if (child.HasQualifiedName("tagline")) {
        channel.Required().SetDesc(child.TextValue());
    } else if (child.HasQualifiedName("generator")) {
        channel.Optional().SetGenerator(child.TextValue());
    } else if (child.HasQualifiedName("modified")) {
        channel.Optional().PubDate().ParseW3CDate(child.TextValue());
    }
}

void TSimpleParserAtom::ReadEntry(XmlNode element) {
    TRSSItem& item = FSimpleFeed.Items().Add();
    if (!element.FirstChildNamed("title") && !element.FirstChildNamed("content"))
        RaiseRequiredField("entry -> title");
    if (const XmlNode title = element.FirstChildNamed("title"))
        item.SetTitle(title.TextValue());
    if (const XmlNode link = element.FirstChildNamed("link"); link && link.HasAttribute("href"))
        item.SetLink(std::string(link.Attribute("href")));
    if (const XmlNode content = element.FirstChildNamed("content"))
        ReadEntryContent(item, content);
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
    if (const XmlNode modified = element.FirstChildNamed("modified"))
        item.PubDate().ParseW3CDate(modified.TextValue());
    if (const XmlNode enclosure = element.FirstChildNamed("enclosure"))
        ReadEnclosure(item.Enclosure(), enclosure);
    if (const XmlNode id = element.FirstChildNamed("id")) {
        item.GUID().SetInclude(true);
        item.GUID().SetGUID(id.TextValue());
    }
    if (const XmlNode pubDate = element.FirstChildNamed("pubDate"))
        item.PubDate().ParseRFC822(pubDate.TextValue());
    if (const XmlNode source = element.FirstChildNamed("source"))
        ReadSource(item.Source(), source);
    ReadItemCategories(item.Categories(), element, CategoryName::TextOrTerm);
}

void TSimpleParserAtom::ReadEntryContent(TRSSItem& item, XmlNode content) {
    item.SetDescription(FirstChildText(content));
    if (content.HasAttribute("mode") && content.Attribute("mode") == "base64")
        item.SetDescription(DecodeContent(false, item.Description()));
}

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
