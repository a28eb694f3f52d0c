#pragma once

#include "common/DateTime.h"

#include <string>
#include <string_view>

namespace lumivane {

// A feed's date: the wall-clock time as the feed wrote it, with the zone kept
// apart as text and never applied.
class TRFC822DateTime {
public:
    TRFC822DateTime(); // the current moment, zone "GMT"

    TDateTime DateTime() const { return FDateTime; }
    void SetDateTime(TDateTime value) { FDateTime = value; }
    const std::string& TimeZone() const { return FTimeZone; }
    void SetTimeZone(std::string value) { FTimeZone = std::move(value); }

    // Internet date (RFC 822 / 1123 / 2822 and common sloppy variants);
    // unreadable text gives 1899-12-30 00:00:00. The zone is left alone.
    void ParseRFC822(std::string_view text);
    // YYYY-MM-DDThh:mm:ss followed by a zone, read piece by piece; text that
    // gives no valid moment gives the current moment.
    void ParseW3CDate(std::string_view text);
    // "ddd, dd mmm yyyy hh:nn:ss" and the zone.
    std::string FormatRFC822() const;

private:
    TDateTime FDateTime;
    std::string FTimeZone = "GMT";
};

// The internet-date reader behind ParseRFC822: the date and time as written,
// the zone ignored; 0 for text it cannot read. Never throws.
TDateTime InternetDateToDateTime(std::string_view text);

// The current local moment; cheap enough to call for every new item.
TDateTime CurrentDateTime();

} // namespace lumivane
