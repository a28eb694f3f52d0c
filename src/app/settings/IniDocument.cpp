#include "app/settings/IniDocument.h"

#include "common/Ascii.h"
#include "common/DecimalInteger.h"
#include "common/Utf8.h"

#include <cstdint>

namespace lumivane {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool IsComment(std::string_view trimmed) {
    return !trimmed.empty() && (trimmed.front() == ';' || trimmed.front() == '#');
}

// The section name of a "[name]" line; nothing for other lines.
std::optional<std::string_view> SectionName(std::string_view line) {
    const std::string_view trimmed = Trim(line);
    if (trimmed.empty() || trimmed.front() != '[')
        return std::nullopt;
    const std::string_view inner = trimmed.substr(1);
    return Trim(inner.substr(0, inner.find(']')));
}

struct TEntry {
    std::string_view Key;
    std::string_view RawValue;
};

// The key and raw value of a "key=value" line; nothing for other lines.
std::optional<TEntry> Entry(std::string_view line) {
    const std::string_view trimmed = Trim(line);
    if (IsComment(trimmed) || SectionName(trimmed))
        return std::nullopt;
    const std::size_t equals = trimmed.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    return TEntry{Trim(trimmed.substr(0, equals)), trimmed.substr(equals + 1)};
}

std::vector<std::string> SplitLines(std::string_view text, std::string& newline) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    bool newlineSeen = false;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        const bool lastLine = end == std::string_view::npos;
        if (lastLine)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
            if (!newlineSeen && !lastLine)
                newline = "\r\n";
        }
        newlineSeen = newlineSeen || !lastLine;
        lines.emplace_back(line);
        start = end + 1;
    }
    return lines;
}

// The header line of the first section of that name; later sections of the
// same name are not looked at.
std::optional<std::size_t> FindSection(const std::vector<std::string>& lines,
                                       std::string_view section) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (const auto name = SectionName(lines[i]);
            name && EqualsIgnoringAsciiCase(*name, section))
            return i;
    }
    return std::nullopt;
}

// Line values keep no line break; one inside a value would start a line of
// its own and could read as a section or an entry.
std::string SingleLine(std::string_view value) {
    std::string line(value);
    for (char& c : line)
        if (c == '\r' || c == '\n')
            c = ' ';
    return line;
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int HexDigitValue(char c) {
    if (c <= '9')
        return c - '0';
    return AsciiLower(c) - 'a' + 10;
}

std::optional<int> ParseHex(std::string_view digits) {
    if (digits.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : digits) {
        if (!IsHexDigit(c))
            return std::nullopt;
        value = value * 16 + static_cast<std::uint64_t>(HexDigitValue(c));
        if (value > UINT32_MAX)
            return std::nullopt;
    }
    return static_cast<int>(static_cast<std::uint32_t>(value));
}

// A decimal number that does not fit an int is no number.
std::optional<int> ParseDecimal(std::string_view text) {
    const std::optional<long long> value = ParseDecimalInteger(text);
    if (!value || *value < INT32_MIN || *value > INT32_MAX)
        return std::nullopt;
    return static_cast<int>(*value);
}

// Reading drops surrounding blanks and one pair of matching quotes, so a
// value that has either is written inside one more pair of quotes: a format
// such as 'Uhr' or " HH:nn " must read back as it was written.
std::string StoredValue(const std::string& value) {
    const bool quoted = value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                        value.back() == value.front();
    const bool padded = !value.empty() && (IsBlank(value.front()) || IsBlank(value.back()));
    return quoted || padded ? "\"" + value + "\"" : value;
}

} // namespace

IniDocument IniDocument::Parse(std::string_view text) {
    IniDocument document;
    if (text.starts_with(kByteOrderMark)) {
        document.FByteOrderMark = true;
        text.remove_prefix(kByteOrderMark.size());
    }
    if (IsValidUtf8(text)) {
        document.FLines = SplitLines(text, document.FNewline);
    } else {
        document.FLines = SplitLines(Windows1252ToUtf8(text), document.FNewline);
    }
    return document;
}

std::string IniDocument::Serialize() const {
    std::string text = FByteOrderMark ? std::string(kByteOrderMark) : std::string();
    for (const std::string& line : FLines) {
        text += line;
        text += FNewline;
    }
    return text;
}

std::optional<std::string> IniDocument::Value(std::string_view section,
                                              std::string_view key) const {
    const auto header = FindSection(FLines, section);
    if (!header)
        return std::nullopt;
    for (std::size_t i = *header + 1; i < FLines.size() && !SectionName(FLines[i]); ++i) {
        if (const auto entry = Entry(FLines[i]); entry && EqualsIgnoringAsciiCase(entry->Key, key))
            return ProfileValue(entry->RawValue);
    }
    return std::nullopt;
}

void IniDocument::SetValue(std::string_view section, std::string_view key, std::string_view value) {
    const std::string newLine = std::string(key) + "=" + StoredValue(SingleLine(value));
    const auto header = FindSection(FLines, section);
    if (!header) {
        if (!FLines.empty() && !Trim(FLines.back()).empty())
            FLines.emplace_back();
        FLines.emplace_back("[" + std::string(section) + "]");
        FLines.push_back(newLine);
        return;
    }
    // A new key goes after the section's last entry, so that blank lines and
    // comments heading the next section stay with it.
    std::size_t insertAt = *header + 1;
    for (std::size_t i = *header + 1; i < FLines.size() && !SectionName(FLines[i]); ++i) {
        const auto entry = Entry(FLines[i]);
        if (entry && EqualsIgnoringAsciiCase(entry->Key, key)) {
            FLines[i] = newLine;
            return;
        }
        const std::string_view trimmed = Trim(FLines[i]);
        if (!trimmed.empty() && !IsComment(trimmed))
            insertAt = i + 1;
    }
    FLines.insert(FLines.begin() + static_cast<std::ptrdiff_t>(insertAt), newLine);
}

// A carriage return left inside a line (one not ending it) reads as the blank that writing the
// value would turn it into, so that a value reads the same before and after it is written back.
std::string ProfileValue(std::string_view raw) {
    const std::string line = SingleLine(raw);
    std::string_view value = Trim(line);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return std::string(FirstCodePoints(value, kMaxProfileValueLength));
}

std::optional<int> ParseProfileInteger(std::string_view text) {
    if (text.starts_with('$'))
        return ParseHex(text.substr(1));
    if (text.starts_with("0x") || text.starts_with("0X"))
        return ParseHex(text.substr(2));
    return ParseDecimal(text);
}

} // namespace lumivane
