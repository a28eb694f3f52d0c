#pragma once

#include "common/DateTime.h"
#include "common/TimeZone.h"

namespace lumivane {

// Milliseconds since 01.01.1970 00:00 UTC at which a clock in `zone` shows
// `moment`. A reading of the clock carries its offset from UTC and names its
// instant exactly. A date and time written by hand is placed in `zone`, where a change of the
// offset leaves some readings out and shows others twice:
// - in the gap that a change to summer time leaves, it is read with the
//   offset in force before the gap, so it lies as far after the gap's end
//   as it would have after its start (02:30 on the night the clocks go
//   forward from 02:00 to 03:00 is the instant the clock shows 03:30);
// - in the hour that the change back repeats, it is the first of the two
//   instants that show it (summer time's).
long long InstantMilliseconds(const LocalDateTime& moment, const TimeZone& zone = TimeZone());

// The real time between two moments in milliseconds, whichever of them comes
// first; not the difference of the two readings: a change to or from summer
// time between them lengthens or shortens the span by its hour, and a change
// of the time zone moves the readings but not the instants.
long long MillisecondsBetween(const LocalDateTime& a, const LocalDateTime& b,
                              const TimeZone& zone = TimeZone());

} // namespace lumivane
