#pragma once

#include "clock/core/FormatSettings.h"
#include "common/DateTime.h"

#include <cstddef>
#include <string>

namespace lumivane {

// Longest text the formatter returns, in code points; the rest is dropped.
inline constexpr std::size_t kMaxFormattedLength = 256;

// Formats `moment` by the date and time pattern `format` ("dd.mm.yyyy
// hh:nn:ss", quoted literals, "c", "t", "am/pm", ...) with the names and
// locale patterns of `settings`. An empty pattern formats as "c". Never
// throws; any text is a valid pattern.
std::string FormatDateTime(const std::string& format, const LocalDateTime& moment,
                           const TFormatSettings& settings);

} // namespace lumivane
