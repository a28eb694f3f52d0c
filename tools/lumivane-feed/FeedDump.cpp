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

using Nodes = std::vector<DumpNode>;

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
    if (!std::isfinite(value)) {
        return date.TimeZone();
    }
    const LocalDateTime moment = DecodeDateTime(value);
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", moment.year, moment.month,
                  moment.day, moment.hour, moment.minute, moment.second);
    return std::string(buffer) + " " + date.TimeZone();
}

std::string LanguageCode(const TRSSChannelOpt& optional) {
    const auto index = static_cast<std::size_t>(optional.Language());
    return index < kLanguageCodes.size() ? std::string(kLanguageCodes[index]) : "x";
}

// Adds a text only when it holds something, to keep the dump to what the feed said.
void AddText(Nodes& nodes, const char* name, const std::string& value) {
    if (!value.empty()) {
        nodes.push_back(DumpNode::Text(name, value));
    }
}

void AddObject(Nodes& nodes, const char* name, Nodes children) {
    if (!children.empty()) {
        nodes.push_back(DumpNode::Object(name, std::move(children)));
    }
}

template <typename Collection, typename ToNode>
void AddArray(Nodes& nodes, const char* name, const Collection& collection, ToNode toNode) {
    Nodes elements;
    for (int i = 0; i < collection.Count(); ++i) {
        elements.push_back(toNode(collection[i]));
    }
    if (!elements.empty()) {
        nodes.push_back(DumpNode::Array(name, std::move(elements)));
    }
}

Nodes Keywords(const TiTunesKeywords& keywords) {
    Nodes nodes;
    AddArray(nodes, "keywords", keywords,
             [](const TiTunesKeyword& k) { return DumpNode::Text("", k.Value()); });
    return nodes;
}

Nodes Category(const TiTunesCategory& category) {
    Nodes nodes;
    AddText(nodes, "category", category.Category());
    AddText(nodes, "subCategory", category.SubCategory());
    return nodes;
}

DumpNode ChannelITunes(const TiTunesChannelExtra& extra) {
    Nodes nodes{DumpNode::Flag("block", extra.Block()),
                DumpNode::Flag("explicit", extra.Explict())};
    AddObject(nodes, "category", Category(extra.Category()));
    for (DumpNode& keywords : Keywords(extra.KeyWords())) {
        nodes.push_back(std::move(keywords));
    }
    Nodes owner;
    AddText(owner, "name", extra.Owner().Name());
    AddText(owner, "email", extra.Owner().EmailAddress());
    AddObject(nodes, "owner", std::move(owner));
    AddText(nodes, "subtitle", extra.Subtitle());
    AddText(nodes, "summary", extra.Summary());
    AddText(nodes, "author", extra.Author());
    AddText(nodes, "image", extra.Image());
    return DumpNode::Object("itunes", std::move(nodes));
}

DumpNode ItemITunes(const TiTunesItemExtra& extra) {
    Nodes nodes{DumpNode::Text("duration", extra.Duration().Duration()),
                DumpNode::Flag("block", extra.Block()),
                DumpNode::Flag("explicit", extra.Explict())};
    AddText(nodes, "author", extra.Author());
    AddObject(nodes, "category", Category(extra.Category()));
    for (DumpNode& keywords : Keywords(extra.KeyWords())) {
        nodes.push_back(std::move(keywords));
    }
    AddText(nodes, "subtitle", extra.Subtitle());
    AddText(nodes, "summary", extra.Summary());
    return DumpNode::Object("itunes", std::move(nodes));
}

void AddChannelParts(Nodes& nodes, const TRSSChannelOpt& optional) {
    if (optional.Cloud().Include()) {
        const TRSSCloud& cloud = optional.Cloud();
        nodes.push_back(DumpNode::Object(
            "cloud", {DumpNode::Text("domain", cloud.Domain()),
                      DumpNode::Number("port", cloud.Port()), DumpNode::Text("path", cloud.Path()),
                      DumpNode::Text("registerProcedure", cloud.RegisterProcedure()),
                      DumpNode::Text("protocol", cloud.Protocol())}));
    }
    if (optional.Image().Include()) {
        const TRSSImage& image = optional.Image();
        nodes.push_back(DumpNode::Object(
            "image", {DumpNode::Text("url", image.Required().URL()),
                      DumpNode::Text("title", image.Required().Title()),
                      DumpNode::Text("link", image.Required().Link()),
                      DumpNode::Number("width", image.Optional().Width()),
                      DumpNode::Number("height", image.Optional().Height()),
                      DumpNode::Text("description", image.Optional().Description())}));
    }
    if (optional.TextInput().Include()) {
        const TRSSTextInput& input = optional.TextInput();
        nodes.push_back(
            DumpNode::Object("textInput", {DumpNode::Text("title", input.Title()),
                                           DumpNode::Text("description", input.Description()),
                                           DumpNode::Text("name", input.TextInputName()),
                                           DumpNode::Text("link", input.Link())}));
    }
}

void AddSkips(Nodes& nodes, const TRSSChannelOpt& optional) {
    const TRSSChannelSkipHours& h = optional.SkipHours();
    const bool hours[24] = {h.h00(), h.h01(), h.h02(), h.h03(), h.h04(), h.h05(), h.h06(), h.h07(),
                            h.h08(), h.h09(), h.h10(), h.h11(), h.h12(), h.h13(), h.h14(), h.h15(),
                            h.h16(), h.h17(), h.h18(), h.h19(), h.h20(), h.h21(), h.h22(), h.h23()};
    Nodes skipHours;
    for (int hour = 0; hour < 24; ++hour) {
        if (hours[hour]) {
            skipHours.push_back(DumpNode::Number("", hour));
        }
    }
    const TRSSChannelSkipDays& d = optional.SkipDays();
    const std::pair<const char*, bool> days[] = {
        {"Monday", d.Monday()},     {"Tuesday", d.Tuesday()}, {"Wednesday", d.Wednesday()},
        {"Thursday", d.Thursday()}, {"Friday", d.Friday()},   {"Saturday", d.Saturday()},
        {"Sunday", d.Sunday()}};
    Nodes skipDays;
    for (const auto& [name, skipped] : days) {
        if (skipped) {
            skipDays.push_back(DumpNode::Text("", name));
        }
    }
    if (!skipHours.empty()) {
        nodes.push_back(DumpNode::Array("skipHours", std::move(skipHours)));
    }
    if (!skipDays.empty()) {
        nodes.push_back(DumpNode::Array("skipDays", std::move(skipDays)));
    }
}

DumpNode Channel(const TRSSChannel& channel, bool podcast) {
    const TRSSChannelOpt& optional = channel.Optional();
    Nodes nodes{DumpNode::Text("title", channel.Required().Title()),
                DumpNode::Text("link", channel.Required().Link()),
                DumpNode::Text("description", channel.Required().Desc())};
    AddText(nodes, "aboutURL", channel.AboutURL());
    nodes.push_back(DumpNode::Text("language", LanguageCode(optional)));
    AddText(nodes, "xLang", optional.XLang());
    AddText(nodes, "copyright", optional.Copyright());
    AddText(nodes, "managingEditor", optional.ManagingEditor());
    AddText(nodes, "webMaster", optional.WebMaster());
    nodes.push_back(DumpNode::Text("pubDate", DateText(optional.PubDate())));
    nodes.push_back(DumpNode::Text("lastBuildDate", DateText(optional.LastBuildDate())));
    AddArray(nodes, "categories", optional.Categories(), [](const TRSSChannelCategory& c) {
        return DumpNode::Object(
            "", {DumpNode::Text("category", c.Category()), DumpNode::Text("domain", c.Domain())});
    });
    nodes.push_back(DumpNode::Text("generator", optional.Generator()));
    nodes.push_back(DumpNode::Text("docs", optional.Docs()));
    nodes.push_back(DumpNode::Number("ttl", optional.TTL()));
    AddText(nodes, "rating", optional.Rating());
    AddChannelParts(nodes, optional);
    AddSkips(nodes, optional);
    if (podcast) {
        nodes.push_back(ChannelITunes(channel.iTunes()));
    }
    return DumpNode::Object("channel", std::move(nodes));
}

void AddItemParts(Nodes& nodes, const TRSSItem& item) {
    Nodes author;
    AddText(author, "name", item.Author().Name());
    AddText(author, "email", item.Author().EMail());
    AddText(author, "url", item.Author().URL());
    AddObject(nodes, "author", std::move(author));
    AddArray(nodes, "categories", item.Categories(), [](const TRSSItemCategory& c) {
        return DumpNode::Object(
            "", {DumpNode::Text("title", c.Title()), DumpNode::Text("domain", c.Domain())});
    });
    AddText(nodes, "comments", item.Comments());
    if (item.Enclosure().Include()) {
        nodes.push_back(DumpNode::Object(
            "enclosure", {DumpNode::Text("url", item.Enclosure().URL()),
                          DumpNode::Number("length", item.Enclosure().Length()),
                          DumpNode::Text("type", item.Enclosure().EnclosureType())}));
    }
    if (item.GUID().Include()) {
        nodes.push_back(
            DumpNode::Object("guid", {DumpNode::Text("guid", item.GUID().GUID()),
                                      DumpNode::Flag("isPermaLink", item.GUID().IsPermaLink())}));
    }
    if (item.Source().Include()) {
        nodes.push_back(DumpNode::Object("source", {DumpNode::Text("title", item.Source().Title()),
                                                    DumpNode::Text("url", item.Source().URL())}));
    }
}

DumpNode Item(const TRSSItem& item, bool podcast) {
    Nodes nodes{DumpNode::Text("title", item.Title()), DumpNode::Text("link", item.Link()),
                DumpNode::Text("pubDate", DateText(item.PubDate())),
                DumpNode::Text("description", item.Description()),
                DumpNode::Text("contentType", ContentTypeName(item.ContentType()))};
    AddItemParts(nodes, item);
    if (podcast) {
        nodes.push_back(ItemITunes(item.iTunes()));
    }
    return DumpNode::Object("", std::move(nodes));
}

} // namespace

std::string ErrorClassName(const std::exception& error) {
    const char* mangled = typeid(error).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    constexpr std::string_view ownNamespace = "lumivane::";
    return name.starts_with(ownNamespace) ? name.substr(ownNamespace.size()) : name;
}

DumpNode DumpFeed(const TSimpleFeed& feed, const std::exception* error) {
    const bool podcast = feed.XMLType() == TXMLType::xtiTunes;
    Nodes items;
    for (int i = 0; i < feed.Items().Count(); ++i) {
        items.push_back(Item(feed.Items()[i], podcast));
    }
    Nodes root{DumpNode::Text("kind", KindName(feed.XMLType())),
               DumpNode::Text("version", feed.Version()), Channel(feed.Channel(), podcast),
               DumpNode::Array("items", std::move(items))};
    if (error) {
        root.push_back(DumpNode::Object("error", {DumpNode::Text("class", ErrorClassName(*error)),
                                                  DumpNode::Text("message", error->what())}));
    }
    return DumpNode::Object("", std::move(root));
}

} // namespace lumivane::feeddump
