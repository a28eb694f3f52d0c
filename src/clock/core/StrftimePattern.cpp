#include "clock/core/StrftimePattern.h"

#include <cstring>
#include <vector>

namespace lumivane {

namespace {

// A conversion ("%d") or a run of literal text; literal runs are split into
// whitespace and non-whitespace so that dropping a field can take its own
// punctuation along and leave the spacing tidy.
struct Token {
    char field = 0; // the conversion letter; 0 for literal text
    bool unpadded = false;
    bool space = false;
    std::string literal;
};
using Tokens = std::vector<Token>;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}
bool IsAsciiPunctuation(char c) {
    return c > 32 && c < 127 && !std::strchr("0123456789", c) &&
           !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
}

void AppendLiteral(Tokens& tokens, char c) {
    const bool space = IsSpace(c);
    if (space)
        c = ' ';
    if (tokens.empty() || tokens.back().field != 0 || tokens.back().space != space)
        tokens.push_back(Token{0, false, space, {}});
    tokens.back().literal += c;
}

// Composite conversions and the formats they stand for; a locale that
// refers to itself stops at the depth limit.
constexpr int kMaxCompositeDepth = 4;

void Tokenize(std::string_view format, const StrftimeFormats& formats, int depth, Tokens& tokens);

void AppendConversion(char conversion, bool unpadded, const StrftimeFormats& formats, int depth,
                      Tokens& tokens) {
    const auto expand = [&](std::string_view composite) {
        if (depth < kMaxCompositeDepth)
            Tokenize(composite, formats, depth + 1, tokens);
    };
    switch (conversion) {
    case '%':
        AppendLiteral(tokens, '%');
        break;
    case 'n':
    case 't':
        AppendLiteral(tokens, ' ');
        break;
    case 'D':
        expand("%m/%d/%y");
        break;
    case 'F':
        expand("%Y-%m-%d");
        break;
    case 'T':
        expand("%H:%M:%S");
        break;
    case 'R':
        expand("%H:%M");
        break;
    case 'r':
        expand(formats.timeTwelveHour.empty() ? "%I:%M:%S %p" : formats.timeTwelveHour);
        break;
    case 'x':
        expand(formats.date);
        break;
    case 'X':
        expand(formats.time);
        break;
    case 'c':
        expand(formats.dateTime);
        break;
    case 'h':
        tokens.push_back(Token{'b', unpadded, false, {}});
        break;
    default:
        tokens.push_back(Token{conversion, unpadded, false, {}});
        break;
    }
}

void Tokenize(std::string_view format, const StrftimeFormats& formats, int depth, Tokens& tokens) {
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            AppendLiteral(tokens, format[i]);
            continue;
        }
        bool unpadded = false;
        ++i;
        while (i < format.size() && std::strchr("_-0^#", format[i]) && format[i] != '\0')
            unpadded |= format[i++] == '-';
        while (i < format.size() && format[i] >= '0' && format[i] <= '9')
            ++i;
        if (i < format.size() && (format[i] == 'E' || format[i] == 'O'))
            ++i;
        if (i >= format.size())
            break; // a lone "%" at the end shows nothing
        AppendConversion(format[i], unpadded, formats, depth, tokens);
    }
}

Tokens Tokenize(std::string_view format, const StrftimeFormats& formats) {
    Tokens tokens;
    Tokenize(format, formats, 0, tokens);
    return tokens;
}

bool IsPunctuation(const Token& token) {
    for (const char c : token.literal)
        if (!IsAsciiPunctuation(c))
            return false;
    return true;
}

// The field a literal belongs to and goes with: a separator between two
// fields (":" in "%H:%M") belongs to the one after it, a word right after a
// field ("時" in "%H時%M分") to that field, a word standing alone ("um" in
// "%Y um %H:%M") to the next field, or to the last one at the end.
long OwnerOf(const Tokens& tokens, std::size_t i) {
    const bool fieldBefore = i > 0 && tokens[i - 1].field != 0;
    const bool fieldAfter = i + 1 < tokens.size() && tokens[i + 1].field != 0;
    if (fieldBefore && fieldAfter)
        return static_cast<long>(IsPunctuation(tokens[i]) ? i + 1 : i - 1);
    if (fieldBefore)
        return static_cast<long>(i - 1);
    for (std::size_t next = i + 1; next < tokens.size(); ++next)
        if (tokens[next].field != 0)
            return static_cast<long>(next);
    for (std::size_t previous = i; previous-- > 0;)
        if (tokens[previous].field != 0)
            return static_cast<long>(previous);
    return -1;
}

// Removes the fields `drop` picks, with the literals they own and with
// punctuation that would be left dangling at the end ("," in "%Y, %H:%M");
// runs of spaces left behind become one, and none is kept at either end.
template <typename Predicate> Tokens Without(const Tokens& tokens, Predicate drop) {
    std::vector<bool> removed(tokens.size());
    for (std::size_t i = 0; i < tokens.size(); ++i)
        removed[i] = tokens[i].field != 0 && drop(tokens[i].field);
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].field != 0 || tokens[i].space)
            continue;
        const long owner = OwnerOf(tokens, i);
        removed[i] = owner >= 0 && removed[static_cast<std::size_t>(owner)];
    }
    bool fieldRemovedAfter = false;
    bool fieldKeptAfter = false;
    for (std::size_t i = tokens.size(); i-- > 0;) {
        if (tokens[i].field != 0) {
            (removed[i] ? fieldRemovedAfter : fieldKeptAfter) = true;
        } else if (!tokens[i].space && IsPunctuation(tokens[i]) && fieldRemovedAfter &&
                   !fieldKeptAfter) {
            removed[i] = true;
        }
    }
    Tokens kept;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (removed[i])
            continue;
        if (tokens[i].space && (kept.empty() || kept.back().space))
            continue;
        kept.push_back(tokens[i]);
    }
    if (!kept.empty() && kept.back().space)
        kept.pop_back();
    return kept;
}

bool IsTimeField(char field) {
    return field != 0 && std::strchr("HkIlMSpP", field) != nullptr;
}
bool IsSupportedField(char field) {
    return field != 0 && std::strchr("aAbBdemYyHkIlMSpP", field) != nullptr;
}

const char* SpecifierOf(const Token& token) {
    switch (token.field) {
    case 'a':
        return "ddd";
    case 'A':
        return "dddd";
    case 'b':
        return "mmm";
    case 'B':
        return "mmmm";
    case 'd':
        return token.unpadded ? "d" : "dd";
    case 'e':
        return "d";
    case 'm':
        return token.unpadded ? "m" : "mm";
    case 'Y':
        return "yyyy";
    case 'y':
        return "yy";
    case 'H':
    case 'I':
        return token.unpadded ? "h" : "hh";
    case 'k':
    case 'l':
        return "h";
    case 'M':
        return token.unpadded ? "n" : "nn";
    case 'S':
        return token.unpadded ? "s" : "ss";
    default:
        return "ampm"; // 'p', 'P'
    }
}

bool NeedsQuotes(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '\'' || c == '"' || c == '/' ||
           c == ':';
}

class PatternWriter {
public:
    // `first` and `second` are the separators in the order a literal is
    // matched against them: the date separator first in date patterns, the
    // time separator first in time patterns (they may be the same character).
    PatternWriter(std::string_view first, char firstSpecifier, std::string_view second,
                  char secondSpecifier)
        : first_(first), second_(second), firstSpecifier_(firstSpecifier),
          secondSpecifier_(secondSpecifier) {}

    void Field(const Token& token) {
        const char* specifier = SpecifierOf(token);
        // "dd" then "d" would read as "ddd": keep equal letters apart.
        if (!pattern_.empty() && pattern_.back() == specifier[0])
            pattern_ += "''";
        pattern_ += specifier;
    }

    void Literal(std::string_view text) {
        for (const char c : text) {
            if (first_.size() == 1 && c == first_[0])
                pattern_ += firstSpecifier_;
            else if (second_.size() == 1 && c == second_[0])
                pattern_ += secondSpecifier_;
            else if (c == '"')
                pattern_ += "'\"'";
            else if (NeedsQuotes(c))
                (pattern_ += '"') += c, pattern_ += '"';
            else
                pattern_ += c;
        }
    }

    std::string Take() {
        // Adjacent quoted characters read the same as one quoted run.
        std::string tidy;
        for (std::size_t i = 0; i < pattern_.size(); ++i) {
            if (pattern_.compare(i, 2, "\"\"") == 0 && !tidy.empty()) {
                ++i;
                continue;
            }
            tidy += pattern_[i];
        }
        return tidy;
    }

private:
    std::string_view first_;
    std::string_view second_;
    char firstSpecifier_;
    char secondSpecifier_;
    std::string pattern_;
};

enum class PatternKind { Date, Time };

std::string Render(const Tokens& tokens, const ConvertedPatterns& converted, PatternKind kind) {
    const std::string& date = converted.dateSeparator;
    const std::string& time = converted.timeSeparator;
    PatternWriter writer = kind == PatternKind::Date ? PatternWriter(date, '/', time, ':')
                                                     : PatternWriter(time, ':', date, '/');
    for (const Token& token : tokens) {
        if (token.field != 0)
            writer.Field(token);
        else
            writer.Literal(token.literal);
    }
    return writer.Take();
}

// The first punctuation between two fields, as "." in "%d.%m.%Y".
std::string SeparatorOf(const Tokens& tokens, const char* fallback) {
    for (std::size_t i = 1; i + 1 < tokens.size(); ++i) {
        const Token& token = tokens[i];
        if (token.field == 0 && !token.space && tokens[i - 1].field != 0 &&
            tokens[i + 1].field != 0 && IsAsciiPunctuation(token.literal[0]))
            return std::string(1, token.literal[0]);
    }
    return fallback;
}

} // namespace

ConvertedPatterns ConvertStrftimeFormats(const StrftimeFormats& formats) {
    const auto supported = [&](std::string_view format) {
        return Without(Tokenize(format, formats), [](char f) { return !IsSupportedField(f); });
    };
    const Tokens date = supported(formats.date);
    const Tokens time = supported(formats.time);
    Tokens longDate = Without(supported(formats.dateTime), IsTimeField);
    if (longDate.empty())
        longDate = date;

    ConvertedPatterns converted;
    converted.dateSeparator = SeparatorOf(date, "/");
    converted.timeSeparator = SeparatorOf(time, ":");
    converted.shortDate = Render(date, converted, PatternKind::Date);
    converted.longDate = Render(longDate, converted, PatternKind::Date);
    converted.longTime = Render(time, converted, PatternKind::Time);
    converted.shortTime =
        Render(Without(time, [](char f) { return f == 'S'; }), converted, PatternKind::Time);
    return converted;
}

} // namespace lumivane
