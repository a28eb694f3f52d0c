#pragma once

#include <functional>

namespace lumivane {

// A moment in local time, broken into its fields.
struct LocalDateTime {
    int year = 1899;
    int month = 12; // 1..12
    int day = 30;   // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

// Days since 30.12.1899 00:00, the fraction being the time of day.
using TDateTime = double;

// 1 = Sunday ... 7 = Saturday.
int DayOfWeek(const LocalDateTime& moment);
bool IsValidDateTime(const LocalDateTime& moment);
TDateTime EncodeDateTime(const LocalDateTime& moment);
LocalDateTime DecodeDateTime(TDateTime value);
// Whole seconds from a to b (b - a), exact for any two valid moments.
long long SecondsBetween(const LocalDateTime& a, const LocalDateTime& b);

// The local date and time of a moment given in seconds since 1970 plus
// milliseconds. A leap second shows as second 59.
LocalDateTime LocalDateTimeAt(long long secondsSince1970, int millisecond);
// The current local date and time, to the millisecond.
LocalDateTime NowLocal();
using NowFunction = std::function<LocalDateTime()>;

} // namespace lumivane
