/*
 * Turns a date and time pattern into text in one left-to-right walk. A step takes the next piece,
 * which is plain text, a quoted literal, a separator or a run of one letter, moves past it and
 * appends its result to a shared capped output. A locale pattern such as the short date is walked
 * by the same code one level deeper, with fresh state but the same output, so the length cap
 * covers the whole text. The walk ends with the pattern or as soon as the output is full.
 */
#include "clock/core/FormatDateTime.h"

#include "common/Ascii.h"
#include "common/Utf8.h"

#include <cstdlib>
#include <string_view>

namespace lumivane {

namespace {

// Locale patterns may refer to further locale patterns ("c" inside the
// short date format); expanding only two levels deep keeps a
// self-referring locale from recursing without end.
constexpr int kMaxNesting = 2;

// The formatted text, capped at kMaxFormattedLength code points.
class CappedOutput {
public:
    bool Full() const { return codePoints_ >= kMaxFormattedLength; }

    void Append(std::string_view piece) {
        if (Full() || piece.empty())
            return;
        const std::size_t room = kMaxFormattedLength - codePoints_;
        // A piece of at most `room` bytes holds at most `room` code points.
        if (piece.size() <= room) {
            text_ += piece;
            codePoints_ += CodePointCount(piece);
            return;
        }
        const std::string_view fitting = FirstCodePoints(piece, room);
        text_ += fitting;
        codePoints_ += CodePointCount(fitting);
    }

    void AppendChar(char c) { Append(std::string_view(&c, 1)); }

    // Writes the digits backwards from the end of the buffer, then pads with zeros up to
    // `minDigits`. The sign comes on top of that width: 7 with two digits gives "07", -5 gives
    // "-05". The 24 bytes hold the 19 digits of the largest value and a sign; `minDigits` has to
    // stay at 23 or less.
    void AppendNumber(long long value, int minDigits) {
        char buffer[24];
        char* end = buffer + sizeof(buffer);
        char* p = end;
        const bool negative = value < 0;
        // Negated as unsigned, because the smallest long long has no positive counterpart and
        // negating it as signed would overflow.
        unsigned long long magnitude =
            negative ? 0ULL - static_cast<unsigned long long>(value) : value;
        do {
            *--p = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        while (end - p < minDigits)
            *--p = '0';
        if (negative)
            *--p = '-';
        Append(std::string_view(p, static_cast<std::size_t>(end - p)));
    }

    std::string Take() { return std::move(text_); }

private:
    std::string text_;
    std::size_t codePoints_ = 0;
};

bool IsQuote(char c) {
    return c == '\'' || c == '"';
}

// Characters that are not copied as they are: specifier letters, quotes and
// the two separators.
bool IsPatternCharacter(char c) {
    return IsAsciiLetter(c) || IsQuote(c) || c == '/' || c == ':';
}

// `word` has to be in upper case, as only `text` is folded, and `pos` must not lie past the end,
// or the subtraction wraps around.
bool StartsWithNoCase(std::string_view text, std::size_t pos, std::string_view word) {
    if (text.size() - pos < word.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (AsciiUpper(text[pos + i]) != word[i])
            return false;
    return true;
}

bool StartsTwelveHourSpecifier(std::string_view text, std::size_t pos) {
    return StartsWithNoCase(text, pos, "AM/PM") || StartsWithNoCase(text, pos, "A/P") ||
           StartsWithNoCase(text, pos, "AMPM");
}

// Whether an hour ending before `pos` shows on the 12-hour clock because a
// morning/afternoon specifier follows: the first "a" outside quotes must
// begin one, and any "h" (quoted or not) ends the search, as it belongs to
// the next hour.
bool TwelveHourSpecifierAhead(std::string_view text, std::size_t pos) {
    char openQuote = 0;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c == 'h' || c == 'H')
            return false;
        if (openQuote != 0) {
            if (c == openQuote)
                openQuote = 0;
        } else if (IsQuote(c)) {
            openQuote = c;
        } else if (c == 'a' || c == 'A') {
            return StartsTwelveHourSpecifier(text, pos);
        }
    }
    return false;
}

// Counts exactly equal characters, so a change of case starts a new run: "ddDD" is two runs of two
// and shows the day twice.
std::size_t RunLength(std::string_view text, std::size_t pos) {
    std::size_t end = pos + 1;
    while (end < text.size() && text[end] == text[pos])
        ++end;
    return end - pos;
}

// Index 1 gives names[0], so month 3 reads names[2]. An index out of range gives an empty text,
// held in a static so that the returned reference stays valid.
template <std::size_t N>
const std::string& NameAt(const std::array<std::string, N>& names, int oneBasedIndex) {
    static const std::string kNone;
    return oneBasedIndex >= 1 && oneBasedIndex <= static_cast<int>(N) ? names[oneBasedIndex - 1]
                                                                      : kNone;
}

// One pass over one pattern; locale patterns get a pass of their own, with
// their own "m after h" and 12-hour state.
class PatternFormatter {
public:
    PatternFormatter(const LocalDateTime& moment, const TFormatSettings& settings,
                     CappedOutput& out)
        : moment_(moment), settings_(settings), out_(out) {}

    void Format(std::string_view pattern, int depth) {
        if (depth >= kMaxNesting)
            return;
        Pass pass{pattern, depth};
        while (pass.pos < pattern.size() && !out_.Full())
            Step(pass);
    }

private:
    // `lastLetter` holds the upper-case token of the last letter run, with minutes stored as 'N';
    // quotes, separators and plain text leave it alone, and the initial space makes a leading "mm"
    // the month. Once set, `twelveHour` holds for the rest of the pattern.
    struct Pass {
        std::string_view pattern;
        int depth;
        std::size_t pos = 0;
        char lastLetter = ' ';
        bool twelveHour = false;
    };

    void Step(Pass& pass) {
        const std::string_view pattern = pass.pattern;
        const char c = pattern[pass.pos];
        // Plain text goes out as one run, which keeps the bytes of a multi-byte character together
        // for the code point count.
        if (!IsPatternCharacter(c)) {
            std::size_t end = pass.pos + 1;
            while (end < pattern.size() && !IsPatternCharacter(pattern[end]))
                ++end;
            out_.Append(pattern.substr(pass.pos, end - pass.pos));
            pass.pos = end;
        } else if (IsQuote(c)) {
            CopyQuoted(pass);
        } else if (c == '/') {
            out_.Append(settings_.DateSeparator);
            ++pass.pos;
        } else if (c == ':') {
            out_.Append(settings_.TimeSeparator);
            ++pass.pos;
        } else {
            Letter(pass);
        }
    }

    // Everything up to the same kind of quote is literal, so "it's" in double quotes keeps its
    // apostrophe. Without a closing quote the rest of the pattern is literal, and the position is
    // then held at the end instead of one past it.
    void CopyQuoted(Pass& pass) {
        const char quote = pass.pattern[pass.pos];
        const std::size_t start = pass.pos + 1;
        std::size_t end = pass.pattern.find(quote, start);
        if (end == std::string_view::npos)
            end = pass.pattern.size();
        out_.Append(pass.pattern.substr(start, end - start));
        pass.pos = end + 1 > pass.pattern.size() ? pass.pattern.size() : end + 1;
    }

    void Letter(Pass& pass) {
        const char c = pass.pattern[pass.pos];
        const std::size_t count = RunLength(pass.pattern, pass.pos);
        char token = AsciiUpper(c);
        // In "hh:mm dd.mm" the first "mm" follows H and means minutes, the second follows D and
        // means the month. Three or more letters are a month name even after an hour.
        if (token == 'M' && pass.lastLetter == 'H' && count <= 2)
            token = 'N';
        pass.lastLetter = token;
        // Taken before the run is skipped, because "am/pm" and its kin are not runs of one letter.
        if (token == 'A') {
            MorningOrDayName(pass);
            return;
        }
        // Has to precede Specifier: Hour searches for "am/pm" from this position, and its own "h"
        // would end that search at once.
        pass.pos += count;
        if (!Specifier(pass, token, count)) {
            // Not a specifier: each of its characters is itself.
            out_.Append(pass.pattern.substr(pass.pos - count, count));
        }
    }

    bool Specifier(Pass& pass, char token, std::size_t count) {
        switch (token) {
        case 'D':
            Day(pass, count);
            return true;
        case 'M':
            Month(count);
            return true;
        case 'Y':
            Year(count);
            return true;
        case 'H':
            Hour(pass, count);
            return true;
        case 'N':
            out_.AppendNumber(moment_.minute, count >= 2 ? 2 : 1);
            return true;
        case 'S':
            out_.AppendNumber(moment_.second, count >= 2 ? 2 : 1);
            return true;
        case 'Z':
            // With 7 milliseconds "z" gives 7, "zz" 07 and "zzz" 007.
            out_.AppendNumber(moment_.millisecond, count >= 3 ? 3 : static_cast<int>(count));
            return true;
        case 'T':
            Nested(count == 1 ? settings_.ShortTimeFormat : settings_.LongTimeFormat, pass);
            return true;
        case 'C':
            DateAndTime(pass);
            return true;
        // The Gregorian era year is the plain year, and the era has no name.
        case 'E':
            // The second argument is a minimum width only, so "ee" does not cut the year to two
            // digits.
            out_.AppendNumber(moment_.year, count == 1 ? 1 : 2);
            return true;
        case 'G':
            return true;
        default:
            return false;
        }
    }

    void Day(Pass& pass, std::size_t count) {
        switch (count) {
        case 1:
        case 2:
            out_.AppendNumber(moment_.day, static_cast<int>(count));
            break;
        case 3:
            out_.Append(NameAt(settings_.ShortDayNames, DayOfWeek(moment_)));
            break;
        case 4:
            out_.Append(NameAt(settings_.LongDayNames, DayOfWeek(moment_)));
            break;
        case 5:
            Nested(settings_.ShortDateFormat, pass);
            break;
        default:
            Nested(settings_.LongDateFormat, pass);
            break;
        }
    }

    void Month(std::size_t count) {
        switch (count) {
        case 1:
        case 2:
            out_.AppendNumber(moment_.month, static_cast<int>(count));
            break;
        case 3:
            out_.Append(NameAt(settings_.ShortMonthNames, moment_.month));
            break;
        default:
            out_.Append(NameAt(settings_.LongMonthNames, moment_.month));
            break;
        }
    }

    void Year(std::size_t count) {
        if (count <= 2)
            out_.AppendNumber(std::abs(moment_.year % 100), 2);
        else
            out_.AppendNumber(moment_.year, 4);
    }

    void Hour(Pass& pass, std::size_t count) {
        // An hour is written before its "am/pm" is reached, hence the look ahead: in "hh:nn am/pm"
        // the search passes ":nn " and finds the specifier.
        if (!pass.twelveHour && TwelveHourSpecifierAhead(pass.pattern, pass.pos))
            pass.twelveHour = true;
        int hour = moment_.hour;
        if (pass.twelveHour) {
            if (hour == 0)
                hour = 12;
            else if (hour > 12)
                hour -= 12;
        }
        out_.AppendNumber(hour, count >= 2 ? 2 : 1);
    }

    void DateAndTime(Pass& pass) {
        Nested(settings_.ShortDateFormat, pass);
        // At exactly midnight the date stands alone; milliseconds do not count.
        if (moment_.hour != 0 || moment_.minute != 0 || moment_.second != 0) {
            out_.AppendChar(' ');
            Nested(settings_.LongTimeFormat, pass);
        }
    }

    // "am/pm", "a/p", "ampm", "aaaa", "aaa", or a plain "a".
    void MorningOrDayName(Pass& pass) {
        const std::string_view pattern = pass.pattern;
        const std::size_t pos = pass.pos;
        const bool afternoon = moment_.hour >= 12;
        // The two letters come from the pattern itself, which keeps the user's case: "AM/pm" gives
        // "AM" before noon and "pm" from 12:00 on.
        if (StartsWithNoCase(pattern, pos, "AM/PM")) {
            out_.Append(pattern.substr(afternoon ? pos + 3 : pos, 2));
            // Also covers hours further right that have no specifier after them, as in "am/pm hh".
            pass.twelveHour = true;
            pass.pos += 5;
        } else if (StartsWithNoCase(pattern, pos, "A/P")) {
            out_.Append(pattern.substr(afternoon ? pos + 2 : pos, 1));
            pass.twelveHour = true;
            pass.pos += 3;
        } else if (StartsWithNoCase(pattern, pos, "AMPM")) {
            out_.Append(afternoon ? settings_.TimePMString : settings_.TimeAMString);
            pass.twelveHour = true;
            pass.pos += 4;
        } else if (StartsWithNoCase(pattern, pos, "AAAA")) {
            // Tested before "AAA", which would match the first three of four letters.
            out_.Append(NameAt(settings_.LongDayNames, DayOfWeek(moment_)));
            pass.pos += 4;
        } else if (StartsWithNoCase(pattern, pos, "AAA")) {
            out_.Append(NameAt(settings_.ShortDayNames, DayOfWeek(moment_)));
            pass.pos += 3;
        } else {
            out_.Append(pattern.substr(pos, 1));
            pass.pos += 1;
        }
    }

    // Only the depth is taken from `outer`. In "t am/pm" the specifier therefore does not put the
    // nested time on the 12-hour clock.
    void Nested(const std::string& pattern, const Pass& outer) { Format(pattern, outer.depth + 1); }

    const LocalDateTime& moment_;
    const TFormatSettings& settings_;
    CappedOutput& out_;
};

} // namespace

std::string FormatDateTime(const std::string& format, const LocalDateTime& moment,
                           const TFormatSettings& settings) {
    CappedOutput out;
    PatternFormatter formatter(moment, settings, out);
    formatter.Format(format.empty() ? std::string_view("c") : std::string_view(format), 0);
    return out.Take();
}

} // namespace lumivane
