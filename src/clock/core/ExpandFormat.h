#pragma once

#include "clock/core/FormatSettings.h"
#include "clock/core/VariableProviders.h"
#include "common/DateTime.h"
#include "common/TimeZone.h"

#include <string>
#include <string_view>

namespace lumivane {

// True for an empty format or one made only of characters with codes up to
// 32 (spaces and control characters); such a format is shown as it is.
bool IsBlankFormat(const std::string& format);

// The marker of the processor load; the load is sampled only while some
// window's format holds it.
inline constexpr std::string_view kCpuMarker = "$cpu$";
bool FormatShowsCpuUsage(std::string_view format);

// The text a clock window shows for `format` at `now`: the "$...$"
// variables replaced by their quoted values, "&" doubled for the label, the
// "$short$" cut applied, and the rest formatted as a date and time pattern.
// A blank format comes back unchanged and no provider is asked. `now` is
// read in `zone`, where a countdown's target lies too.
std::string ExpandFormat(const std::string& format, const LocalDateTime& now,
                         const TFormatSettings& settings, IVariableProviders& providers,
                         const TimeZone& zone = TimeZone());

} // namespace lumivane
