/*
 * Checks the channel element first and then sends each child to the first reader that accepts it.
 * Derived parsers join in through virtual hooks: one for unclaimed channel children, two called
 * while an item is read, and one that decides how empty text is treated.
 */
#include "feed/SimpleParserRSS.h"

#include "feed/RssElements.h"
#include "feed/SimpleFeed.h"

namespace lumivane {

void TSimpleParserRSS::Parse() {
    XmlNode channel = FSimpleFeed.XMLFile().DocumentElement().ChildByName("channel");
    // Runs before anything is stored, so a channel lacking one of these raises its error with the
    // model still untouched.
    for (const char* name : {"title", "link", "description"})
        if (!channel.FirstChildNamed(name))
            RaiseRequiredField(name);
    // A channel without items and categories is not read at all.
    if (!channel.FirstChildNamed("item") && !channel.FirstChildNamed("category"))
        return;
    for (XmlNode child : channel.Children())
        ReadChannelChild(child);
}

void TSimpleParserRSS::ReadChannelChild(XmlNode child) {
    TRSSChannel& channel = FSimpleFeed.Channel();
    if (child.HasQualifiedName("category"))
        ReadChannelCategory(channel, child);
    else if (child.HasQualifiedName("item"))
        ReadItem(child);
    else if (!ReadTextValuedChannelElement(channel, child, PassesOverEmptyText()) &&
             !ReadStructuredChannelElement(FSimpleFeed, child))
        ReadChannelExtra(child);
}

void TSimpleParserRSS::ReadItem(XmlNode element) {
    RssItemRules rules;
    // The lambdas forward to virtual methods, so a derived parser can extend items without
    // replacing the item reader.
    rules.appended = [this](TRSSItem& item) { ItemAppended(item); };
    rules.afterLink = [this](XmlNode node, TRSSItem& item) { ReadItemExtras(node, item); };
    ReadRssItem(FSimpleFeed.Items(), element, rules);
}

} // namespace lumivane
