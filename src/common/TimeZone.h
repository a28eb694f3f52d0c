#pragma once

#include "common/DateTime.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace date {
class time_zone;
}

namespace lumivane {

// The time zone a clock reads its time in: the system's (which follows
// /etc/localtime or TZ, as the C library's local time does) or one named in
// the system's zone database ("Asia/Tokyo"). A named zone's rules are read
// from the database the first time the name is looked up and kept for the
// program's life, so a reading costs a search among its changes and no
// file access. Cheap to copy.
class TimeZone {
public:
    // The system's zone.
    TimeZone() = default;
    // The zone of that name, or none for a name the database does not know.
    // An empty name is the system's zone.
    static std::optional<TimeZone> Named(std::string_view name);

    bool IsSystem() const { return FZone == nullptr; }
    // The database's name; empty for the system's zone.
    std::string Name() const;

    // Seconds east of UTC in force at an instant.
    int UtcOffsetAt(long long secondsSince1970) const;
    // What a clock in this zone shows at an instant, with its offset.
    LocalDateTime ReadingAt(long long secondsSince1970, int millisecond) const;
    // What a clock in this zone shows at the instant of `reading`, a reading
    // that carries its offset (without one it counts as the system zone's).
    LocalDateTime ReadingOf(const LocalDateTime& reading) const;

    friend bool operator==(const TimeZone& a, const TimeZone& b) { return a.FZone == b.FZone; }

private:
    explicit TimeZone(const date::time_zone* zone) : FZone(zone) {}
    const date::time_zone* FZone = nullptr;
};

// Every name of the system's zone database, sorted; empty when it has none.
std::vector<std::string> TimeZoneNames();

} // namespace lumivane
