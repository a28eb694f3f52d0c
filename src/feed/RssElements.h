#pragma once

#include "feed/SimpleFeedTypes.h"
#include "feed/XmlDom.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace lumivane {

class TSimpleFeed;

// Readers of the RSS element vocabulary that several feed kinds share.
// Every value goes through the DOM's text and integer reads, so an empty
// value raises the conversion error and mixed content the single-text error.

// ESimpleFeedException "Required Field Missing. Field: <path>".
[[noreturn]] void RaiseRequiredField(const std::string& path);
// The required-field error "<parent> -> <name>" for the first of `names`
// that `parent` lacks as a child (or as an attribute).
void RequireChildren(XmlNode parent, std::string_view parentName,
                     std::initializer_list<std::string_view> names);
void RequireAttributes(XmlNode parent, std::string_view parentName,
                       std::initializer_list<std::string_view> names);

// The element's text when its children are all text (CDATA sections
// included), else the text of its first child node; an element without
// children has its own (empty) text.
std::string FirstChildText(XmlNode element);

void ReadLanguage(TRSSChannelOpt& optional, const std::string& code);
void ReadChannelCategory(TRSSChannel& channel, XmlNode category);
// A text-valued channel element ("title", "language", "ttl", ...) by its
// qualified name; false when the child is none of them. With
// `passOverEmpty` an empty element is skipped instead of raising.
bool ReadTextValuedChannelElement(TRSSChannel& channel, XmlNode child, bool passOverEmpty);
// "cloud", "image", "textInput", "skipHours", "skipDays"; false for others.
bool ReadStructuredChannelElement(TSimpleFeed& simpleFeed, XmlNode child);
void ReadImage(TRSSImage& image, XmlNode element);
void ReadTextInput(TRSSTextInput& textInput, XmlNode element);

void ReadEnclosure(TRSSItemEnclosure& enclosure, XmlNode element);
void ReadSource(TRSSItemSource& source, XmlNode element);
// Where a category's name comes from: its text, or (Atom) its text and, when it has none, its
// "term" attribute. Without either, reading it raises the conversion error.
enum class CategoryName { Text, TextOrTerm };
// Every child whose local name is "category", in order.
void ReadItemCategories(TRSSItemCategories& categories, XmlNode item, CategoryName name);

// How one kind of feed reads an RSS item.
struct RssItemRules {
    bool readsContent = true;       // "content", "content:encoded", description's first child
    bool permaLinkByDefault = true; // a guid without isPermaLink is a permalink
    std::function<void(TRSSItem&)> appended;
    std::function<void(XmlNode, TRSSItem&)> afterLink;
};

// Appends an item and reads its fields in their fixed order; what was read
// before an error stays.
void ReadRssItem(TRSSItems& items, XmlNode element, const RssItemRules& rules);

} // namespace lumivane
