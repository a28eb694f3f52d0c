/*
 * The in-memory model of a feed: one channel and a list of items, each built from small value
 * classes that the parsers fill and the rest of the program reads. Setters mostly store what they
 * are given; the exceptions are a few numbers that are forced into range. Defaults stand in for
 * what a feed leaves out, so a plausible value does not prove that the feed contained it. Where a
 * part has an Include flag, that flag is what tells a part read from the feed from an untouched
 * one.
 */
#pragma once

#include "feed/Collection.h"
#include "feed/Languages.h"
#include "feed/LazyPart.h"
#include "feed/RFC822DateTime.h"
#include "feed/iTunesTypes.h"

#include <string>

namespace lumivane {

// TSimpleFeed derives this from the root element and picks the parser by it. A new kind needs its
// own case there, or it is parsed as RSS.
enum class TXMLType { xtRDF, xtRSS, xtAtom, xtiTunes };
// Kind of markup in an item's description. It is stored separately, and setting the description
// does not change it.
enum class TContentType { ctText, ctHTML, ctXHTML };

inline constexpr const char* kSimpleFeedVersion = "ver 0.4 (Lumivane) Release 1";
// What a channel reports as its generator until a feed names one, so this text does not mean that
// the feed was written by this component.
inline constexpr const char* kDefaultGenerator = "SimpleFeed ver 0.4 (Lumivane) Release 1";
inline constexpr const char* kDefaultDocs = "https://www.rssboard.org/rss-specification";

// Title, link and description of a channel; blank ones read as a notice.
class TRSSChannelReq {
public:
    // Returned by value because the result may be a notice instead of the stored text: a title of
    // three blanks reads as "Title Required". Callers cannot tell that from a feed whose title
    // really says so.
    std::string Title() const;
    void SetTitle(std::string value) { FTitle = std::move(value); }
    std::string Link() const;
    void SetLink(std::string value) { FLink = std::move(value); }
    std::string Desc() const;
    void SetDesc(std::string value) { FDesc = std::move(value); }

private:
    // Kept exactly as set, blank or not; the notice is chosen on each read and is never stored
    // here.
    std::string FTitle;
    std::string FLink;
    std::string FDesc;
};

// The channel's cloud element. ReadCloud raises Include as soon as the element has attributes, so
// the other fields mean something only while that flag is set.
class TRSSCloud {
public:
    const std::string& Domain() const { return FDomain; }
    void SetDomain(std::string value) { FDomain = std::move(value); }
    int Port() const { return FPort; }
    // Values below 2 become 1; there is no upper limit, so 70000 is kept.
    void SetPort(int value);
    const std::string& Path() const { return FPath; }
    void SetPath(std::string value) { FPath = std::move(value); }
    const std::string& RegisterProcedure() const { return FRegisterProcedure; }
    void SetRegisterProcedure(std::string value) { FRegisterProcedure = std::move(value); }
    const std::string& Protocol() const { return FProtocol; }
    void SetProtocol(std::string value) { FProtocol = std::move(value); }
    bool Include() const { return FInclude; }
    void SetInclude(bool value) { FInclude = value; }

private:
    std::string FDomain;
    // SetPort cannot store 0, so 0 means that no port was ever set.
    int FPort = 0;
    std::string FPath;
    std::string FRegisterProcedure;
    std::string FProtocol;
    bool FInclude = false;
};

// The image parts that ReadImage insists on. Blank texts read as a notice, as in TRSSChannelReq,
// so an untouched image returns "URL Required" instead of an empty address; check
// TRSSImage::Include() before using it.
class TRSSImageReq {
public:
    std::string URL() const;
    void SetURL(std::string value) { FURL = std::move(value); }
    std::string Title() const;
    void SetTitle(std::string value) { FTitle = std::move(value); }
    std::string Link() const;
    void SetLink(std::string value) { FLink = std::move(value); }

private:
    std::string FURL;
    std::string FTitle;
    std::string FLink;
};

// The image parts a feed may leave out. Sizes are limited on writing, so readers can rely on the
// ranges without checking again.
class TRSSImageOpt {
public:
    int Width() const { return FWidth; }
    // Clamped to 0 to 144, the largest width RSS 2.0 allows: -5 becomes 0 and 200 becomes 144.
    void SetWidth(int value);
    int Height() const { return FHeight; }
    // Clamped to 0 to 400, the largest height RSS 2.0 allows.
    void SetHeight(int value);
    const std::string& Description() const { return FDescription; }
    void SetDescription(std::string value) { FDescription = std::move(value); }

private:
    // 0 means that no usable size was given; the smaller default sizes that RSS names for this
    // case are not filled in here.
    int FWidth = 0;
    int FHeight = 0;
    std::string FDescription;
};

// Joins the required and optional parts under one flag. ReadImage sets the flag once the required
// children are known to be present but before their texts are read, so a set flag does not prove
// that each text arrived.
class TRSSImage {
public:
    bool Include() const { return FInclude; }
    void SetInclude(bool value) { FInclude = value; }
    TRSSImageReq& Required() { return FRequired; }
    const TRSSImageReq& Required() const { return FRequired; }
    TRSSImageOpt& Optional() { return FOptional; }
    const TRSSImageOpt& Optional() const { return FOptional; }

private:
    bool FInclude = false;
    TRSSImageReq FRequired;
    TRSSImageOpt FOptional;
};

// The channel's text input box. Unlike the channel and image texts, blank values are returned as
// they are, without a notice.
class TRSSTextInput {
public:
    const std::string& Title() const { return FTitle; }
    void SetTitle(std::string value) { FTitle = std::move(value); }
    const std::string& Description() const { return FDescription; }
    void SetDescription(std::string value) { FDescription = std::move(value); }
    // Filled from the element's "name" child, which is the name of the input field and not the
    // label shown to users; that is the title.
    const std::string& TextInputName() const { return FTextInputName; }
    void SetTextInputName(std::string value) { FTextInputName = std::move(value); }
    const std::string& Link() const { return FLink; }
    void SetLink(std::string value) { FLink = std::move(value); }
    bool Include() const { return FInclude; }
    void SetInclude(bool value) { FInclude = value; }

private:
    std::string FTitle;
    std::string FDescription;
    std::string FTextInputName;
    std::string FLink;
    bool FInclude = false;
};

// One category of the channel. The domain is optional and stays empty when the element has no such
// attribute.
class TRSSChannelCategory {
public:
    const std::string& Category() const { return FCategory; }
    void SetCategory(std::string value) { FCategory = std::move(value); }
    const std::string& Domain() const { return FDomain; }
    void SetDomain(std::string value) { FDomain = std::move(value); }

private:
    std::string FCategory;
    std::string FDomain;
};

using TRSSChannelCategories = TOwnedCollection<TRSSChannelCategory>;

// Hours of the day (0 to 23) in which the feed need not be read.
class TRSSChannelSkipHours {
public:
    // One independent flag per hour; several may be set at once, and with none set no hour is
    // excluded.
    bool h01() const { return Fh01; }
    void Seth01(bool value) { Fh01 = value; }
    bool h02() const { return Fh02; }
    void Seth02(bool value) { Fh02 = value; }
    bool h03() const { return Fh03; }
    void Seth03(bool value) { Fh03 = value; }
    bool h04() const { return Fh04; }
    void Seth04(bool value) { Fh04 = value; }
    bool h05() const { return Fh05; }
    void Seth05(bool value) { Fh05 = value; }
    bool h06() const { return Fh06; }
    void Seth06(bool value) { Fh06 = value; }
    bool h07() const { return Fh07; }
    void Seth07(bool value) { Fh07 = value; }
    bool h08() const { return Fh08; }
    void Seth08(bool value) { Fh08 = value; }
    bool h09() const { return Fh09; }
    void Seth09(bool value) { Fh09 = value; }
    bool h10() const { return Fh10; }
    void Seth10(bool value) { Fh10 = value; }
    bool h11() const { return Fh11; }
    void Seth11(bool value) { Fh11 = value; }
    bool h12() const { return Fh12; }
    void Seth12(bool value) { Fh12 = value; }
    bool h13() const { return Fh13; }
    void Seth13(bool value) { Fh13 = value; }
    bool h14() const { return Fh14; }
    void Seth14(bool value) { Fh14 = value; }
    bool h15() const { return Fh15; }
    void Seth15(bool value) { Fh15 = value; }
    bool h16() const { return Fh16; }
    void Seth16(bool value) { Fh16 = value; }
    bool h17() const { return Fh17; }
    void Seth17(bool value) { Fh17 = value; }
    bool h18() const { return Fh18; }
    void Seth18(bool value) { Fh18 = value; }
    bool h19() const { return Fh19; }
    void Seth19(bool value) { Fh19 = value; }
    bool h20() const { return Fh20; }
    void Seth20(bool value) { Fh20 = value; }
    bool h21() const { return Fh21; }
    void Seth21(bool value) { Fh21 = value; }
    bool h22() const { return Fh22; }
    void Seth22(bool value) { Fh22 = value; }
    bool h23() const { return Fh23; }
    void Seth23(bool value) { Fh23 = value; }
    // Midnight stands after 23, here and among the fields, so do not derive an hour from the
    // position of a member.
    bool h00() const { return Fh00; }
    void Seth00(bool value) { Fh00 = value; }

private:
    // All flags start cleared, so a channel without a skipHours element excludes nothing.
    bool Fh01 = false;
    bool Fh02 = false;
    bool Fh03 = false;
    bool Fh04 = false;
    bool Fh05 = false;
    bool Fh06 = false;
    bool Fh07 = false;
    bool Fh08 = false;
    bool Fh09 = false;
    bool Fh10 = false;
    bool Fh11 = false;
    bool Fh12 = false;
    bool Fh13 = false;
    bool Fh14 = false;
    bool Fh15 = false;
    bool Fh16 = false;
    bool Fh17 = false;
    bool Fh18 = false;
    bool Fh19 = false;
    bool Fh20 = false;
    bool Fh21 = false;
    bool Fh22 = false;
    bool Fh23 = false;
    bool Fh00 = false;
};

// Days on which the feed need not be read.
class TRSSChannelSkipDays {
public:
    // Works like the hours: independent flags, any number of which may be set.
    bool Monday() const { return FMonday; }
    void SetMonday(bool value) { FMonday = value; }
    bool Tuesday() const { return FTuesday; }
    void SetTuesday(bool value) { FTuesday = value; }
    bool Wednesday() const { return FWednesday; }
    void SetWednesday(bool value) { FWednesday = value; }
    bool Thursday() const { return FThursday; }
    void SetThursday(bool value) { FThursday = value; }
    bool Friday() const { return FFriday; }
    void SetFriday(bool value) { FFriday = value; }
    bool Saturday() const { return FSaturday; }
    void SetSaturday(bool value) { FSaturday = value; }
    bool Sunday() const { return FSunday; }
    void SetSunday(bool value) { FSunday = value; }

private:
    // Cleared by default, so a channel without a skipDays element may be read on every day.
    bool FMonday = false;
    bool FTuesday = false;
    bool FWednesday = false;
    bool FThursday = false;
    bool FFriday = false;
    bool FSaturday = false;
    bool FSunday = false;
};

// What a channel may leave out. Several members start with a meaningful default instead of an
// empty one, so absence shows only where a part carries an Include flag.
class TRSSChannelOpt {
public:
    TLanguages Language() const { return FLanguage; }
    // Does not touch XLang. Set both together, as ReadLanguage does, or a raw code from an earlier
    // language stays behind.
    void SetLanguage(TLanguages value) { FLanguage = value; }
    // The language code as the feed wrote it, for codes that map to langX; ReadLanguage leaves it
    // empty for the others.
    const std::string& XLang() const { return FXLang; }
    void SetXLang(std::string value) { FXLang = std::move(value); }
    const std::string& Copyright() const { return FCopyright; }
    void SetCopyright(std::string value) { FCopyright = std::move(value); }
    const std::string& ManagingEditor() const { return FManagingEditor; }
    void SetManagingEditor(std::string value) { FManagingEditor = std::move(value); }
    const std::string& WebMaster() const { return FWebMaster; }
    void SetWebMaster(std::string value) { FWebMaster = std::move(value); }
    // Handed out by reference so that readers can parse straight into it. A default date is the
    // moment of construction, so a channel without pubDate appears to be published when it was
    // loaded.
    TRFC822DateTime& PubDate() { return FPubDate; }
    const TRFC822DateTime& PubDate() const { return FPubDate; }
    TRFC822DateTime& LastBuildDate() { return FLastBuildDate; }
    const TRFC822DateTime& LastBuildDate() const { return FLastBuildDate; }
    // Starts empty and grows by one entry per category element.
    TRSSChannelCategories& Categories() { return FCategories; }
    const TRSSChannelCategories& Categories() const { return FCategories; }
    const std::string& Generator() const { return FGenerator; }
    void SetGenerator(std::string value) { FGenerator = std::move(value); }
    const std::string& Docs() const { return FDocs; }
    void SetDocs(std::string value) { FDocs = std::move(value); }
    TRSSCloud& Cloud() { return FCloud; }
    const TRSSCloud& Cloud() const { return FCloud; }
    int TTL() const { return FTTL; }
    // Negative values become 0; positive ones are kept without an upper limit.
    void SetTTL(int value);
    TRSSImage& Image() { return FImage; }
    const TRSSImage& Image() const { return FImage; }
    const std::string& Rating() const { return FRating; }
    void SetRating(std::string value) { FRating = std::move(value); }
    TRSSTextInput& TextInput() { return FTextInput; }
    const TRSSTextInput& TextInput() const { return FTextInput; }
    TRSSChannelSkipHours& SkipHours() { return FSkipHours; }
    const TRSSChannelSkipHours& SkipHours() const { return FSkipHours; }
    TRSSChannelSkipDays& SkipDays() { return FSkipDays; }
    const TRSSChannelSkipDays& SkipDays() const { return FSkipDays; }

private:
    // A channel that names no language counts as English.
    TLanguages FLanguage = TLanguages::langEN;
    std::string FXLang;
    std::string FCopyright;
    std::string FManagingEditor;
    std::string FWebMaster;
    TRFC822DateTime FPubDate;
    TRFC822DateTime FLastBuildDate;
    TRSSChannelCategories FCategories;
    std::string FGenerator = kDefaultGenerator;
    std::string FDocs = kDefaultDocs;
    TRSSCloud FCloud;
    // In minutes, as RSS defines ttl: a feed that says nothing is taken to be good for an hour.
    // This differs from 0, which a feed can only set explicitly.
    int FTTL = 60;
    TRSSImage FImage;
    std::string FRating;
    TRSSTextInput FTextInput;
    TRSSChannelSkipHours FSkipHours;
    TRSSChannelSkipDays FSkipDays;
};

// Everything known about the feed apart from its items. TSimpleFeed builds a new one for each
// parse, so nothing carries over from the previous document.
class TRSSChannel {
public:
    TRSSChannelReq& Required() { return FRequired; }
    const TRSSChannelReq& Required() const { return FRequired; }
    TRSSChannelOpt& Optional() { return FOptional; }
    const TRSSChannelOpt& Optional() const { return FOptional; }
    // Held directly and always present, unlike an item's iTunes part: there is one channel per
    // feed, so the storage hardly counts.
    TiTunesChannelExtra& iTunes() { return FiTunes; }
    const TiTunesChannelExtra& iTunes() const { return FiTunes; }
    const std::string& AboutURL() const { return FAboutURL; }
    void SetAboutURL(std::string value) { FAboutURL = std::move(value); }

private:
    TRSSChannelReq FRequired;
    TRSSChannelOpt FOptional;
    TiTunesChannelExtra FiTunes;
    std::string FAboutURL;
};

class TRSSAuthor {
public:
    const std::string& Name() const { return FName; }
    void SetName(std::string value) { FName = std::move(value); }
    const std::string& EMail() const { return FEMail; }
    void SetEMail(std::string value) { FEMail = std::move(value); }
    const std::string& URL() const { return FURL; }
    void SetURL(std::string value) { FURL = std::move(value); }

private:
    std::string FName;
    std::string FEMail;
    std::string FURL;
};

// One category of an item. The title holds the element's text or, for Atom, its "term" attribute
// when there is no text.
class TRSSItemCategory {
public:
    const std::string& Title() const { return FTitle; }
    void SetTitle(std::string value) { FTitle = std::move(value); }
    const std::string& Domain() const { return FDomain; }
    void SetDomain(std::string value) { FDomain = std::move(value); }

private:
    std::string FTitle;
    std::string FDomain;
};

using TRSSItemCategories = TOwnedCollection<TRSSItemCategory>;

// A file attached to an item. ReadEnclosure marks it as included only after the address, length
// and type were all read, so a set flag there stands for a complete enclosure.
class TRSSItemEnclosure {
public:
    const std::string& URL() const { return FURL; }
    void SetURL(std::string value) { FURL = std::move(value); }
    // Size in bytes as the feed states it; it is neither checked against the file nor limited to
    // positive values.
    int Length() const { return FLength; }
    void SetLength(int value) { FLength = value; }
    const std::string& EnclosureType() const { return FEnclosureType; }
    void SetEnclosureType(std::string value) { FEnclosureType = std::move(value); }
    bool Include() const { return FInclude; }
    void SetInclude(bool value) { FInclude = value; }

private:
    std::string FURL;
    int FLength = 0;
    std::string FEnclosureType;
    bool FInclude = false;
};

// An item's identifier. It can be read even when the feed gave none, so use Include() to find out
// whether the text comes from the feed; a made-up one differs for each item object and thus after
// every load.
class TRSSItemGUID {
public:
    // Until set, a random identifier of its own, made when first read (most
    // feeds set one, so making it up front for every item would be wasted).
    const std::string& GUID() const;
    // Raises the flag as well, so even an empty text counts as set and is not replaced by a random
    // one.
    void SetGUID(std::string value) {
        FGUID = std::move(value);
        FHasGUID = true;
    }
    // False until a reader decides otherwise. Whether a guid without the attribute counts as a
    // permalink depends on the feed kind and is passed to ReadRssItem in its rules.
    bool IsPermaLink() const { return FIsPermaLink; }
    void SetIsPermaLink(bool value) { FIsPermaLink = value; }
    bool Include() const { return FInclude; }
    void SetInclude(bool value) { FInclude = value; }

private:
    // Mutable because the const GUID() fills it in on first read. That read therefore writes to
    // the object, and threads sharing an item must not make it at the same time.
    mutable std::string FGUID;
    // Kept apart from the text, because an empty text may be a value that was set.
    mutable bool FHasGUID = false;
    bool FIsPermaLink = false;
    bool FInclude = false;
};

// The feed an item was taken from. ReadSource sets Include before it reads the title, so the flag
// shows that the element was there, not that both texts were read.
class TRSSItemSource {
public:
    const std::string& Title() const { return FTitle; }
    void SetTitle(std::string value) { FTitle = std::move(value); }
    const std::string& URL() const { return FURL; }
    void SetURL(std::string value) { FURL = std::move(value); }
    bool Include() const { return FInclude; }
    void SetInclude(bool value) { FInclude = value; }

private:
    std::string FTitle;
    std::string FURL;
    bool FInclude = false;
};

// Title, link, description, GUID and date are what nearly every item has; the other parts take
// no storage until a feed fills them in.
class TRSSItem {
public:
    const std::string& Title() const { return FTitle; }
    void SetTitle(std::string value) { FTitle = std::move(value); }
    const std::string& Link() const { return FLink; }
    void SetLink(std::string value) { FLink = std::move(value); }
    const std::string& Description() const { return FDescription; }
    void SetDescription(std::string value) { FDescription = std::move(value); }
    // Asking for a part in order to change it is what gives it storage, so readers first check
    // that the element exists, as ReadRssItem does.
    TRSSAuthor& Author() { return FAuthor.Get(); }
    const TRSSAuthor& Author() const { return FAuthor.Get(); }
    TRSSItemCategories& Categories() { return FCategories; }
    const TRSSItemCategories& Categories() const { return FCategories; }
    const std::string& Comments() const { return FComments.Get(); }
    void SetComments(std::string value) { FComments.Get() = std::move(value); }
    TRSSItemEnclosure& Enclosure() { return FEnclosure.Get(); }
    const TRSSItemEnclosure& Enclosure() const { return FEnclosure.Get(); }
    TRSSItemGUID& GUID() { return FGUID; }
    const TRSSItemGUID& GUID() const { return FGUID; }
    // Starts as the moment the item was created, so an undated item looks brand new. Both dc:date
    // and pubDate are parsed into it, and the later one read replaces the earlier.
    TRFC822DateTime& PubDate() { return FPubDate; }
    const TRFC822DateTime& PubDate() const { return FPubDate; }
    TRSSItemSource& Source() { return FSource.Get(); }
    const TRSSItemSource& Source() const { return FSource.Get(); }
    // Plain text unless a parser says otherwise.
    TContentType ContentType() const { return FContentType; }
    void SetContentType(TContentType value) { FContentType = value; }
    TiTunesItemExtra& iTunes() { return FiTunes.Get(); }
    const TiTunesItemExtra& iTunes() const { return FiTunes.Get(); }

private:
    std::string FTitle;
    std::string FLink;
    std::string FDescription;
    // Wrapped because many items lack it; the wrapped members cost little in a long item list as
    // long as they are unused.
    LazyPart<TRSSAuthor> FAuthor;
    TRSSItemCategories FCategories;
    LazyPart<std::string> FComments;
    LazyPart<TRSSItemEnclosure> FEnclosure;
    // Held directly, since nearly every item has one; its random text is still made only on
    // demand.
    TRSSItemGUID FGUID;
    TRFC822DateTime FPubDate;
    LazyPart<TRSSItemSource> FSource;
    TContentType FContentType = TContentType::ctText;
    LazyPart<TiTunesItemExtra> FiTunes;
};

// In document order: element 0 is the feed's first item or entry.
using TRSSItems = TOwnedCollection<TRSSItem>;
} // namespace lumivane
