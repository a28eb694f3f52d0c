/*
 * Walks a loaded TSimpleFeed and reports it to a DumpWriter as nested, named values, without
 * knowing which output format results. DumpFeed is the entry: it writes kind and version, then
 * goes through the channel and the items, leaving their parts to helpers. Each function closes
 * with End what it opened with BeginObject or BeginArray, and the nesting depends on that pairing.
 * The XML type, read at the start, decides whether the iTunes parts are visited. Finish comes
 * last, after the details of an error.
 */
#include "FeedDump.h"

#include "feed/SimpleFeed.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <string_view>
#include <typeinfo>

namespace lumivane::feeddump {

namespace {

// There is no default label, so a compiler can warn when an enumerator is added without a name
// here. A value outside the listed cases, which a cast could produce, gives the empty string.
const char* KindName(TXMLType type) {
    switch (type) {
    case TXMLType::xtRDF:
        return "xtRDF";
    case TXMLType::xtRSS:
        return "xtRSS";
    case TXMLType::xtAtom:
        return "xtAtom";
    case TXMLType::xtiTunes:
        return "xtiTunes";
    }
    return "";
}

// Item() writes the result without checking it, so a value outside the listed cases shows up as an
// empty contentType.
const char* ContentTypeName(TContentType type) {
    switch (type) {
    case TContentType::ctText:
        return "ctText";
    case TContentType::ctHTML:
        return "ctHTML";
    case TContentType::ctXHTML:
        return "ctXHTML";
    }
    return "";
}

// "2008-05-28 14:12:00 +02:00": the wall-clock time as the feed wrote it, then its zone.
std::string DateText(const TRFC822DateTime& date) {
    const TDateTime value = date.DateTime();
    // A NaN or infinite value has no calendar date to decode, so DecodeDateTime is skipped and
    // only the zone text is returned.
    if (!std::isfinite(value)) {
        return date.TimeZone();
    }
    const LocalDateTime moment = DecodeDateTime(value);
    // A date with a four-digit year takes 19 characters and the terminator. The spare room allows
    // for wider numbers, and snprintf cuts off what does not fit instead of writing past the end.
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", moment.year, moment.month,
                  moment.day, moment.hour, moment.minute, moment.second);
    return std::string(buffer) + " " + date.TimeZone();
}

std::string LanguageCode(const TRSSChannelOpt& optional) {
    // The cast to an unsigned type turns a negative value into a very large one, so the single
    // comparison below covers both ends of the table. Whatever lies outside it is reported as "x".
    const auto index = static_cast<std::size_t>(optional.Language());
    return index < kLanguageCodes.size() ? std::string(kLanguageCodes[index]) : "x";
}

// A text only when it holds something, to keep the dump to what the feed said.
void TextIfAny(DumpWriter& out, const char* name, std::string_view value) {
    if (!value.empty()) {
        out.Text(name, value);
    }
}

// Channel and item categories: each its name (under `nameKey`) and its domain.
template <typename Collection, typename Name>
void Categories(DumpWriter& out, const Collection& categories, const char* nameKey, Name name) {
    out.BeginArray("categories", true);
    for (int i = 0; i < categories.Count(); ++i) {
        // Array elements have no key, so they are written with an empty name, here and in the
        // other lists.
        out.BeginObject("");
        // The two category classes name their text differently, Category() for a channel and
        // Title() for an item, so the caller passes a function that fetches it.
        out.Text(nameKey, name(categories[i]));
        out.Text("domain", categories[i].Domain());
        out.End();
    }
    out.End();
}

void Keywords(DumpWriter& out, const TiTunesKeywords& keywords) {
    out.BeginArray("keywords", true);
    for (int i = 0; i < keywords.Count(); ++i) {
        out.Text("", keywords[i].Value());
    }
    out.End();
}

// Shared by the channel and item iTunes parts. Each text is checked on its own, so a category
// without a subcategory writes just the one member.
void Category(DumpWriter& out, const TiTunesCategory& category) {
    out.BeginObject("category", true);
    TextIfAny(out, "category", category.Category());
    TextIfAny(out, "subCategory", category.SubCategory());
    out.End();
}

// Runs for podcast feeds only. The flags are written whether true or false, while empty texts are
// dropped.
void ChannelITunes(DumpWriter& out, const TiTunesChannelExtra& extra) {
    out.BeginObject("itunes");
    out.Flag("block", extra.Block());
    out.Flag("explicit", extra.Explict());
    Category(out, extra.Category());
    Keywords(out, extra.KeyWords());
    out.BeginObject("owner", true);
    TextIfAny(out, "name", extra.Owner().Name());
    TextIfAny(out, "email", extra.Owner().EmailAddress());
    out.End();
    TextIfAny(out, "subtitle", extra.Subtitle());
    TextIfAny(out, "summary", extra.Summary());
    TextIfAny(out, "author", extra.Author());
    TextIfAny(out, "image", extra.Image());
    out.End();
}

// Differs from the channel's version in having a duration, which is written even when empty, and
// no owner or image.
void ItemITunes(DumpWriter& out, const TiTunesItemExtra& extra) {
    out.BeginObject("itunes");
    out.Text("duration", extra.Duration().Duration());
    out.Flag("block", extra.Block());
    out.Flag("explicit", extra.Explict());
    TextIfAny(out, "author", extra.Author());
    Category(out, extra.Category());
    Keywords(out, extra.KeyWords());
    TextIfAny(out, "subtitle", extra.Subtitle());
    TextIfAny(out, "summary", extra.Summary());
    out.End();
}

// Include() decides about each part as a whole. Once a part is included, its members are written
// even when they are empty or zero, so an included image has a width and a height in the dump
// whatever their values.
void ChannelParts(DumpWriter& out, const TRSSChannelOpt& optional) {
    if (const TRSSCloud& cloud = optional.Cloud(); cloud.Include()) {
        out.BeginObject("cloud");
        out.Text("domain", cloud.Domain());
        out.Number("port", cloud.Port());
        out.Text("path", cloud.Path());
        out.Text("registerProcedure", cloud.RegisterProcedure());
        out.Text("protocol", cloud.Protocol());
        out.End();
    }
    if (const TRSSImage& image = optional.Image(); image.Include()) {
        out.BeginObject("image");
        out.Text("url", image.Required().URL());
        out.Text("title", image.Required().Title());
        out.Text("link", image.Required().Link());
        out.Number("width", image.Optional().Width());
        out.Number("height", image.Optional().Height());
        out.Text("description", image.Optional().Description());
        out.End();
    }
    if (const TRSSTextInput& input = optional.TextInput(); input.Include()) {
        out.BeginObject("textInput");
        out.Text("title", input.Title());
        out.Text("description", input.Description());
        out.Text("name", input.TextInputName());
        out.Text("link", input.Link());
        out.End();
    }
}

void Skips(DumpWriter& out, const TRSSChannelOpt& optional) {
    const TRSSChannelSkipHours& h = optional.SkipHours();
    // The position in this array is the hour itself, so the getters must stay in order from h00 to
    // h23. With h05() and h23() true, the loop below writes 5 and 23.
    const bool hours[24] = {h.h00(), h.h01(), h.h02(), h.h03(), h.h04(), h.h05(), h.h06(), h.h07(),
                            h.h08(), h.h09(), h.h10(), h.h11(), h.h12(), h.h13(), h.h14(), h.h15(),
                            h.h16(), h.h17(), h.h18(), h.h19(), h.h20(), h.h21(), h.h22(), h.h23()};
    out.BeginArray("skipHours", true);
    for (int hour = 0; hour < 24; ++hour) {
        if (hours[hour]) {
            out.Number("", hour);
        }
    }
    out.End();
    const TRSSChannelSkipDays& d = optional.SkipDays();
    // Pairing each getter with its name keeps the output in order from Monday to Sunday, whatever
    // order the feed used.
    const std::pair<const char*, bool> days[] = {
        {"Monday", d.Monday()},     {"Tuesday", d.Tuesday()}, {"Wednesday", d.Wednesday()},
        {"Thursday", d.Thursday()}, {"Friday", d.Friday()},   {"Saturday", d.Saturday()},
        {"Sunday", d.Sunday()}};
    out.BeginArray("skipDays", true);
    for (const auto& [name, skipped] : days) {
        if (skipped) {
            out.Text("", name);
        }
    }
    out.End();
}

void Channel(DumpWriter& out, const TRSSChannel& channel, bool podcast) {
    const TRSSChannelOpt& optional = channel.Optional();
    out.BeginObject("channel");
    out.Text("title", channel.Required().Title());
    out.Text("link", channel.Required().Link());
    out.Text("description", channel.Required().Desc());
    TextIfAny(out, "aboutURL", channel.AboutURL());
    // This code comes from the language enumeration and is written for every channel; xLang is a
    // separate text that follows only when it is not empty.
    out.Text("language", LanguageCode(optional));
    TextIfAny(out, "xLang", optional.XLang());
    TextIfAny(out, "copyright", optional.Copyright());
    TextIfAny(out, "managingEditor", optional.ManagingEditor());
    TextIfAny(out, "webMaster", optional.WebMaster());
    // Dates are written without a check for emptiness: when DateText finds no finite value, the
    // member still appears and holds only the zone.
    out.Text("pubDate", DateText(optional.PubDate()));
    out.Text("lastBuildDate", DateText(optional.LastBuildDate()));
    Categories(out, optional.Categories(), "category",
               [](const TRSSChannelCategory& c) { return c.Category(); });
    out.Text("generator", optional.Generator());
    out.Text("docs", optional.Docs());
    out.Number("ttl", optional.TTL());
    TextIfAny(out, "rating", optional.Rating());
    ChannelParts(out, optional);
    Skips(out, optional);
    // The flag describes the whole feed, so the channel and all its items agree on whether they
    // have an itunes object.
    if (podcast) {
        ChannelITunes(out, channel.iTunes());
    }
    out.End();
}

// Adds members to the item object that Item() has opened and will close, so the calls in here must
// balance among themselves.
void ItemParts(DumpWriter& out, const TRSSItem& item) {
    out.BeginObject("author", true);
    TextIfAny(out, "name", item.Author().Name());
    TextIfAny(out, "email", item.Author().EMail());
    TextIfAny(out, "url", item.Author().URL());
    out.End();
    Categories(out, item.Categories(), "title",
               [](const TRSSItemCategory& c) { return c.Title(); });
    TextIfAny(out, "comments", item.Comments());
    // Enclosure, GUID and source follow the rule of the channel's parts: Include() covers the
    // object as a whole, and a zero length is still written.
    if (const TRSSItemEnclosure& enclosure = item.Enclosure(); enclosure.Include()) {
        out.BeginObject("enclosure");
        out.Text("url", enclosure.URL());
        out.Number("length", enclosure.Length());
        out.Text("type", enclosure.EnclosureType());
        out.End();
    }
    if (const TRSSItemGUID& guid = item.GUID(); guid.Include()) {
        out.BeginObject("guid");
        out.Text("guid", guid.GUID());
        out.Flag("isPermaLink", guid.IsPermaLink());
        out.End();
    }
    if (const TRSSItemSource& source = item.Source(); source.Include()) {
        out.BeginObject("source");
        out.Text("title", source.Title());
        out.Text("url", source.URL());
        out.End();
    }
}

void Item(DumpWriter& out, const TRSSItem& item, bool podcast) {
    out.BeginObject("");
    out.Text("title", item.Title());
    out.Text("link", item.Link());
    out.Text("pubDate", DateText(item.PubDate()));
    out.Text("description", item.Description());
    out.Text("contentType", ContentTypeName(item.ContentType()));
    ItemParts(out, item);
    if (podcast) {
        ItemITunes(out, item.iTunes());
    }
    out.End();
}

} // namespace

std::string ErrorClassName(const std::exception& error) {
    // For a class with virtual functions, typeid on a reference gives the dynamic type, so a
    // derived error caught as std::exception still reports its own class.
    const char* mangled = typeid(error).name();
    int status = 0;
    // The demangled name is allocated with malloc, so it has to be released with std::free and not
    // with delete. On failure the pointer is null and the mangled name is used instead.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    constexpr std::string_view ownNamespace = "lumivane::";
    // Only the leading namespace is cut: lumivane::EDOMParseError becomes EDOMParseError,
    // lumivane::feeddump::ESourceError becomes feeddump::ESourceError, and std::runtime_error
    // stays whole.
    return name.starts_with(ownNamespace) ? name.substr(ownNamespace.size()) : name;
}

// The error is only read during the call and may be null. The feed may be one that failed partway
// through loading; what it holds by then is written in the same way as a complete one.
void DumpFeed(DumpWriter& out, const TSimpleFeed& feed, const std::exception* error) {
    const bool podcast = feed.XMLType() == TXMLType::xtiTunes;
    out.Text("kind", KindName(feed.XMLType()));
    out.Text("version", feed.Version());
    Channel(out, feed.Channel(), podcast);
    out.BeginArray("items");
    for (int i = 0; i < feed.Items().Count(); ++i) {
        Item(out, feed.Items()[i], podcast);
    }
    out.End();
    // The error follows the items, so the order of the members before it is the same for a failed
    // load as for a good one.
    if (error) {
        out.BeginObject("error");
        out.Text("class", ErrorClassName(*error));
        out.Text("message", error->what());
        out.End();
    }
    // By now every object and array is closed.
    out.Finish();
}

} // namespace lumivane::feeddump
