#pragma once

#include "common/DateTime.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace lumivane {

enum class ToolLocale { System, German };

struct FormatToolOptions {
    std::optional<LocalDateTime> At; // empty: the current moment of each format
    ToolLocale Locale = ToolLocale::System;
    std::string Zone; // a name of the zone database; empty: the system's zone
    bool Raw = false;
    bool Help = false;
    std::vector<std::string> Formats; // "-" reads formats from standard input
};

// Reads the arguments after the program name. Options come before the
// first FORMAT; "--" ends them, so a FORMAT may begin with "-". Throws
// std::invalid_argument with a message for the user on bad arguments.
FormatToolOptions ParseFormatToolArguments(const std::vector<std::string>& arguments);
// "YYYY-MM-DDThh:mm:ss" with an optional fraction ".z" to ".zzz"; empty when
// the text is not of that form or names no real moment.
std::optional<LocalDateTime> ParseMoment(const std::string& text);

// The longest line of formats read from standard input, in bytes: far more than the longest
// format the settings file keeps (2047 characters, escaped).
inline constexpr std::size_t kMaxLineBytes = 16384;

extern const char* const FormatToolUsage;
extern const char* const FormatToolHelp;

} // namespace lumivane
