/*
 * Helpers that turn feed text into values of the model: language codes into enum values, skipHours
 * and skipDays children into flags, and encoded content into UTF-8 text. The two skip readers
 * share one scheme, in which MatchChildTexts compares each child's text with a table and hands the
 * matching index to a lambda that calls the setter at that index. DecodeContent runs DecodeBase64
 * first and checks the encoding afterwards, since only the decoded bytes can show whether they are
 * UTF-8.
 */
#include "feed/SimpleFeedUtils.h"

#include "common/Utf8.h"
#include "feed/SimpleFeed.h"

#include <array>

namespace lumivane {

namespace {

// Value of a Base64 character, -1 for characters outside the alphabet.
constexpr std::array<signed char, 256> Base64Values() {
    std::array<signed char, 256> values{};
    // Zero is the value of 'A', so unused slots need a negative mark to be told apart from it.
    for (auto& value : values)
        value = -1;
    constexpr std::string_view alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (std::size_t i = 0; i < alphabet.size(); ++i)
        values[static_cast<unsigned char>(alphabet[i])] = static_cast<signed char>(i);
    return values;
}

constexpr std::array<signed char, 256> kBase64Values = Base64Values();

// Gathers six bits per character and emits a byte whenever eight are ready. For "TW", T is 19 and
// W is 22: bits becomes 19 * 64 + 22 = 1238 with bitCount 12, so 1238 >> 4 gives 77, the byte 'M',
// and four bits wait for the next character.
std::string DecodeBase64(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3 + 3);
    unsigned bits = 0;
    int bitCount = 0;
    for (char c : text) {
        if (c == '=')
            break;
        const int value = kBase64Values[static_cast<unsigned char>(c)];
        if (value < 0)
            continue;
        // Bits already emitted are shifted up and finally out of the unsigned value, which is well
        // defined; only the low bitCount bits still matter.
        bits = (bits << 6) | static_cast<unsigned>(value);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            bytes.push_back(static_cast<char>((bits >> bitCount) & 0xFF));
        }
    }
    // Fewer than eight bits may be left over here; they are the filler of the last group and are
    // dropped.
    return bytes;
}

template <std::size_t N, typename Setter>
void MatchChildTexts(XmlNode element, const std::array<std::string_view, N>& texts, Setter set) {
    for (XmlNode child : element.Children()) {
        const std::string text = child.Text();
        for (std::size_t i = 0; i < N; ++i)
            if (text == texts[i])
                set(i);
    }
}

} // namespace

TLanguages StrToLanguage(std::string_view code) {
    TLanguages language = TLanguages::langX;
    // The index becomes the enum value, so kLanguageCodes must keep the order of TLanguages.
    for (std::size_t i = 0; i < kLanguageCodes.size(); ++i)
        if (code == kLanguageCodes[i])
            language = static_cast<TLanguages>(i);
    return language;
}

void ReadSkipHours(XmlNode skipHours, TSimpleFeed& simpleFeed) {
    // Entry i here belongs to entry i of kSetters, so both tables must change together; "0" stands
    // last in both. The match is exact: "7" sets a flag, "07" does not.
    static constexpr std::array<std::string_view, 24> kHours = {
        "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10", "11", "12",
        "13", "14", "15", "16", "17", "18", "19", "20", "21", "22", "23", "0"};
    TRSSChannelSkipHours& hours = simpleFeed.Channel().Optional().SkipHours();
    using Setter = void (TRSSChannelSkipHours::*)(bool);
    static constexpr std::array<Setter, 24> kSetters = {
        &TRSSChannelSkipHours::Seth01, &TRSSChannelSkipHours::Seth02,
        &TRSSChannelSkipHours::Seth03, &TRSSChannelSkipHours::Seth04,
        &TRSSChannelSkipHours::Seth05, &TRSSChannelSkipHours::Seth06,
        &TRSSChannelSkipHours::Seth07, &TRSSChannelSkipHours::Seth08,
        &TRSSChannelSkipHours::Seth09, &TRSSChannelSkipHours::Seth10,
        &TRSSChannelSkipHours::Seth11, &TRSSChannelSkipHours::Seth12,
        &TRSSChannelSkipHours::Seth13, &TRSSChannelSkipHours::Seth14,
        &TRSSChannelSkipHours::Seth15, &TRSSChannelSkipHours::Seth16,
        &TRSSChannelSkipHours::Seth17, &TRSSChannelSkipHours::Seth18,
        &TRSSChannelSkipHours::Seth19, &TRSSChannelSkipHours::Seth20,
        &TRSSChannelSkipHours::Seth21, &TRSSChannelSkipHours::Seth22,
        &TRSSChannelSkipHours::Seth23, &TRSSChannelSkipHours::Seth00};
    MatchChildTexts(skipHours, kHours, [&](std::size_t i) { (hours.*kSetters[i])(true); });
}

void ReadSkipDays(XmlNode skipDays, TSimpleFeed& simpleFeed) {
    static constexpr std::array<std::string_view, 7> kDays = {
        "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    TRSSChannelSkipDays& days = simpleFeed.Channel().Optional().SkipDays();
    using Setter = void (TRSSChannelSkipDays::*)(bool);
    static constexpr std::array<Setter, 7> kSetters = {
        &TRSSChannelSkipDays::SetMonday,    &TRSSChannelSkipDays::SetTuesday,
        &TRSSChannelSkipDays::SetWednesday, &TRSSChannelSkipDays::SetThursday,
        &TRSSChannelSkipDays::SetFriday,    &TRSSChannelSkipDays::SetSaturday,
        &TRSSChannelSkipDays::SetSunday};
    MatchChildTexts(skipDays, kDays, [&](std::size_t i) { (days.*kSetters[i])(true); });
}

std::string DecodeContent(bool Plain, std::string_view text) {
    if (Plain)
        return std::string(text);
    std::string bytes = DecodeBase64(text);
    // The model holds UTF-8; bytes that are not UTF-8 are read as the
    // Western 8-bit code page instead of passing on broken text.
    return IsValidUtf8(bytes) ? bytes : Windows1252ToUtf8(bytes);
}

} // namespace lumivane
