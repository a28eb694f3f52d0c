/*
 * Converts between calendar fields, day and second counts, and fractional day values. Two helpers
 * carry the calendar arithmetic: one turns a date into days from 1970, the other turns days back
 * into a date. The encoders and decoders add the time of day, and the TDateTime pair also shifts
 * the epoch. Fields must be valid before they are converted, since only IsValidDateTime checks
 * ranges. Reading the system clock takes its fields and UTC offset from the C library instead.
 */
#include "common/DateTime.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace lumivane {

namespace {

// Days from 1970-01-01 to the given civil date (proleptic Gregorian).
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    // Years are counted from March, so that a leap day falls at the year's end: January and
    // February belong to the year before.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first to round down; year -1
    // gives era -1 and yoe 399.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // March to July have 153 days, a pattern that repeats; March 1 gives 0 and January 1 gives
    // 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void CivilFromDays(long long z, int& year, int& month, int& day) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days passed so far, so that the last day of a leap year stays in its
    // year: doe 1460 gives 1459 / 365 = 3, not 4.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(static_cast<long long>(yoe) + era * 400 + (month <= 2));
}

constexpr long long kEpochOffsetDays = 25569; // 1899-12-30 to 1970-01-01

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

} // namespace

long long FieldSecondsSince1970(const LocalDateTime& m) {
    return DaysFromCivil(m.year, static_cast<unsigned>(m.month), static_cast<unsigned>(m.day)) *
               86400 +
           m.hour * 3600LL + m.minute * 60LL + m.second;
}

LocalDateTime FieldsOfSecondsSince1970(long long fieldSeconds) {
    constexpr long long kDay = 86400;
    // Rounds down before 1970 too, which keeps secondOfDay in 0..86399: -1 gives day -1 and
    // 23:59:59.
    const long long days =
        fieldSeconds >= 0 ? fieldSeconds / kDay : (fieldSeconds - kDay + 1) / kDay;
    const long long secondOfDay = fieldSeconds - days * kDay;
    LocalDateTime m;
    CivilFromDays(days, m.year, m.month, m.day);
    m.hour = static_cast<int>(secondOfDay / 3600);
    m.minute = static_cast<int>(secondOfDay / 60 % 60);
    m.second = static_cast<int>(secondOfDay % 60);
    return m;
}

int DayOfWeek(const LocalDateTime& moment) {
    const long long days = DaysFromCivil(moment.year, static_cast<unsigned>(moment.month),
                                         static_cast<unsigned>(moment.day));
    // 1970-01-01 was a Thursday (5 in the 1 = Sunday scheme).
    return static_cast<int>(((days % 7) + 7 + 4) % 7) + 1;
}

// The month is tested before DaysInMonth, which uses it as an array index.
bool IsValidDateTime(const LocalDateTime& m) {
    return m.year >= 1 && m.year <= 9999 && m.month >= 1 && m.month <= 12 && m.day >= 1 &&
           m.day <= DaysInMonth(m.year, m.month) && m.hour >= 0 && m.hour < 24 && m.minute >= 0 &&
           m.minute < 60 && m.second >= 0 && m.second < 60 && m.millisecond >= 0 &&
           m.millisecond < 1000;
}

TDateTime EncodeDateTime(const LocalDateTime& m) {
    const long long days =
        DaysFromCivil(m.year, static_cast<unsigned>(m.month), static_cast<unsigned>(m.day)) +
        kEpochOffsetDays;
    // For example, 1899-12-29 06:00 is day -1 with fraction 0.25, encoded as -1.25.
    const double fraction =
        (m.hour * 3600000.0 + m.minute * 60000.0 + m.second * 1000.0 + m.millisecond) / 86400000.0;
    // Before 1899-12-30 the fraction counts away from zero, as the format has it.
    return days >= 0 ? static_cast<double>(days) + fraction : static_cast<double>(days) - fraction;
}

LocalDateTime DecodeDateTime(TDateTime value) {
    const double whole = std::trunc(value);
    // Rounding, not truncating, keeps a fraction stored slightly too low from losing a
    // millisecond.
    long long ms = std::llround(std::fabs(value - whole) * 86400000.0);
    long long days = static_cast<long long>(whole);
    if (ms >= 86400000) {
        ms -= 86400000;
        days += value >= 0 ? 1 : -1;
    }
    LocalDateTime m;
    CivilFromDays(days - kEpochOffsetDays, m.year, m.month, m.day);
    m.hour = static_cast<int>(ms / 3600000);
    m.minute = static_cast<int>(ms / 60000 % 60);
    m.second = static_cast<int>(ms / 1000 % 60);
    m.millisecond = static_cast<int>(ms % 1000);
    return m;
}

LocalDateTime LocalDateTimeAt(long long secondsSince1970, int millisecond) {
    const auto seconds = static_cast<std::time_t>(secondsSince1970);
    std::tm local{};
    // Fills the caller's own buffer, so calls on other threads cannot overwrite the result.
    localtime_r(&seconds, &local);
    LocalDateTime m;
    m.year = local.tm_year + 1900;
    m.month = local.tm_mon + 1;
    m.day = local.tm_mday;
    m.hour = local.tm_hour;
    m.minute = local.tm_min;
    m.second = local.tm_sec == 60 ? 59 : local.tm_sec;
    m.millisecond = millisecond;
    m.utcOffsetSeconds = static_cast<int>(local.tm_gmtoff);
    return m;
}

LocalDateTime NowLocal() {
    // Read once, so that the second and the millisecond belong to the same instant.
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    return LocalDateTimeAt(ms / 1000, static_cast<int>(ms % 1000));
}

} // namespace lumivane
