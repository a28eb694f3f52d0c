#pragma once

#include "feed/SimpleParserBase.h"
#include "feed/XmlDom.h"

namespace lumivane {

class TRSSItem;

// RSS 2.0: the channel element holds the channel's fields and the items.
class TSimpleParserRSS : public TSimpleParserBase {
public:
    using TSimpleParserBase::TSimpleParserBase;
    void Parse() override;

protected:
    // Whether an empty text-valued channel element is skipped or read (and
    // so raises the conversion error).
    virtual bool PassesOverEmptyText() const { return true; }
    virtual void ItemAppended(TRSSItem&) {}
    // Read right after an item's link.
    virtual void ReadItemExtras(XmlNode, TRSSItem&) {}
    // A channel child no RSS 2.0 reading took; false when it is not read.
    virtual bool ReadChannelExtra(XmlNode) { return false; }

private:
    void ReadChannelChild(XmlNode child);
    void ReadItem(XmlNode element);
};

} // namespace lumivane
