#pragma once

#include "feed/SimpleParserRSS.h"

namespace lumivane {

// An RSS 2.0 podcast: the RSS walk plus the "itunes:" elements of the
// channel and the items; empty channel elements are read, not skipped.
class TSimpleParseriTunes : public TSimpleParserRSS {
public:
    using TSimpleParserRSS::TSimpleParserRSS;
    void Parse() override;

protected:
    bool PassesOverEmptyText() const override { return false; }
    void ItemAppended(TRSSItem& item) override;
    void ReadItemExtras(XmlNode element, TRSSItem& item) override;
    bool ReadChannelExtra(XmlNode child) override;
};

} // namespace lumivane
