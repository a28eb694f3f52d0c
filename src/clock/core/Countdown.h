#pragma once

#include "common/DateTime.h"

#include <string>

namespace lumivane {

// Replaces every "$countdown$DD.MM.YYYY-hh:mm:ss$$" marker by the quoted
// time between `now` and that moment, "HH:MM:SS" or "DD:HH:MM:SS": the real
// time between the two instants, the target being a local date and time
// placed as InstantMilliseconds places it (a target in the hour skipped in
// spring an hour later, one in the hour repeated in autumn the first time).
// Markers whose moment cannot be read or does not exist stay as they are.
std::string ExpandCountdown(const std::string& text, const LocalDateTime& now);

} // namespace lumivane
