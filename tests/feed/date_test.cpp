/*
 * Checks the two date readers and the formatter that work with TRFC822DateTime. Both readers keep
 * the clock time as written and do not convert it to another zone. They differ on text they cannot
 * read: the internet date reader gives 0.0, while ParseW3CDate falls back to the current moment.
 */
#include "FeedTestSupport.h"
#include "feed/RFC822DateTime.h"

#include <gtest/gtest.h>

namespace lumivane {
namespace {

using test::At;

// The zones +0200, GMT and -0500 all give 14:12, so no offset is applied. Two-digit years are
// completed to four: 08 becomes 2008 and 79 becomes 2079, but 98 becomes 1998. On the 12-hour
// clock, 12:12:00am is 0:12.
TEST(InternetDateReader, ReadsTheDateAsWrittenIgnoringTheZone) {
    const struct {
        const char* text;
        TDateTime expected;
    } cases[] = {
        {"Wed, 28 May 2008 14:12:00 +0200", At(2008, 5, 28, 14, 12)},
        {"Wed, 28 May 2008 14:12:00 GMT", At(2008, 5, 28, 14, 12)},
        {"28 May 2008 14:12:00 -0500", At(2008, 5, 28, 14, 12)},
        {"Wed,28 May 2008 14:12:00 GMT", At(2008, 5, 28, 14, 12)},
        {"Wed, 28-May-2008 14:12:00 GMT", At(2008, 5, 28, 14, 12)},
        {"Wednesday, 28 May 2008 14:12 EST", At(2008, 5, 28, 14, 12)},
        {"Wed, 28 May 2008", At(2008, 5, 28)},
        {"Wed, May 28 2008 14:12:05 GMT", At(2008, 5, 28, 14, 12, 5)},
        {"Wed May 28 14:12:05 2008", At(2008, 5, 28, 14, 12, 5)},
        {"Wed, 28 May 08 14:12:00 GMT", At(2008, 5, 28, 14, 12)},
        {"Wed, 28 May 79 14:12:00 GMT", At(2079, 5, 28, 14, 12)},
        {"Thu, 28 May 98 14:12:00 GMT", At(1998, 5, 28, 14, 12)},
        {"Wed, 28 May 2008 2:12:00 PM GMT", At(2008, 5, 28, 14, 12)},
        {"Wed, 28 May 2008 12:12:00am", At(2008, 5, 28, 0, 12)},
        {"Wed, 28 May 2008 14:12:00+0200", At(2008, 5, 28, 14, 12)},
        {"  Wed, 1 jan 2008 00:00:01 Z", At(2008, 1, 1, 0, 0, 1)},
        {"Sun, 06 Sept 2015 10:00:00 GMT", At(2015, 9, 6, 10)},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(InternetDateToDateTime(c.text), c.expected) << c.text;
}

// Failure is reported by the value 0.0, not by an exception. A day the month lacks, an hour of 25
// and 13:00 with PM are refused as a whole and not adjusted.
TEST(InternetDateReader, GivesZeroForTextItCannotRead) {
    for (const char* text : {"", "no date", "2008-05-28T14:12:00Z", "Wed, 31 Feb 2008 10:00:00",
                             "Wed, 28 May 2008 25:00:00", "Wed, 28 Foo 2008", "28 May",
                             "Wed, 28 May 2008 13:00 PM", "Wed, 28 May 20088 10:00:00"})
        EXPECT_EQ(InternetDateToDateTime(text), 0.0) << text;
}

TEST(RFC822DateTime, ParseRFC822LeavesTheZoneAlone) {
    TRFC822DateTime date;
    date.SetTimeZone("CET");
    date.ParseRFC822("Wed, 28 May 2008 14:12:00 +0200");
    EXPECT_DOUBLE_EQ(date.DateTime(), At(2008, 5, 28, 14, 12));
    EXPECT_EQ(date.TimeZone(), "CET");
    // Unreadable text does not keep the earlier date; it resets it to 0.0.
    date.ParseRFC822("not a date");
    EXPECT_EQ(date.DateTime(), 0.0);
}

// A piece that does not fit is dropped while the earlier ones stay: "T14:12Z" has no seconds, so
// only the hour counts and the result is 14:00 with zone GMT. What follows the seconds becomes the
// zone as it stands, even ".5Z". An impossible day such as 30 February gives the current moment
// but keeps the zone that was read.
TEST(RFC822DateTime, ParseW3CDateReadsPieceByPiece) {
    // A marker for the table, not a date to compare; no readable case expects this value.
    const TDateTime now = -1;
    const struct {
        const char* text;
        TDateTime expected; // `now`: the current moment
        const char* zone;
    } cases[] = {
        {"2008-05-28T14:12:00+02:00", At(2008, 5, 28, 14, 12), "+02:00"},
        {"2008-05-28", At(2008, 5, 28), "GMT"},
        {"2008-05-28T14:12Z", At(2008, 5, 28, 14), "GMT"},
        {"2008-05-28T14:12:00.5Z", At(2008, 5, 28, 14, 12), ".5Z"},
        {"2008-05-28T14:12:07Z", At(2008, 5, 28, 14, 12, 7), "Z"},
        {"2008-13-01", now, "GMT"},
        {"2008-05-28T24:00:00", now, "GMT"},
        {"", now, "GMT"},
        {"garbage", now, "GMT"},
        {"2008-02-30T10:00:00Z", now, "Z"},
    };
    for (const auto& c : cases) {
        TRFC822DateTime date;
        date.ParseW3CDate(c.text);
        // A TDateTime counts in days, so 2.0 / 86400 allows two seconds between the parse and this
        // check.
        if (c.expected == now)
            EXPECT_NEAR(date.DateTime(), CurrentDateTime(), 2.0 / 86400) << c.text;
        else
            EXPECT_DOUBLE_EQ(date.DateTime(), c.expected) << c.text;
        EXPECT_EQ(date.TimeZone(), c.zone) << c.text;
    }
}

TEST(RFC822DateTime, FormatsAsAnInternetDate) {
    TRFC822DateTime date;
    date.SetDateTime(At(2008, 5, 28, 14, 12, 3));
    date.SetTimeZone("+0200");
    EXPECT_EQ(date.FormatRFC822(), "Wed, 28 May 2008 14:12:03 +0200");
}

} // namespace
} // namespace lumivane
