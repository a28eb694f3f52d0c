#pragma once

#include <optional>
#include <string_view>

namespace lumivane {

// An optional "+" or "-" followed by one or more decimal digits, and nothing
// else (no spaces, no hexadecimal). A value beyond the range of long long is
// clamped to that range, as every caller only compares it with lengths and
// calendar limits. Anything else gives no value.
std::optional<long long> ParseDecimalInteger(std::string_view text);

} // namespace lumivane
