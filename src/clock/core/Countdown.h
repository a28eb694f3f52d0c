#pragma once

#include "common/DateTime.h"
#include "common/TimeZone.h"

#include <string>

namespace lumivane {

// Replaces every "$countdown$DD.MM.YYYY-hh:mm:ss$$" marker by the quoted
// time between `now` and that moment, "HH:MM:SS" or "DD:HH:MM:SS": the real
// time between the two instants. The target is a date and time in `zone`,
// the zone `now` was read in, placed as InstantMilliseconds places it: in the hour that spring
// skips, as far after 03:00 as it lies after 02:00; in the hour that autumn repeats, the first time
// round. Markers whose moment cannot be read or does not exist stay as they are.
std::string ExpandCountdown(const std::string& text, const LocalDateTime& now,
                            const TimeZone& zone = TimeZone());

} // namespace lumivane
