/*
 * Builds the regional settings the date formatter works with, either from fixed German values or
 * from the locale that the environment names. For the latter, a locale object is opened for each
 * category, its texts are converted from the locale's code set to UTF-8, and its strftime patterns
 * are translated into the formatter's own pattern language. The global locale of the process is
 * never changed, and both the locale objects and the converters are released when they go out of
 * scope.
 */
#include "clock/core/FormatSettings.h"

#include "clock/core/StrftimePattern.h"
#include "common/Utf8.h"

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <string_view>

namespace lumivane {

TFormatSettings TFormatSettings::German() {
    TFormatSettings s;
    s.ShortDayNames = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
    s.LongDayNames = {"Sonntag",    "Montag",  "Dienstag", "Mittwoch",
                      "Donnerstag", "Freitag", "Samstag"};
    s.ShortMonthNames = {"Jan", "Feb", "Mrz", "Apr", "Mai", "Jun",
                         "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
    s.LongMonthNames = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                        "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    s.DateSeparator = ".";
    s.TimeSeparator = ":";
    s.ShortDateFormat = "dd.MM.yyyy";
    s.LongDateFormat = "dddd, d. MMMM yyyy";
    // "mm" directly after "hh" means minutes to the formatter, so no "nn" is needed.
    s.ShortTimeFormat = "hh:mm";
    s.LongTimeFormat = "hh:mm:ss";
    // With both empty, "ampm" prints nothing but still puts the hours on the 12-hour clock.
    s.TimeAMString = "";
    s.TimePMString = "";
    s.DecimalSeparator = ",";
    return s;
}

namespace {

// A C library locale object for one category mask, released on scope exit.
class LocaleHandle {
public:
    // The character set comes with the category's own locale name, so that
    // LC_TIME=de_DE.UTF-8 under LANG=C still reads its names as UTF-8.
    LocaleHandle(int categoryMask, const char* categoryVariable) {
        handle_ = newlocale(categoryMask | LC_CTYPE_MASK, LocaleName(categoryVariable).c_str(),
                            static_cast<locale_t>(0));
        if (handle_ == static_cast<locale_t>(0)) // a name the system does not know
            handle_ = newlocale(categoryMask | LC_CTYPE_MASK, "C", static_cast<locale_t>(0));
    }
    ~LocaleHandle() {
        if (handle_ != static_cast<locale_t>(0))
            freelocale(handle_);
    }
    LocaleHandle(const LocaleHandle&) = delete;
    LocaleHandle& operator=(const LocaleHandle&) = delete;

    bool Valid() const { return handle_ != static_cast<locale_t>(0); }
    locale_t Get() const { return handle_; }

private:
    // LC_ALL, then the category's variable, then LANG, as setlocale reads them.
    static std::string LocaleName(const char* categoryVariable) {
        // A variable set to an empty text counts as unset.
        for (const char* variable : {"LC_ALL", categoryVariable, "LANG"}) {
            const char* value = std::getenv(variable);
            if (value != nullptr && *value != '\0')
                return value;
        }
        return "C";
    }

    locale_t handle_;
};

// Text of a locale in its own code set, as UTF-8. Locales in a legacy
// code set (de_DE is ISO-8859-1) give "M\xe4rz"; a byte that cannot be
// converted is left out rather than shown broken.
class Utf8Converter {
public:
    explicit Utf8Converter(const char* codeset) {
        // The handle stays at -1 for a UTF-8 locale, for a null code set and when iconv_open
        // fails; the text is then checked instead of converted.
        if (codeset != nullptr && std::string_view(codeset) != "UTF-8")
            iconv_ = iconv_open("UTF-8", codeset);
    }
    ~Utf8Converter() {
        if (iconv_ != reinterpret_cast<iconv_t>(-1))
            iconv_close(iconv_);
    }
    Utf8Converter(const Utf8Converter&) = delete;
    Utf8Converter& operator=(const Utf8Converter&) = delete;

    std::string operator()(const char* text) const {
        const std::string_view in = text != nullptr ? text : "";
        if (iconv_ == reinterpret_cast<iconv_t>(-1))
            return Sanitized(in);
        return Converted(in);
    }

private:
    // Valid UTF-8 passes as it is; anything else is read as Windows-1252, so a lone byte 0xE4
    // becomes "ä".
    static std::string Sanitized(std::string_view text) {
        return IsValidUtf8(text) ? std::string(text) : Windows1252ToUtf8(text);
    }

    std::string Converted(std::string_view text) const {
        // Puts the descriptor back into its initial state, since one converter serves many strings
        // and an earlier one may have ended in the middle of a sequence.
        iconv(iconv_, nullptr, nullptr, nullptr, nullptr);
        std::string out(text.size() * 4 + 4, '\0');
        char* inPtr = const_cast<char*>(text.data());
        std::size_t inLeft = text.size();
        char* outPtr = out.data();
        std::size_t outLeft = out.size();
        while (inLeft > 0) {
            // iconv moves all four values past what it has converted, so after a skipped byte the
            // loop goes on from there. "M\xe4rz" in a plain ASCII code set gives "M", skips one
            // byte and adds "rz".
            if (iconv(iconv_, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1))
                break;
            if (errno != EILSEQ && errno != EINVAL)
                break;
            ++inPtr; // skip the byte that does not convert
            --inLeft;
        }
        out.resize(out.size() - outLeft);
        return out;
    }

    iconv_t iconv_ = reinterpret_cast<iconv_t>(-1);
};

template <std::size_t N>
void ReadNames(std::array<std::string, N>& names, nl_item first, locale_t locale,
               const Utf8Converter& utf8) {
    // Relies on the langinfo constants of a group being consecutive; ABDAY_1 and DAY_1 are Sunday,
    // which matches index 0 of the arrays.
    for (std::size_t i = 0; i < N; ++i)
        names[i] = utf8(nl_langinfo_l(static_cast<nl_item>(first + static_cast<int>(i)), locale));
}

void ReadTimeSettings(TFormatSettings& s, locale_t locale) {
    const Utf8Converter utf8(nl_langinfo_l(CODESET, locale));
    ReadNames(s.ShortDayNames, ABDAY_1, locale, utf8);
    ReadNames(s.LongDayNames, DAY_1, locale, utf8);
    ReadNames(s.ShortMonthNames, ABMON_1, locale, utf8);
    ReadNames(s.LongMonthNames, MON_1, locale, utf8);
    s.TimeAMString = utf8(nl_langinfo_l(AM_STR, locale));
    s.TimePMString = utf8(nl_langinfo_l(PM_STR, locale));

    StrftimeFormats formats;
    formats.date = utf8(nl_langinfo_l(D_FMT, locale));
    formats.dateTime = utf8(nl_langinfo_l(D_T_FMT, locale));
    formats.time = utf8(nl_langinfo_l(T_FMT, locale));
    formats.timeTwelveHour = utf8(nl_langinfo_l(T_FMT_AMPM, locale));
    const ConvertedPatterns patterns = ConvertStrftimeFormats(formats);
    s.DateSeparator = patterns.dateSeparator;
    s.TimeSeparator = patterns.timeSeparator;
    s.ShortDateFormat = patterns.shortDate;
    s.LongDateFormat = patterns.longDate;
    s.ShortTimeFormat = patterns.shortTime;
    s.LongTimeFormat = patterns.longTime;
}

} // namespace

TFormatSettings TFormatSettings::FromSystemLocale() {
    TFormatSettings s;
    const LocaleHandle time(LC_TIME_MASK, "LC_TIME");
    // `s` holds the English defaults at this point, and they stay if no locale can be opened.
    if (time.Valid())
        ReadTimeSettings(s, time.Get());
    // Opened separately, since LC_NUMERIC may name another locale with another code set than
    // LC_TIME.
    const LocaleHandle numeric(LC_NUMERIC_MASK, "LC_NUMERIC");
    if (numeric.Valid()) {
        const Utf8Converter utf8(nl_langinfo_l(CODESET, numeric.Get()));
        const std::string radix = utf8(nl_langinfo_l(RADIXCHAR, numeric.Get()));
        // An empty text, also one whose bytes all failed to convert, keeps the default point.
        if (!radix.empty())
            s.DecimalSeparator = radix;
    }
    return s;
}

} // namespace lumivane
