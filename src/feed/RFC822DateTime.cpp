/*
 * Reads the date forms found in feeds into TDateTime and writes internet dates. An internet date
 * loses its day name, is split into words and is read by position, with ReadTime moving a shared
 * index past the words it uses. A W3C date is instead cut piece by piece at its delimiters. Both
 * ways fill a LocalDateTime that must pass IsValidDateTime before it is encoded. They differ on
 * failure: an unreadable internet date becomes 0.0, a W3C date that fails the check becomes the
 * current time.
 */
#include "feed/RFC822DateTime.h"

#include "common/Ascii.h"
#include "feed/Conversion.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <optional>
#include <vector>

namespace lumivane {

namespace {

constexpr std::array<std::string_view, 12> kMonthNames = {"jan", "feb", "mar", "apr", "may", "jun",
                                                          "jul", "aug", "sep", "oct", "nov", "dec"};
constexpr std::array<std::string_view, 7> kDayNames = {"sun", "mon", "tue", "wed",
                                                       "thu", "fri", "sat"};
constexpr std::array<const char*, 12> kMonthTexts = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// Sunday comes first because FormatRFC822 indexes this with DayOfWeek(m) - 1.
constexpr std::array<const char*, 7> kDayTexts = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

bool AllDigits(std::string_view text) {
    // Empty text does not count as a number, so callers that test with this never pass an empty
    // piece to StrToInt.
    if (text.empty())
        return false;
    for (char c : text)
        if (!IsAsciiDigit(c))
            return false;
    return true;
}

bool AllLetters(std::string_view text) {
    for (char c : text)
        if (!IsAsciiLetter(c))
            return false;
    return true;
}

// Index of the name whose first three letters begin the word (a name
// written out, shortened or abbreviated with a dot), or none.
template <std::size_t N>
std::optional<int> NameIndex(std::string_view word, const std::array<std::string_view, N>& names) {
    // "Sept." loses its dot and matches "sep", index 8; "Se" would be too short.
    if (!word.empty() && word.back() == '.')
        word.remove_suffix(1);
    if (word.size() < 3 || !AllLetters(word))
        return std::nullopt;
    for (std::size_t i = 0; i < N; ++i)
        if (AsciiLower(word[0]) == names[i][0] && AsciiLower(word[1]) == names[i][1] &&
            AsciiLower(word[2]) == names[i][2])
            return static_cast<int>(i);
    return std::nullopt;
}

// Words of the text, split at blanks, commas and "-".
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char c = text[pos];
        // Runs of separators yield no empty words: "28-May-2008" and "28 May, 2008" give the same
        // three.
        if (c == ' ' || c == '\t' || c == ',' || c == '-' || c == '\r' || c == '\n') {
            ++pos;
            continue;
        }
        const std::size_t start = pos;
        while (pos < text.size() && text[pos] != ' ' && text[pos] != '\t' && text[pos] != ',' &&
               text[pos] != '-' && text[pos] != '\r' && text[pos] != '\n')
            ++pos;
        words.push_back(text.substr(start, pos - start));
    }
    return words;
}

// Drops a leading day-of-week name, with or without its comma.
std::string_view WithoutDayName(std::string_view text) {
    std::size_t end = 0;
    while (end < text.size() && (text[end] == ' ' || text[end] == '\t'))
        ++end;
    const std::size_t start = end;
    while (end < text.size() && (IsAsciiLetter(text[end]) || text[end] == '.'))
        ++end;
    // Without a day name the text goes back whole, so "May 28" keeps its month. Leading blanks may
    // remain; Words skips them.
    if (!NameIndex(text.substr(start, end - start), kDayNames))
        return text;
    while (end < text.size() && (text[end] == ' ' || text[end] == ','))
        ++end;
    return text.substr(end);
}

// The number of digits decides, not the value: "79" gives 2079, "80" gives 1980, "108" gives 2008,
// and four digits stand as they are.
int FullYear(std::string_view digits, int value) {
    if (digits.size() <= 2)
        return value < 80 ? 2000 + value : 1900 + value;
    if (digits.size() == 3)
        return 1900 + value;
    return value;
}

bool IsHalfDayMarker(std::string_view word) {
    return word.size() == 2 && (AsciiLower(word[0]) == 'a' || AsciiLower(word[0]) == 'p') &&
           AsciiLower(word[1]) == 'm';
}

// h:m or h:m:s (seconds may carry a fraction), with an AM or PM marker
// attached or in the next word; anything else after the time is the zone.
bool ReadTime(const std::vector<std::string_view>& words, std::size_t& next, LocalDateTime& m) {
    // The caller makes sure that next is a valid index. It ends up past the time word and past a
    // marker that stands as its own word.
    std::string_view word = words[next++];
    std::size_t end = 0;
    while (end < word.size() && (IsAsciiDigit(word[end]) || word[end] == ':' || word[end] == '.'))
        ++end;
    std::string_view marker = word.substr(end);
    word = word.substr(0, end);
    // An attached suffix that is no marker, such as the Z in "14:12Z", is dropped, leaving "14:12"
    // to read.
    if (!IsHalfDayMarker(marker))
        marker = {};
    if (marker.empty() && next < words.size() && IsHalfDayMarker(words[next]))
        marker = words[next++];
    int parts[3] = {0, 0, 0};
    int count = 0;
    while (count < 3) {
        const std::size_t colon = word.find(':');
        std::string_view piece = word.substr(0, colon);
        // Only seconds may have a fraction: "07.25" is read as 7, while a dot in the hour or
        // minute fails the digit test below.
        if (count == 2)
            piece = piece.substr(0, piece.find('.'));
        if (piece.empty() || piece.size() > 2 || !AllDigits(piece))
            return false;
        parts[count++] = StrToInt(piece);
        if (colon == std::string_view::npos)
            break;
        word.remove_prefix(colon + 1);
    }
    if (count < 2)
        return false;
    m.hour = parts[0];
    m.minute = parts[1];
    m.second = parts[2];
    // An hour without a marker is not checked for range here; ReadInternetDate does that at its
    // end with IsValidDateTime.
    if (marker.empty())
        return true;
    if (m.hour < 1 || m.hour > 12)
        return false;
    // The remainder turns 12 into 0 before the afternoon is added: 12:05 am becomes 0:05, 12:05 pm
    // stays 12:05, and 3:07 pm becomes 15:07.
    m.hour = m.hour % 12 + (AsciiLower(marker[0]) == 'p' ? 12 : 0);
    return true;
}

bool ReadInternetDate(std::string_view text, LocalDateTime& m) {
    const std::vector<std::string_view> words = Words(WithoutDayName(text));
    if (words.size() < 3)
        return false;
    std::size_t next = 0;
    std::string_view day;
    std::optional<int> month;
    // Day and month come in either order, "28 May" or "May 28". The check for three words above
    // makes words[0] to words[2] valid.
    if (AllDigits(words[0]) && (month = NameIndex(words[1], kMonthNames))) {
        day = words[0];
    } else if ((month = NameIndex(words[0], kMonthNames)) && AllDigits(words[1])) {
        day = words[1];
    } else {
        return false;
    }
    next = 2;
    bool timeRead = false;
    if (words[next].find(':') != std::string_view::npos) { // "May 28 14:12:00 2008"
        // The year must still follow a time in this place, so running out of words is a failure.
        if (!ReadTime(words, next, m) || next >= words.size())
            return false;
        timeRead = true;
    }
    const std::string_view year = words[next++];
    // The length limits come before StrToInt, which thus sees at most two digits for the day and
    // four for the year.
    if (day.size() > 2 || year.size() > 4 || !AllDigits(year))
        return false;
    m.day = StrToInt(day);
    m.month = *month + 1;
    m.year = FullYear(year, StrToInt(year));
    if (!timeRead && next < words.size() && words[next].find(':') != std::string_view::npos &&
        !ReadTime(words, next, m))
        return false;
    return IsValidDateTime(m);
}

// The text up to the delimiter, removed together with it; all the rest
// when the delimiter is missing.
std::string_view TakePiece(std::string_view& text, char delimiter) {
    // If the delimiter is missing, text becomes empty, so later calls return empty pieces.
    const std::size_t at = text.find(delimiter);
    const std::string_view piece = text.substr(0, at);
    text = at == std::string_view::npos ? std::string_view() : text.substr(at + 1);
    return piece;
}

} // namespace

TDateTime InternetDateToDateTime(std::string_view text) {
    LocalDateTime moment;
    return ReadInternetDate(text, moment) ? EncodeDateTime(moment) : 0.0;
}

TDateTime CurrentDateTime() {
    // Converting to local time is costly; a feed creates a date per item,
    // so the conversion is done once per second.
    thread_local std::time_t cachedSecond = -1;
    thread_local TDateTime cachedDateTime = 0;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    const std::time_t second = static_cast<std::time_t>(ms / 1000);
    // Only the whole second is cached; the milliseconds are added on each call as a fraction of a
    // day, which has 86,400,000 of them.
    if (second != cachedSecond) {
        cachedDateTime = EncodeDateTime(LocalDateTimeAt(second, 0));
        cachedSecond = second;
    }
    return cachedDateTime + static_cast<double>(ms % 1000) / 86400000.0;
}

TRFC822DateTime::TRFC822DateTime() : FDateTime(CurrentDateTime()) {}

void TRFC822DateTime::ParseRFC822(std::string_view text) {
    FDateTime = InternetDateToDateTime(text);
}

void TRFC822DateTime::ParseW3CDate(std::string_view text) {
    // "2008-05-28T14:12:07Z" is cut into 2008, 05, 28, 14 and 12, which leaves "07Z": two
    // characters for the seconds and "Z" for FTimeZone. For "2008-05-28" the day takes all the
    // rest, and the time pieces are empty and fall back to 0.
    LocalDateTime m;
    m.year = StrToIntDef(TakePiece(text, '-'), 0);
    m.month = StrToIntDef(TakePiece(text, '-'), 0);
    m.day = StrToIntDef(TakePiece(text, 'T'), 0);
    m.hour = StrToIntDef(TakePiece(text, ':'), 0);
    m.minute = StrToIntDef(TakePiece(text, ':'), 0);
    m.second = 0;
    if (!text.empty()) {
        m.second = StrToIntDef(text.substr(0, 2), 0);
        text.remove_prefix(std::min<std::size_t>(2, text.size()));
    }
    if (!text.empty())
        FTimeZone = std::string(text);
    FDateTime = IsValidDateTime(m) ? EncodeDateTime(m) : CurrentDateTime();
}

std::string TRFC822DateTime::FormatRFC822() const {
    // Internet dates name days and months in English whatever the locale.
    const LocalDateTime m = DecodeDateTime(FDateTime);
    // A usual date such as "Wed, 28 May 2008 14:12:00 " takes 26 characters, and snprintf cannot
    // write past the buffer. The zone is appended outside it because its length is not fixed.
    char text[64];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d ",
                  kDayTexts[static_cast<std::size_t>(DayOfWeek(m) - 1)], m.day,
                  kMonthTexts[static_cast<std::size_t>(m.month - 1)], m.year, m.hour, m.minute,
                  m.second);
    return text + FTimeZone;
}

} // namespace lumivane
