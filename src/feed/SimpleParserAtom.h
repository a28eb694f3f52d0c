#pragma once

#include "feed/SimpleParserBase.h"
#include "feed/XmlDom.h"

#include <string>
#include <string_view>

namespace lumivane {

class TRSSItem;

// An element of Atom's vocabulary: named `name` without a prefix, as Atom 0.3 feeds without a
// namespace write it, or with any prefix bound to the namespace of Atom 1.0 or 0.3.
bool IsAtomElement(XmlNode node, std::string_view name);

// Atom 0.3 and 1.0, with the RSS 2.0 names that Atom feeds often borrow.
class TSimpleParserAtom : public TSimpleParserBase {
public:
    using TSimpleParserBase::TSimpleParserBase;
    void Parse() override;

private:
    void ReadFeedLevel(XmlNode child);
    void ReadEntry(XmlNode element);
    // The description from "content", or from "summary" where the entry has no content.
    void ReadEntryContent(TRSSItem& item, XmlNode content);
    // A title as the plain text a reader shows, whatever its type.
    static std::string TitleText(XmlNode title);
    void ReadChannelChecks(XmlNode child);
};

} // namespace lumivane
