#include "common/Instant.h"

#include <algorithm>

namespace lumivane {

namespace {

// The instant that shows `wall` (the fields counted as if they were UTC).
// The offsets a day before and a day after stand for the offsets on either
// side of a change near `wall`; zones change their offset at most once in
// such a span. A candidate fits when the zone has its offset at the instant
// it gives.
long long ResolveWallSeconds(long long wall, const TimeZone& zone) {
    constexpr long long kDay = 86400;
    const long long before = zone.UtcOffsetAt(wall - kDay);
    const long long after = zone.UtcOffsetAt(wall + kDay);
    if (before == after)
        return wall - before; // no change near: the usual case
    const long long withBefore = wall - before;
    const long long withAfter = wall - after;
    const bool beforeFits = zone.UtcOffsetAt(withBefore) == before;
    const bool afterFits = zone.UtcOffsetAt(withAfter) == after;
    if (beforeFits && afterFits)
        return std::min(withBefore, withAfter); // shown twice: the first
    if (afterFits)
        return withAfter;
    return withBefore; // also in a gap, where neither fits
}

} // namespace

long long InstantMilliseconds(const LocalDateTime& moment, const TimeZone& zone) {
    const long long wall = FieldSecondsSince1970(moment);
    const long long seconds =
        moment.utcOffsetSeconds ? wall - *moment.utcOffsetSeconds : ResolveWallSeconds(wall, zone);
    return seconds * 1000 + moment.millisecond;
}

long long MillisecondsBetween(const LocalDateTime& a, const LocalDateTime& b,
                              const TimeZone& zone) {
    const long long span = InstantMilliseconds(b, zone) - InstantMilliseconds(a, zone);
    return span < 0 ? -span : span;
}

} // namespace lumivane
