/*
 * Drives one feed from address or bytes to a filled model. LoadFromHTTP passes the body to
 * LoadFromStream, which loads the XML document and calls ParseXML; that picks a parser by the root
 * element and lets it write into this feed's fresh channel and items. Each load replaces the
 * document and the model, so references taken from Channel(), Items() or XMLFile() before it no
 * longer hold afterwards.
 */
#include "feed/SimpleFeed.h"

#include "common/Ascii.h"
#include "feed/FeedErrors.h"
#include "feed/IdHTTP.h"
#include "feed/SimpleParserAtom.h"
#include "feed/SimpleParserRDF.h"
#include "feed/SimpleParserRSS.h"
#include "feed/SimpleParseriTunes.h"

#include <exception>

namespace lumivane {

namespace {

constexpr int kNotModified = 304;

// RSS leaves the switch and shares the final return, so a value without a case also gets the RSS
// parser.
std::unique_ptr<TSimpleParserBase> CreateParser(TXMLType type, TSimpleFeed& feed) {
    switch (type) {
    case TXMLType::xtRDF:
        return std::make_unique<TSimpleParserRDF>(feed);
    case TXMLType::xtAtom:
        return std::make_unique<TSimpleParserAtom>(feed);
    case TXMLType::xtiTunes:
        return std::make_unique<TSimpleParseriTunes>(feed);
    case TXMLType::xtRSS:
        break;
    }
    return std::make_unique<TSimpleParserRSS>(feed);
}

} // namespace

TSimpleFeed::TSimpleFeed(TNotifyEvent onCreate)
    : FChannel(std::make_unique<TRSSChannel>()), FItems(std::make_unique<TRSSItems>()),
      FXMLFile(std::make_unique<XmlDocument>()), FOnCreate(std::move(onCreate)) {
    // Channel, items and document exist by now, so the handler may use them.
    if (FOnCreate)
        FOnCreate(*this);
}

TSimpleFeed::~TSimpleFeed() = default;

void TSimpleFeed::LoadFromHTTP(const std::string& URL) {
    if (!FIndyHTTP)
        throw ESimpleFeedException("Required Component Missing. Component: idHTTP");
    std::string body;
    std::exception_ptr transferError;
    try {
        FIndyHTTP->Get(URL, body);
    } catch (...) {
        transferError = std::current_exception();
    }
    if (!transferError && FIndyHTTP->ResponseCode() == kNotModified)
        return; // the caller's copy is current; document and model stay as they are
    // Whatever arrived is still loaded. When the transfer failed, its error is what the caller
    // learns, also when the load failed too: a parse error of a half or empty body would only
    // hide what happened.
    try {
        LoadFromStream(body);
    } catch (...) {
        if (!transferError)
            throw;
    }
    if (transferError)
        std::rethrow_exception(transferError);
}

void TSimpleFeed::LoadFromStream(std::string_view bytes) {
    // The old share must go back before Take() waits; otherwise this feed could wait for room that
    // it occupies itself.
    ResetXMLFile();
    if (FParseBudget)
        FParseShare = FParseBudget->Take(bytes.size());
    FXMLFile->LoadFromBytes(bytes);
    ParseXML();
}

void TSimpleFeed::ResetXMLFile() {
    // The old document is freed before its share is returned, so the budget does not count memory
    // as free while it is still in use.
    FXMLFile = std::make_unique<XmlDocument>();
    FParseShare = {};
}

TXMLType TSimpleFeed::DetectXMLType(XmlNode root) const {
    const std::string name = root.QualifiedName();
    const std::string lowered = AsciiLowered(name);
    // Case is ignored, so "RDF:rdf" and "RSS" match; the error below quotes the name as written.
    if (lowered == "rdf:rdf")
        return TXMLType::xtRDF;
    if (lowered == "rss")
        return root.HasAttribute("itunes") ? TXMLType::xtiTunes : TXMLType::xtRSS;
    if (lowered == "feed" || IsAtomElement(root, "feed"))
        return TXMLType::xtAtom;
    throw ESimpleFeedException("unkown format: " + name);
}

void TSimpleFeed::ParseXML() {
    // Replaced before detection, so an unknown root leaves an empty model, not the previous
    // feed's.
    FChannel = std::make_unique<TRSSChannel>();
    FItems = std::make_unique<TRSSItems>();
    const XmlNode root = FXMLFile->DocumentElement();
    FXMLType = DetectXMLType(root);
    // Without the attribute the version of the previous load, or the initial "2.0", remains.
    if (root.HasAttribute("version"))
        FVersion = std::string(root.Attribute("version"));
    CreateParser(FXMLType, *this)->Parse();
    // Not reached when parsing raises.
    if (FOnParseXML)
        FOnParseXML(*this);
}

} // namespace lumivane
