/*
 * Walks the children of the document element in order and sends each one to the reader for its
 * name. The channel element gives only title, link and description, while items, categories and
 * other channel fields are taken from its siblings through the shared RSS readers.
 */
#include "feed/SimpleParserRDF.h"

#include "feed/RssElements.h"
#include "feed/SimpleFeed.h"

namespace lumivane {

void TSimpleParserRDF::Parse() {
    for (XmlNode child : FSimpleFeed.XMLFile().DocumentElement().Children())
        ReadRootChild(child);
}

void TSimpleParserRDF::ReadRootChild(XmlNode child) {
    TRSSChannel& channel = FSimpleFeed.Channel();
    if (child.HasQualifiedName("channel")) {
        ReadChannel(child);
    } else if (child.HasQualifiedName("category")) {
        ReadChannelCategory(channel, child);
    } else if (child.HasQualifiedName("item")) {
        // Both switches are turned off for this format; the remaining rules keep their defaults.
        RssItemRules rules;
        rules.readsContent = false;
        rules.permaLinkByDefault = false;
        ReadRssItem(FSimpleFeed.Items(), child, rules);
    } else if (!ReadTextValuedChannelElement(channel, child, false)) {
        // Tried only after the text-valued reader has declined the element, so no element is read
        // twice.
        ReadStructuredChannelElement(FSimpleFeed, child);
    }
}

void TSimpleParserRDF::ReadChannel(XmlNode element) {
    TRSSChannelReq& required = FSimpleFeed.Channel().Required();
    // None of the three is required here: a missing one is simply not set, and of repeated ones
    // the last wins.
    for (XmlNode child : element.Children()) {
        if (child.HasQualifiedName("title"))
            required.SetTitle(child.TextValue());
        else if (child.HasQualifiedName("link"))
            required.SetLink(child.TextValue());
        else if (child.HasQualifiedName("description"))
            required.SetDesc(child.TextValue());
    }
}

} // namespace lumivane
