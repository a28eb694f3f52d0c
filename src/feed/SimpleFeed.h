#pragma once

#include "feed/ParseBudget.h"
#include "feed/SimpleFeedTypes.h"
#include "feed/XmlDom.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace lumivane {

class TIdHTTP;
class TSimpleFeed;

using TNotifyEvent = std::function<void(TSimpleFeed& sender)>;

// The feed component: fetches a feed document, loads it into an XML
// document, detects its kind and lets the matching parser fill the model.
// Every failure is raised to the caller; nothing is caught or rolled back.
class TSimpleFeed {
public:
    explicit TSimpleFeed(TNotifyEvent onCreate = {});
    ~TSimpleFeed();
    TSimpleFeed(const TSimpleFeed&) = delete;
    TSimpleFeed& operator=(const TSimpleFeed&) = delete;

    TRSSChannel& Channel() { return *FChannel; }
    const TRSSChannel& Channel() const { return *FChannel; }
    TRSSItems& Items() { return *FItems; }
    const TRSSItems& Items() const { return *FItems; }

    const std::string& Version() const { return FVersion; }
    void SetVersion(std::string value) { FVersion = std::move(value); }
    TXMLType XMLType() const { return FXMLType; }
    void SetXMLType(TXMLType value) { FXMLType = value; }
    XmlDocument& XMLFile() { return *FXMLFile; }
    const XmlDocument& XMLFile() const { return *FXMLFile; }
    // Referenced, not owned.
    TIdHTTP* IndyHTTP() const { return FIndyHTTP; }
    void SetIndyHTTP(TIdHTTP* value) { FIndyHTTP = value; }
    std::string SimpleFeedVersion() const { return kSimpleFeedVersion; }
    // Shared with the other feed components loading at the same time; null
    // (the default) parses without waiting. Referenced, not owned.
    void SetParseBudget(ParseBudget* value) { FParseBudget = value; }

    const TNotifyEvent& OnCreate() const { return FOnCreate; }
    // Belongs to feed writing, which nothing here does.
    const TNotifyEvent& OnGenerateXML() const { return FOnGenerateXML; }
    void SetOnGenerateXML(TNotifyEvent value) { FOnGenerateXML = std::move(value); }
    const TNotifyEvent& OnParseXML() const { return FOnParseXML; }
    void SetOnParseXML(TNotifyEvent value) { FOnParseXML = std::move(value); }

    // Fetches the address with IndyHTTP, then loads whatever body arrived,
    // also after a failed transfer. A failed transfer raises its own error
    // after that load, whatever the load's outcome; otherwise a failed load
    // raises the load's error. A 304 answer (to validators set on IndyHTTP)
    // loads nothing and changes nothing: the caller checks
    // IndyHTTP()->ResponseCode().
    void LoadFromHTTP(const std::string& URL);
    // Loads the bytes as a new document, detects its kind and parses it;
    // with a parse budget, first waits until the bytes fit into it.
    void LoadFromStream(std::string_view bytes);
    // Replaces XMLFile by a fresh, empty document, and gives back its share
    // of the parse budget.
    void ResetXMLFile();
    // Detection and parser dispatch on the loaded XMLFile.
    void ParseXML();

private:
    TXMLType DetectXMLType(XmlNode root) const;

    std::unique_ptr<TRSSChannel> FChannel;
    std::unique_ptr<TRSSItems> FItems;
    std::string FVersion = "2.0";
    TXMLType FXMLType = TXMLType::xtRSS;
    // Given back after the document it was taken for is freed.
    ParseBudget::Share FParseShare;
    std::unique_ptr<XmlDocument> FXMLFile;
    TIdHTTP* FIndyHTTP = nullptr;
    ParseBudget* FParseBudget = nullptr;
    TNotifyEvent FOnCreate;
    TNotifyEvent FOnGenerateXML;
    TNotifyEvent FOnParseXML;
};

} // namespace lumivane
