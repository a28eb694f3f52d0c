/*
 * Copies RSS elements from the XML tree into the channel and item model, for the parsers of
 * several feed kinds. Channel children take one of two routes: plain text values go through a name
 * table, and elements with parts of their own go to a dedicated reader. Items are read by one
 * routine whose order of steps decides which source wins when two elements fill the same field.
 * Errors are thrown straight through and nothing is undone, so the place where a reader sets its
 * Include flag or appends an entry decides what remains after a failure.
 */
#include "feed/RssElements.h"

#include "feed/FeedErrors.h"
#include "feed/SimpleFeed.h"
#include "feed/SimpleFeedUtils.h"

#include <array>

namespace lumivane {

namespace {

using ChannelReader = void (*)(TRSSChannel&, XmlNode);

// Ties a qualified element name to the setter call for it. The readers are lambdas without
// captures, so they convert to plain function pointers and the table needs no state of its own.
struct TextValuedElement {
    std::string_view name;
    ChannelReader read;
};

// The size must equal the number of rows: one row too many does not compile, while one too few
// would leave an entry with an empty name and a null reader. The names differ from each other, so
// the order of rows has no effect.
const std::array<TextValuedElement, 13> kTextValuedElements = {{
    {"title", [](TRSSChannel& c, XmlNode n) { c.Required().SetTitle(n.TextValue()); }},
    {"link", [](TRSSChannel& c, XmlNode n) { c.Required().SetLink(n.TextValue()); }},
    {"description", [](TRSSChannel& c, XmlNode n) { c.Required().SetDesc(n.TextValue()); }},
    {"language", [](TRSSChannel& c, XmlNode n) { ReadLanguage(c.Optional(), n.TextValue()); }},
    {"copyright", [](TRSSChannel& c, XmlNode n) { c.Optional().SetCopyright(n.TextValue()); }},
    {"managingEditor",
     [](TRSSChannel& c, XmlNode n) { c.Optional().SetManagingEditor(n.TextValue()); }},
    {"webMaster", [](TRSSChannel& c, XmlNode n) { c.Optional().SetWebMaster(n.TextValue()); }},
    {"pubDate",
     [](TRSSChannel& c, XmlNode n) { c.Optional().PubDate().ParseRFC822(n.TextValue()); }},
    {"lastBuildDate",
     [](TRSSChannel& c, XmlNode n) { c.Optional().LastBuildDate().ParseRFC822(n.TextValue()); }},
    {"generator", [](TRSSChannel& c, XmlNode n) { c.Optional().SetGenerator(n.TextValue()); }},
    {"docs", [](TRSSChannel& c, XmlNode n) { c.Optional().SetDocs(n.TextValue()); }},
    {"ttl", [](TRSSChannel& c, XmlNode n) { c.Optional().SetTTL(n.IntegerValue()); }},
    {"rating", [](TRSSChannel& c, XmlNode n) { c.Optional().SetRating(n.TextValue()); }},
}};

// Only when the element carries attributes; then all five must be there.
void ReadCloud(TRSSCloud& cloud, XmlNode element) {
    // Set before the attributes are read, so an error in one of them leaves the cloud marked as
    // included with the earlier fields filled.
    cloud.SetInclude(element.HasAttributes());
    if (!cloud.Include())
        return;
    cloud.SetDomain(element.AttributeNamed("domain").TextValue());
    // SetPort raises anything below 2 to 1, so port="0" is stored as 1.
    cloud.SetPort(element.AttributeNamed("port").IntegerValue());
    cloud.SetPath(element.AttributeNamed("path").TextValue());
    cloud.SetRegisterProcedure(element.AttributeNamed("registerProcedure").TextValue());
    cloud.SetProtocol(element.AttributeNamed("protocol").TextValue());
}

// With neither an isPermaLink attribute nor the default, the flag keeps its value, which is false
// for a new item.
void ReadGuid(TRSSItemGUID& guid, XmlNode element, bool permaLinkByDefault) {
    guid.SetInclude(true);
    guid.SetGUID(element.TextValue());
    // Text() is used instead of TextValue(), so an empty attribute reads as false rather than
    // raising. The comparison is exact: "true" gives true, "True" or "1" gives false. A present
    // attribute always overrides the default.
    if (const XmlNode permaLink = element.AttributeNamed("isPermaLink"))
        guid.SetIsPermaLink(permaLink.Text() == "true");
    else if (permaLinkByDefault)
        guid.SetIsPermaLink(true);
}

} // namespace

void RaiseRequiredField(const std::string& path) {
    throw ESimpleFeedException("Required Field Missing. Field: " + path);
}

// Checks presence, not content: an empty url element passes here and raises later, when its text
// is read. An image with url and title but no link gives "Required Field Missing. Field: image ->
// link".
void RequireChildren(XmlNode parent, std::string_view parentName,
                     std::initializer_list<std::string_view> names) {
    for (std::string_view name : names)
        if (!parent.FirstChildNamed(name))
            RaiseRequiredField(std::string(parentName) + " -> " + std::string(name));
}

// Stops at the first gap in the order of the list: an enclosure without length and type is
// reported as "enclosure -> length".
void RequireAttributes(XmlNode parent, std::string_view parentName,
                       std::initializer_list<std::string_view> names) {
    for (std::string_view name : names)
        if (!parent.AttributeNamed(name))
            RaiseRequiredField(std::string(parentName) + " -> " + std::string(name));
}

std::string FirstChildText(XmlNode element) {
    // Childless elements must leave here too, since the line below needs a first child to exist.
    if (!element.HasChildNodes() || element.HasOnlyTextChildren())
        return element.TextValue();
    // Later siblings are dropped: a div holding "a" followed by a p holding "b" gives "a".
    return element.FirstChildNode().TextValue();
}

// Sets the language and its raw code together, so the two agree after each call.
void ReadLanguage(TRSSChannelOpt& optional, const std::string& code) {
    optional.SetLanguage(StrToLanguage(code));
    // The code is kept only when it maps to langX. For a known language the old text is cleared,
    // or a code from an earlier element would linger beside it.
    optional.SetXLang(optional.Language() == TLanguages::langX ? code : std::string());
}

// Appends on each call, so repeated elements add up. The entry exists before its text is read and
// stays in the list, without a name, when that read raises.
void ReadChannelCategory(TRSSChannel& channel, XmlNode category) {
    TRSSChannelCategory& added = channel.Optional().Categories().Add();
    added.SetCategory(category.TextValue());
    if (const XmlNode domain = category.AttributeNamed("domain"))
        added.SetDomain(domain.TextValue());
}

bool ReadTextValuedChannelElement(TRSSChannel& channel, XmlNode child, bool passOverEmpty) {
    // Text nodes, comments and the like between the elements are reported as not handled.
    if (!child.IsElement())
        return false;
    for (const TextValuedElement& element : kTextValuedElements) {
        if (!child.HasQualifiedName(element.name))
            continue;
        // A skipped empty element still counts as recognised, so the caller does not try it
        // elsewhere, and the field keeps what it had: an empty ttl leaves the default of 60.
        if (!passOverEmpty || !child.Text().empty())
            element.read(channel, child);
        return true;
    }
    return false;
}

// Takes the whole feed rather than its channel because the skipHours and skipDays readers need it.
bool ReadStructuredChannelElement(TSimpleFeed& simpleFeed, XmlNode child) {
    TRSSChannelOpt& optional = simpleFeed.Channel().Optional();
    // Qualified names are compared, so a prefixed element such as "itunes:image" is not taken for
    // the plain "image".
    if (child.HasQualifiedName("cloud"))
        ReadCloud(optional.Cloud(), child);
    else if (child.HasQualifiedName("image"))
        ReadImage(optional.Image(), child);
    else if (child.HasQualifiedName("textInput"))
        ReadTextInput(optional.TextInput(), child);
    else if (child.HasQualifiedName("skipHours"))
        ReadSkipHours(child, simpleFeed);
    else if (child.HasQualifiedName("skipDays"))
        ReadSkipDays(child, simpleFeed);
    else
        return false;
    return true;
}

void ReadImage(TRSSImage& image, XmlNode element) {
    // Runs before the first setter, so an image lacking a required child raises while the model's
    // image is still untouched.
    RequireChildren(element, "image", {"url", "title", "link"});
    image.SetInclude(element.HasChildNodes());
    if (!image.Include())
        return;
    image.Required().SetURL(element.FirstChildNamed("url").TextValue());
    image.Required().SetTitle(element.FirstChildNamed("title").TextValue());
    image.Required().SetLink(element.FirstChildNamed("link").TextValue());
    if (const XmlNode description = element.FirstChildNamed("description"))
        image.Optional().SetDescription(description.TextValue());
    // The setters clamp the size: a width of 200 is stored as 144, a height of 500 as 400.
    if (const XmlNode width = element.FirstChildNamed("width"))
        image.Optional().SetWidth(width.IntegerValue());
    if (const XmlNode height = element.FirstChildNamed("height"))
        image.Optional().SetHeight(height.IntegerValue());
}

void ReadTextInput(TRSSTextInput& textInput, XmlNode element) {
    // The list order decides the message: an element with only a title is reported as "textInput
    // -> description".
    RequireChildren(element, "textInput", {"title", "description", "name", "link"});
    textInput.SetInclude(element.HasChildNodes());
    if (!textInput.Include())
        return;
    textInput.SetTitle(element.FirstChildNamed("title").TextValue());
    textInput.SetDescription(element.FirstChildNamed("description").TextValue());
    textInput.SetLink(element.FirstChildNamed("link").TextValue());
    textInput.SetTextInputName(element.FirstChildNamed("name").TextValue());
}

void ReadEnclosure(TRSSItemEnclosure& enclosure, XmlNode element) {
    RequireAttributes(element, "enclosure", {"url", "length", "type"});
    enclosure.SetURL(element.AttributeNamed("url").TextValue());
    enclosure.SetLength(element.AttributeNamed("length").IntegerValue());
    enclosure.SetEnclosureType(element.AttributeNamed("type").TextValue());
    // Set last, so an enclosure whose length fails to convert is not marked as included, although
    // its URL is already stored.
    enclosure.SetInclude(true);
}

void ReadSource(TRSSItemSource& source, XmlNode element) {
    RequireAttributes(element, "source", {"url"});
    // Set before the reads, unlike in ReadEnclosure: a source with an empty title raises but
    // remains marked as included.
    source.SetInclude(true);
    source.SetTitle(element.TextValue());
    source.SetURL(element.AttributeNamed("url").TextValue());
}

// Atom 1.0 puts a category's name into its "term" attribute and leaves the element empty.
std::string CategoryText(XmlNode category, CategoryName name) {
    // The element's own text wins over the attribute. An empty category with term="news" gives
    // "news"; with an empty or absent term, the read below raises.
    if (name == CategoryName::TextOrTerm && category.Text().empty())
        if (const XmlNode term = category.AttributeNamed("term"); term && !term.Text().empty())
            return term.Text();
    return category.TextValue();
}

void ReadItemCategories(TRSSItemCategories& categories, XmlNode item, CategoryName name) {
    for (XmlNode child : item.Children()) {
        // The local name is compared, so a category with a namespace prefix is collected as well.
        if (!child.HasLocalName("category"))
            continue;
        // Added before its name is known; if reading the name raises, the untitled entry stays and
        // the categories after it are not read.
        TRSSItemCategory& category = categories.Add();
        category.SetTitle(CategoryText(child, name));
        if (const XmlNode domain = child.AttributeNamed("domain"))
            category.SetDomain(domain.TextValue());
    }
}

void ReadRssItem(TRSSItems& items, XmlNode element, const RssItemRules& rules) {
    TRSSItem& item = items.Add();
    // Runs before the required-field check, so the hook also sees items that are then rejected.
    if (rules.appended)
        rules.appended(item);
    // Either element is enough; when both are absent the error names the title. The item has been
    // appended by now and stays in the list.
    if (!element.FirstChildNamed("title") && !element.FirstChildNamed("description"))
        RaiseRequiredField("item -> title");
    if (const XmlNode title = element.FirstChildNamed("title"))
        item.SetTitle(title.TextValue());
    if (const XmlNode link = element.FirstChildNamed("link"))
        item.SetLink(link.TextValue());
    // Placed after the link so that the hook can inspect or replace it. Fields read further down
    // can overwrite what the hook sets.
    if (rules.afterLink)
        rules.afterLink(element, item);
    if (rules.readsContent) {
        // The last one present wins: description over content:encoded over content.
        for (std::string_view name : {"content", "content:encoded", "description"})
            if (const XmlNode content = element.FirstChildNamed(name))
                item.SetDescription(FirstChildText(content));
    } else if (const XmlNode description = element.FirstChildNamed("description")) {
        // Reads the element itself, so a description with mixed content raises here, where
        // FirstChildText would have taken its first child.
        item.SetDescription(description.TextValue());
    }
    if (const XmlNode author = element.FirstChildNamed("author"))
        item.Author().SetName(author.TextValue());
    if (const XmlNode comments = element.FirstChildNamed("comments"))
        item.SetComments(comments.TextValue());
    // Shares its target with pubDate, which is read later and therefore wins when an item has
    // both.
    if (const XmlNode date = element.FirstChildNamed("dc:date"))
        item.PubDate().ParseW3CDate(date.TextValue());
    if (const XmlNode enclosure = element.FirstChildNamed("enclosure"))
        ReadEnclosure(item.Enclosure(), enclosure);
    // Without a guid element Include stays false, which tells a GUID made up on first read from
    // one the feed supplied.
    if (const XmlNode guid = element.FirstChildNamed("guid"))
        ReadGuid(item.GUID(), guid, rules.permaLinkByDefault);
    if (const XmlNode pubDate = element.FirstChildNamed("pubDate"))
        item.PubDate().ParseRFC822(pubDate.TextValue());
    if (const XmlNode source = element.FirstChildNamed("source"))
        ReadSource(item.Source(), source);
    // Read last, so a faulty category costs none of the item's other fields.
    ReadItemCategories(item.Categories(), element, CategoryName::Text);
}

} // namespace lumivane
