#include "common/TimeZone.h"

#include "common/Instant.h"

#include <algorithm>
#include <chrono>
#include <date/tz.h>
#include <exception>

namespace lumivane {

namespace {

// The database as the system installs it; reading it can fail (no tzdata,
// unreadable folder), which leaves every name unknown.
const date::tzdb* Database() {
    try {
        return &date::get_tzdb();
    } catch (const std::exception&) {
        return nullptr;
    }
}

// The system's database is the folder of zone files; "localtime" there is
// the system's zone of the moment it was read, not a zone of its own.
constexpr std::string_view kSystemZoneFile = "localtime";

} // namespace

std::optional<TimeZone> TimeZone::Named(std::string_view name) {
    if (name.empty())
        return TimeZone();
    if (name == kSystemZoneFile || !Database())
        return std::nullopt;
    try {
        return TimeZone(date::locate_zone(name));
    } catch (const std::exception&) {
        return std::nullopt; // the database does not know the name
    }
}

std::string TimeZone::Name() const {
    return FZone ? FZone->name() : std::string();
}

int TimeZone::UtcOffsetAt(long long secondsSince1970) const {
    if (!FZone)
        return LocalDateTimeAt(secondsSince1970, 0).utcOffsetSeconds.value_or(0);
    const date::sys_seconds instant{std::chrono::seconds(secondsSince1970)};
    return static_cast<int>(FZone->get_info(instant).offset.count());
}

LocalDateTime TimeZone::ReadingAt(long long secondsSince1970, int millisecond) const {
    if (!FZone)
        return LocalDateTimeAt(secondsSince1970, millisecond);
    const int offset = UtcOffsetAt(secondsSince1970);
    LocalDateTime reading = FieldsOfSecondsSince1970(secondsSince1970 + offset);
    reading.millisecond = millisecond;
    reading.utcOffsetSeconds = offset;
    return reading;
}

LocalDateTime TimeZone::ReadingOf(const LocalDateTime& reading) const {
    // The instant's whole seconds: its milliseconds are the reading's own.
    const long long seconds = (InstantMilliseconds(reading) - reading.millisecond) / 1000;
    return ReadingAt(seconds, reading.millisecond);
}

std::vector<std::string> TimeZoneNames() {
    std::vector<std::string> names;
    const date::tzdb* database = Database();
    if (!database)
        return names;
    for (const auto& zone : database->zones)
        if (zone.name() != kSystemZoneFile)
            names.push_back(zone.name());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace lumivane
