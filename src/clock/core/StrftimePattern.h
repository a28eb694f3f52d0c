#pragma once

#include <string>
#include <string_view>

namespace lumivane {

// A locale's strftime formats as the C library gives them (nl_langinfo).
struct StrftimeFormats {
    std::string date;           // D_FMT,  e.g. "%d.%m.%Y"
    std::string dateTime;       // D_T_FMT, e.g. "%a %d %b %Y %T %Z"
    std::string time;           // T_FMT,  e.g. "%T"
    std::string timeTwelveHour; // T_FMT_AMPM, e.g. "%I:%M:%S %p"; may be empty
};

// The clock's own date and time patterns for a locale's strftime formats.
struct ConvertedPatterns {
    std::string dateSeparator;
    std::string timeSeparator;
    std::string shortDate;
    std::string longDate;
    std::string shortTime;
    std::string longTime;
};

// Converts the locale's formats into the clock's pattern language: fields
// become specifiers ("%d" -> "dd", "%B" -> "mmmm", "%M" -> "nn", "%p" ->
// "ampm"), literal text is quoted where its letters would be read as
// specifiers, and conversions the clock cannot show (time zone, week
// numbers) are left out. The separators are taken from the date and time
// formats; the long date is the date part of the date-and-time format and
// the short time is the time format without its seconds.
ConvertedPatterns ConvertStrftimeFormats(const StrftimeFormats& formats);

} // namespace lumivane
