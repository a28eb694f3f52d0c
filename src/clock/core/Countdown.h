#pragma once

#include "common/DateTime.h"

#include <string>

namespace lumivane {

// Replaces every "$countdown$DD.MM.YYYY-hh:mm:ss$$" marker by the quoted
// time between `now` and that moment, "HH:MM:SS" or "DD:HH:MM:SS".
// Markers whose moment cannot be read or does not exist stay as they are.
std::string ExpandCountdown(const std::string& text, const LocalDateTime& now);

} // namespace lumivane
