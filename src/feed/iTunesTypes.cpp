/*
 * Turns feed text into podcast fields: durations are parsed and printed, summaries cut to
 * kMaxSummaryLength, and keyword text split into single keywords. The channel and item setters go
 * through the same helpers, so both keep the same limits. Keyword text adds to the collection,
 * while the other setters here replace what was stored.
 */
#include "feed/iTunesTypes.h"

#include "common/Utf8.h"
#include "feed/Conversion.h"
#include "feed/FeedErrors.h"

namespace lumivane {

namespace {

bool IsBlankOrControl(char c) {
    // Without the cast, a signed char would make UTF-8 bytes such as 0xC3 negative, and they would
    // be trimmed as blanks.
    return static_cast<unsigned char>(c) <= ' ';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlankOrControl(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlankOrControl(text.back()))
        text.remove_suffix(1);
    return text;
}

// One keyword per blank-separated part; two blanks in a row give an empty one.
void AddKeyWords(TiTunesKeywords& keyWords, std::string_view text) {
    text = Trimmed(text);
    if (text.empty())
        return;
    // Only a space splits: a tab inside the text stays part of its keyword.
    for (std::size_t blank = text.find(' '); blank != std::string_view::npos;
         blank = text.find(' ')) {
        keyWords.Add().SetValue(text.substr(0, blank));
        text.remove_prefix(blank + 1);
    }
    keyWords.Add().SetValue(text);
}

std::string CutSummary(std::string value) {
    const std::string_view kept = FirstCodePoints(value, kMaxSummaryLength);
    value.resize(kept.size());
    return value;
}

} // namespace

std::string TiTunesDuration::Duration() const {
    return std::to_string(FHour) + ":" + std::to_string(FMinute) + ":" + (FSecond < 10 ? "0" : "") +
           std::to_string(FSecond);
}

void TiTunesDuration::SetDuration(std::string_view value) {
    const std::size_t first = value.find(':');
    const std::size_t second =
        first == std::string_view::npos ? std::string_view::npos : value.find(':', first + 1);
    if (second == std::string_view::npos)
        throw EConvertError("'" + std::string(value) + "' is not a valid duration");
    // All three parts are converted before a field changes, so a throw here keeps the old duration
    // whole. In "1:02:03" the colons are at 1 and 4, which gives "1", "02" and "03".
    const int hour = StrToInt(value.substr(0, first));
    const int minute = StrToInt(value.substr(first + 1, second - first - 1));
    const int sec = StrToInt(value.substr(second + 1));
    FHour = hour;
    FMinute = minute;
    FSecond = sec;
}

void TiTunesChannelExtra::SetSummary(std::string value) {
    FSummary = CutSummary(std::move(value));
}
void TiTunesChannelExtra::SetKeyWordsText(std::string_view text) {
    AddKeyWords(FKeyWords, text);
}

void TiTunesItemExtra::SetSummary(std::string value) {
    FSummary = CutSummary(std::move(value));
}
void TiTunesItemExtra::SetKeyWordsText(std::string_view text) {
    AddKeyWords(FKeyWords, text);
}

} // namespace lumivane
