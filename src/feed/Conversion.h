#pragma once

#include <optional>
#include <string_view>

namespace lumivane {

// A signed 32-bit decimal integer: an optional sign and digits, nothing else.
std::optional<int> ParseInteger(std::string_view text);
// As ParseInteger, raising EConvertError for text that is no such integer.
int StrToInt(std::string_view text);
int StrToIntDef(std::string_view text, int fallback);

} // namespace lumivane
