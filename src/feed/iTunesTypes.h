/*
 * Holds the podcast data that a feed's channel and its items carry beside their ordinary fields.
 * The two extras own their category, keywords and owner or duration by value, and hand out
 * references through which a caller fills these parts in place. Plain texts and flags go through
 * setters and are stored as given, except that summaries are cut to a maximum length. Keywords can
 * be added one at a time through the collection or as one blank-separated text.
 */
#pragma once

#include "feed/Collection.h"
#include "feed/CompactText.h"

#include <string>
#include <string_view>

namespace lumivane {

// Summaries keep at most this many characters (code points).
inline constexpr std::size_t kMaxSummaryLength = 4000;

// A single category with a single subcategory; setting either again overwrites it, as no list is
// kept.
class TiTunesCategory {
public:
    const std::string& Category() const { return FCategory; }
    void SetCategory(std::string value) { FCategory = std::move(value); }
    const std::string& SubCategory() const { return FSubCategory; }
    void SetSubCategory(std::string value) { FSubCategory = std::move(value); }

private:
    std::string FCategory;
    std::string FSubCategory;
};

class TiTunesKeyword {
public:
    // The view owns no text: copy it if it must outlive the keyword or a later SetValue.
    std::string_view Value() const { return FValue.View(); }
    void SetValue(std::string_view value) { FValue.Assign(value); }

private:
    CompactText FValue;
};

using TiTunesKeywords = TOwnedCollection<TiTunesKeyword>;

class TiTunesOwner {
public:
    const std::string& Name() const { return FName; }
    void SetName(std::string value) { FName = std::move(value); }
    const std::string& EmailAddress() const { return FEmailAddress; }
    void SetEmailAddress(std::string value) { FEmailAddress = std::move(value); }

private:
    std::string FName;
    std::string FEmailAddress;
};

// An episode's length; its text form is H:M:SS.
class TiTunesDuration {
public:
    int Hour() const { return FHour; }
    // The number setters check no range and carry nothing over: 75 minutes stay 75 and print as
    // "0:75:00".
    void SetHour(int value) { FHour = value; }
    int Minute() const { return FMinute; }
    void SetMinute(int value) { FMinute = value; }
    int Second() const { return FSecond; }
    void SetSecond(int value) { FSecond = value; }
    // Pads only the seconds: 1 hour, 5 minutes and 7 seconds give "1:5:07".
    std::string Duration() const;
    // Three whole numbers separated by ":"; anything else raises EConvertError.
    void SetDuration(std::string_view value);

private:
    // An item whose duration was never set therefore reads "0:0:00", the same as one set to zero.
    int FHour = 0;
    int FMinute = 0;
    int FSecond = 0;
};

// Podcast data of a channel.
class TiTunesChannelExtra {
public:
    bool Block() const { return FBlock; }
    void SetBlock(bool value) { FBlock = value; }
    // There is no setter for the category as a whole: callers change it through this reference,
    // which is valid only as long as the channel's data lives.
    TiTunesCategory& Category() { return FCategory; }
    const TiTunesCategory& Category() const { return FCategory; }
    bool Explict() const { return FExplict; }
    void SetExplict(bool value) { FExplict = value; }
    TiTunesKeywords& KeyWords() { return FKeyWords; }
    const TiTunesKeywords& KeyWords() const { return FKeyWords; }
    TiTunesOwner& Owner() { return FOwner; }
    const TiTunesOwner& Owner() const { return FOwner; }
    const std::string& Subtitle() const { return FSubtitle; }
    void SetSubtitle(std::string value) { FSubtitle = std::move(value); }
    const std::string& Summary() const { return FSummary; }
    // Counts code points, not bytes, so a summary of 4000 two-byte characters is kept whole at
    // 8000 bytes.
    void SetSummary(std::string value);
    const std::string& Author() const { return FAuthor; }
    void SetAuthor(std::string value) { FAuthor = std::move(value); }
    const std::string& Image() const { return FImage; }
    void SetImage(std::string value) { FImage = std::move(value); }
    // Appends to the keywords already there, so a second call adds to the first; blank text adds
    // none.
    void SetKeyWordsText(std::string_view text);

private:
    bool FBlock = false;
    TiTunesCategory FCategory;
    bool FExplict = false;
    TiTunesKeywords FKeyWords;
    TiTunesOwner FOwner;
    std::string FSubtitle;
    std::string FSummary;
    std::string FAuthor;
    std::string FImage;
};

// Podcast data of an item.
class TiTunesItemExtra {
public:
    const std::string& Author() const { return FAuthor; }
    void SetAuthor(std::string value) { FAuthor = std::move(value); }
    // Parse into it with Duration().SetDuration(text); the item itself has no setter that takes
    // the text.
    TiTunesDuration& Duration() { return FDuration; }
    const TiTunesDuration& Duration() const { return FDuration; }
    bool Block() const { return FBlock; }
    void SetBlock(bool value) { FBlock = value; }
    TiTunesCategory& Category() { return FCategory; }
    const TiTunesCategory& Category() const { return FCategory; }
    bool Explict() const { return FExplict; }
    void SetExplict(bool value) { FExplict = value; }
    TiTunesKeywords& KeyWords() { return FKeyWords; }
    const TiTunesKeywords& KeyWords() const { return FKeyWords; }
    const std::string& Subtitle() const { return FSubtitle; }
    void SetSubtitle(std::string value) { FSubtitle = std::move(value); }
    const std::string& Summary() const { return FSummary; }
    void SetSummary(std::string value);
    // Splits and appends just as the channel's does, into this item's own collection.
    void SetKeyWordsText(std::string_view text);

private:
    std::string FAuthor;
    TiTunesDuration FDuration;
    bool FBlock = false;
    TiTunesCategory FCategory;
    bool FExplict = false;
    TiTunesKeywords FKeyWords;
    std::string FSubtitle;
    std::string FSummary;
};
} // namespace lumivane
