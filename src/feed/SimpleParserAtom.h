#pragma once

#include "feed/SimpleParserBase.h"
#include "feed/XmlDom.h"

namespace lumivane {

class TRSSItem;

// Atom 0.3, with the RSS 2.0 names that Atom feeds often borrow.
class TSimpleParserAtom : public TSimpleParserBase {
public:
    using TSimpleParserBase::TSimpleParserBase;
    void Parse() override;

private:
    void ReadFeedLevel(XmlNode child);
    void ReadEntry(XmlNode element);
    void ReadEntryContent(TRSSItem& item, XmlNode content);
    void ReadChannelChecks(XmlNode child);
};

} // namespace lumivane
