#pragma once

#include <functional>
#include <optional>

namespace lumivane {

// A moment in local time, broken into its fields: what the clock shows.
struct LocalDateTime {
    int year = 1899;
    int month = 12; // 1..12
    int day = 30;   // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    // Seconds east of UTC that were in force, when known. A reading of the
    // system clock knows it, and so names one instant even in the hour that
    // the change back to winter time shows twice; a date and time written
    // by hand does not (see InstantMilliseconds). Whoever moves the fields
    // of a reading drops it.
    std::optional<int> utcOffsetSeconds = std::nullopt;

    friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

// Days since 30.12.1899 00:00, the fraction being the time of day.
using TDateTime = double;

// 1 = Sunday ... 7 = Saturday.
int DayOfWeek(const LocalDateTime& moment);
bool IsValidDateTime(const LocalDateTime& moment);
TDateTime EncodeDateTime(const LocalDateTime& moment);
LocalDateTime DecodeDateTime(TDateTime value);
// The fields counted as seconds from 01.01.1970 00:00, as if they were UTC:
// exact for any valid moment. The difference of two such counts is that of
// two readings of the clock; the real time between two moments is the
// difference of their InstantMilliseconds.
long long FieldSecondsSince1970(const LocalDateTime& moment);
// The fields whose count FieldSecondsSince1970 gives, without an offset.
LocalDateTime FieldsOfSecondsSince1970(long long fieldSeconds);

// The local date and time of a moment given in seconds since 1970 plus
// milliseconds, with its offset from UTC. A leap second shows as second 59.
LocalDateTime LocalDateTimeAt(long long secondsSince1970, int millisecond);
// The current local date and time, to the millisecond.
LocalDateTime NowLocal();
using NowFunction = std::function<LocalDateTime()>;

} // namespace lumivane
