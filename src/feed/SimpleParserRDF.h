#pragma once

#include "feed/SimpleParserBase.h"
#include "feed/XmlDom.h"

namespace lumivane {

// RSS 1.0 (RDF): the channel element holds only the channel's title, link
// and description; items and the other channel elements stand beside it.
class TSimpleParserRDF : public TSimpleParserBase {
public:
    using TSimpleParserBase::TSimpleParserBase;
    void Parse() override;

private:
    void ReadChannel(XmlNode element);
    void ReadRootChild(XmlNode child);
};

} // namespace lumivane
