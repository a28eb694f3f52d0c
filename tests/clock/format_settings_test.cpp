/*
 * Checks where TFormatSettings gets its names, separators and patterns: from the fixed German set
 * or from the locale that the environment variables name. The locale tests set variables, call
 * FromSystemLocale and look at single fields or at text run through FormatDateTime. Because the
 * environment belongs to the whole process, their fixture clears the variables before each test
 * and restores them afterwards. Locales other than C have to be installed on the machine, so those
 * tests ask for them first.
 */
#include "clock/core/FormatDateTime.h"
#include "clock/core/FormatSettings.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <locale.h>
#include <optional>
#include <string>
#include <vector>

namespace lumivane {
namespace {

// Tuesday, 5 March 2024, 14:05:09.
const LocalDateTime kAfternoon{2024, 3, 5, 14, 5, 9, 0};

// Day names start with Sunday at index 0, so 6 is Saturday. Month names start with January at 0,
// so 2 is March.
TEST(FormatSettings, GermanMatchesTheWindowsRegionalSettings) {
    const TFormatSettings german = TFormatSettings::German();
    EXPECT_EQ(german.ShortDayNames[0], "So");
    EXPECT_EQ(german.LongDayNames[6], "Samstag");
    EXPECT_EQ(german.ShortMonthNames[2], "Mrz");
    EXPECT_EQ(german.LongMonthNames[2], "März");
    EXPECT_EQ(german.LongMonthNames[11], "Dezember");
    EXPECT_EQ(german.DecimalSeparator, ",");
    EXPECT_EQ(FormatDateTime("c", kAfternoon, german), "05.03.2024 14:05:09");
    EXPECT_EQ(FormatDateTime("dddddd t", kAfternoon, german), "Dienstag, 5. März 2024 14:05");
    EXPECT_EQ(FormatDateTime("ampm", kAfternoon, german), "");
}

// Runs each test under its own locale variables and puts the old ones back.
class SystemLocaleTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kVariables) {
            const char* value = std::getenv(name);
            // The value is copied before unsetenv, since the pointer from getenv need not stay
            // valid after the environment changes. An unset variable is kept apart from an empty
            // one, so that it can be unset again.
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
    }

    void TearDown() override {
        // saved_ runs parallel to kVariables, so both loops have to go through the names in the
        // same order.
        for (std::size_t i = 0; i < saved_.size(); ++i) {
            if (saved_[i])
                setenv(kVariables[i], saved_[i]->c_str(), 1);
            else
                unsetenv(kVariables[i]);
        }
    }

    // newlocale returns a null handle for a locale it cannot load. The handle serves only as a
    // probe and is freed at once; the locale of the process does not change.
    static bool Installed(const char* name) {
        const locale_t handle = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(0));
        if (handle == static_cast<locale_t>(0))
            return false;
        freelocale(handle);
        return true;
    }

    // LC_ALL overrides the two category variables, and LANG applies where none of them is set. One
    // left over from the machine could decide a result.
    static constexpr const char* kVariables[] = {"LC_ALL", "LC_TIME", "LC_NUMERIC", "LANG"};
    std::vector<std::optional<std::string>> saved_;
};

void ExpectEnglishCLocale(const TFormatSettings& s) {
    EXPECT_EQ(s.LongDayNames[2], "Tuesday");
    EXPECT_EQ(s.ShortMonthNames[2], "Mar");
    EXPECT_EQ(s.DateSeparator, "/");
    EXPECT_EQ(s.TimeSeparator, ":");
    EXPECT_EQ(s.DecimalSeparator, ".");
    EXPECT_EQ(FormatDateTime("c", kAfternoon, s), "03/05/24 14:05:09");
    // The bar is no specifier and is copied, so it shows where the long date ends and the short
    // time begins.
    EXPECT_EQ(FormatDateTime("dddddd|t", kAfternoon, s), "Tue Mar 5 2024|14:05");
}

TEST_F(SystemLocaleTest, CLocaleAndUnusableSettingsGiveEnglish) {
    ExpectEnglishCLocale(TFormatSettings::FromSystemLocale()); // nothing set
    setenv("LANG", "C", 1);
    ExpectEnglishCLocale(TFormatSettings::FromSystemLocale());
    // LC_ALL takes precedence over the LANG=C set above, so the unusable name is the one that gets
    // looked up. The English result is therefore the fallback.
    setenv("LC_ALL", "xx_NOWHERE.UTF-8", 1);
    ExpectEnglishCLocale(TFormatSettings::FromSystemLocale());
    setenv("LC_ALL", "../../etc/passwd", 1);
    ExpectEnglishCLocale(TFormatSettings::FromSystemLocale());
}

// In ISO-8859-1 the "ä" is a single byte, while the expected "März" is UTF-8, so the names must
// arrive converted. GTEST_SKIP leaves the whole test, so a missing first locale also skips the
// second.
TEST_F(SystemLocaleTest, GermanLocaleInEitherCharacterSet) {
    for (const char* name : {"de_DE.UTF-8", "de_DE.ISO-8859-1"}) {
        if (!Installed(name))
            GTEST_SKIP() << name << " is not installed";
        setenv("LC_ALL", name, 1);
        const TFormatSettings s = TFormatSettings::FromSystemLocale();
        EXPECT_EQ(s.LongMonthNames[2], "März") << name;
        EXPECT_EQ(s.LongDayNames[0], "Sonntag") << name;
        EXPECT_EQ(s.DateSeparator, ".") << name;
        EXPECT_EQ(s.DecimalSeparator, ",") << name;
        EXPECT_EQ(FormatDateTime("ddddd tt", kAfternoon, s), "05.03.2024 14:05:09") << name;
    }
}

// LC_TIME decides the names and LC_NUMERIC the decimal separator. The category that is not set
// falls back to LANG=C, which gives the point in the first half and "March" in the second.
TEST_F(SystemLocaleTest, CategoriesAreReadSeparately) {
    if (!Installed("de_DE.UTF-8"))
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    setenv("LANG", "C", 1);
    setenv("LC_TIME", "de_DE.UTF-8", 1);
    TFormatSettings s = TFormatSettings::FromSystemLocale();
    EXPECT_EQ(s.LongMonthNames[2], "März");
    EXPECT_EQ(s.DecimalSeparator, ".");

    // Without this, the month names would stay German in the second half.
    unsetenv("LC_TIME");
    setenv("LC_NUMERIC", "de_DE.UTF-8", 1);
    s = TFormatSettings::FromSystemLocale();
    EXPECT_EQ(s.LongMonthNames[2], "March");
    EXPECT_EQ(s.DecimalSeparator, ",");
}

TEST_F(SystemLocaleTest, TwelveHourAndNonLatinLocales) {
    struct Case {
        const char* locale;
        const char* format;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"en_US.UTF-8", "ddddd tt", "03/05/2024 02:05:09 PM"},
        {"en_US.UTF-8", "t", "02:05 PM"},
        {"ja_JP.UTF-8", "ddddd tt", "2024年03月05日 14時05分09秒"},
        {"fi_FI.UTF-8", "ddddd tt", "05.03.2024 14.05.09"},
    };
    for (const Case& c : cases) {
        if (!Installed(c.locale)) {
            // A missing locale counts as a failure here, not a skip, and the loop still goes on to
            // the other cases.
            ADD_FAILURE() << c.locale << " is not installed (package locales-all)";
            continue;
        }
        // The variable is replaced for each case and the settings are read anew, so no case sees
        // the locale of the one before.
        setenv("LC_ALL", c.locale, 1);
        EXPECT_EQ(FormatDateTime(c.format, kAfternoon, TFormatSettings::FromSystemLocale()),
                  c.expected)
            << c.locale;
    }
}

} // namespace
} // namespace lumivane
