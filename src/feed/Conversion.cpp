/*
 * Turns decimal text into an int; both StrToInt forms build on ParseInteger and differ only in
 * what they do with text it refuses.
 */
#include "feed/Conversion.h"

#include "feed/FeedErrors.h"

#include <charconv>
#include <string>

namespace lumivane {

std::optional<int> ParseInteger(std::string_view text) {
    // from_chars takes "-" but not "+", so the plus is removed here, and "+-5" must be refused
    // before it would read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-')
            return std::nullopt;
    }
    int value = 0;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value);
    if (text.empty() || error != std::errc() || end != last)
        return std::nullopt;
    return value;
}

int StrToInt(std::string_view text) {
    if (const std::optional<int> value = ParseInteger(text))
        return *value;
    throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
}

int StrToIntDef(std::string_view text, int fallback) {
    return ParseInteger(text).value_or(fallback);
}

} // namespace lumivane
