#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumivane {

// The longest value the profile rules hand out, in code points.
constexpr std::size_t kMaxProfileValueLength = 2047;

// The text of an INI file as lines, so that comments, blank lines, lines
// outside any section and entries the program does not own survive a
// rewrite unchanged. Section and key names compare without regard to ASCII
// case; the first matching section and the first matching key count.
class IniDocument {
public:
    // Text that is not valid UTF-8 is taken as windows-1252 and converted.
    static IniDocument Parse(std::string_view text);
    std::string Serialize() const;

    // The value of the key after the profile rules, nothing when the
    // section or the key is missing.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;
    // Updates the key's line in place, or appends the key at the end of its
    // section, or appends the section at the end of the text.
    void SetValue(std::string_view section, std::string_view key, std::string_view value);

private:
    std::vector<std::string> FLines;
    std::string FNewline = "\n";
    bool FByteOrderMark = false;
};

// The profile rules for a raw value: surrounding spaces dropped, one pair of
// matching quotes (both " or both ') removed, at most kMaxProfileValueLength
// code points kept.
std::string ProfileValue(std::string_view raw);

// A 32-bit integer written in decimal (optional sign) or in hexadecimal with
// "$", "0x" or "0X" (up to eight digits, taken as the 32-bit pattern, so
// $FFFFFFFF is -1). Anything else, an out-of-range decimal included, is
// nothing.
std::optional<int> ParseProfileInteger(std::string_view text);

} // namespace lumivane
