#pragma once

namespace lumivane {

// Makes local time follow the system's time zone when it changes while the
// program runs (the user picks another zone, a laptop travels). Looks at
// where the zone comes from and reads it anew only when that changed, so it
// is cheap enough to call before every reading of the clock. A zone that
// the environment (TZ) names stays the program's zone for its whole life,
// as the environment of a running program cannot change from outside.
void FollowSystemTimeZone();

} // namespace lumivane
