/*
 * Checks the clock's text variables against fake sources passed in as callbacks. A getter calls
 * its source, formats the value and returns text. The three tests cover sources that answer,
 * sources left out and sources that throw; a getter whose source is left out or throws falls back
 * to a neutral value, so the caller still gets text.
 */
#include "clock/core/ClockVariableProviders.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace lumivane {
namespace {

TEST(ClockVariableProviders, FormatsWhatTheSourcesGive) {
    double load = 0.1234;
    ClockVariableProviders providers({
        .NowPlayingTitle = [] { return std::string("Ann - Song"); },
        .CpuUsage = [&] { return load; },
        .ExpandNews =
            [](const std::string& text, const LocalDateTime& now) {
                // Returns both arguments in visible form, so the expected text proves that the
                // markers arrive unexpanded and the date is handed on.
                return "[" + text + std::to_string(now.year) + "]";
            },
        .UptimeMilliseconds = [] { return std::uint64_t{3723000}; },
        .MemoryStatus =
            [] {
                return TMemoryStatus{512ull << 20, 6ull << 30};
            },
        .DecimalSeparator = ",",
    });
    EXPECT_EQ(providers.GetWinampTitle(), "Ann - Song");
    // 3723000 ms are 3723 s: 1 h (3600), 2 min (120) and 3 s.
    EXPECT_EQ(providers.GetUptime(), "01:02:03");
    EXPECT_EQ(providers.GetCpuUsage(), "12,34%");
    load = 1.0; // read on every call, as the controller samples each tick
    EXPECT_EQ(providers.GetCpuUsage(), "100,00%");
    // Whole MiB plus one: 512 gives 513, and 6 GiB are 6144 MiB, which gives 6145.
    EXPECT_EQ(providers.GetRamTotal(), "513");
    EXPECT_EQ(providers.GetRamAvailable(), "6145");
    EXPECT_EQ(providers.ExpandNews("$news$x$$", LocalDateTime{2008, 5, 28}), "[$news$x$$2008]");
}

TEST(ClockVariableProviders, MissingSourcesGiveNeutralValues) {
    // Only the system's own values are given, so that the test does not
    // depend on the machine it runs on.
    ClockVariableProviders providers({
        .UptimeMilliseconds = [] { return std::uint64_t{0}; },
        .MemoryStatus = [] { return TMemoryStatus{}; },
        .DecimalSeparator = ",",
    });
    EXPECT_EQ(providers.GetWinampTitle(), "");
    EXPECT_EQ(providers.GetCpuUsage(), " 0,00%");
    EXPECT_EQ(providers.ExpandNews("a $news$b$$ c", LocalDateTime{}), "a $news$b$$ c");
    EXPECT_EQ(providers.GetUptime(), "00:00:00");
    EXPECT_EQ(providers.GetRamTotal(), "1");
    EXPECT_EQ(providers.GetRamAvailable(), "1");
}

TEST(ClockVariableProviders, FailingSourcesNeverEscape) {
    // Takes whatever arguments come; the declared int return type lets the call stand in
    // expressions that must yield a string, a double or an integer, though it throws each time.
    auto fail = [](auto... /*args*/) -> int { throw std::runtime_error("gone"); };
    ClockVariableProviders providers({
        .NowPlayingTitle = [&]() -> std::string { return std::to_string(fail()); },
        .CpuUsage = [&]() -> double { return fail(); },
        .ExpandNews = [&](const std::string&, const LocalDateTime&) -> std::string {
            return std::to_string(fail());
        },
        .UptimeMilliseconds = [&]() -> std::uint64_t { return fail(); },
        .MemoryStatus = [&]() -> TMemoryStatus {
            // The throw comes before a status exists, so both memory getters show the same 1 as
            // for zero bytes.
            return {std::uint64_t(fail()), 0};
        },
        .DecimalSeparator = ",",
    });
    EXPECT_EQ(providers.GetWinampTitle(), "");
    EXPECT_EQ(providers.GetCpuUsage(), " 0,00%");
    EXPECT_EQ(providers.GetUptime(), "00:00:00");
    EXPECT_EQ(providers.GetRamTotal(), "1");
    EXPECT_EQ(providers.GetRamAvailable(), "1");
    EXPECT_EQ(providers.ExpandNews("keep $news$u$$", LocalDateTime{}), "keep $news$u$$");
}

} // namespace
} // namespace lumivane
