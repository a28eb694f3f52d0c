#pragma once

#include <array>
#include <string>

namespace lumivane {

// The regional settings the date formatter reads: names, separators and the
// locale's own date and time patterns (written in the formatter's pattern
// language, so "c", "t" and "ddddd" can expand them). All text is UTF-8.
//
// There are no era fields: the clock counts years on the Gregorian calendar
// only, where the era year is the plain year and the era carries no name
// worth showing on a clock. "e" therefore shows the year and "g" nothing.
struct TFormatSettings {
    // [0] = Sunday ... [6] = Saturday
    std::array<std::string, 7> ShortDayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    std::array<std::string, 7> LongDayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                            "Thursday", "Friday", "Saturday"};
    // [0] = January ... [11] = December
    std::array<std::string, 12> ShortMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::array<std::string, 12> LongMonthNames{"January",   "February", "March",    "April",
                                               "May",       "June",     "July",     "August",
                                               "September", "October",  "November", "December"};
    std::string DateSeparator = "/";
    std::string TimeSeparator = ":";
    std::string ShortDateFormat = "mm/dd/yy";
    std::string LongDateFormat = "ddd mmm d yyyy";
    std::string ShortTimeFormat = "hh:nn";
    std::string LongTimeFormat = "hh:nn:ss";
    std::string TimeAMString = "AM";
    std::string TimePMString = "PM";
    std::string DecimalSeparator = ".";

    // German (Germany) as the Windows regional settings give it.
    static TFormatSettings German();
    // The user's LC_TIME and LC_NUMERIC through the C library; the "C"
    // locale's English settings when those are unset or unusable.
    static TFormatSettings FromSystemLocale();
};

} // namespace lumivane
