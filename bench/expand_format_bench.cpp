/*
 * Times turning a date format into text, one layer at a time: plain date formatting, expansion
 * through providers, a countdown by itself, and reading the system locale. Each benchmark prepares
 * its inputs before the loop, so only the call inside it is timed. DoNotOptimize keeps the
 * compiler from dropping a call whose result is otherwise unused.
 */
#include "clock/core/Countdown.h"
#include "clock/core/ExpandFormat.h"
#include "clock/core/FormatDateTime.h"
#include "fixed_providers.h"

#include <benchmark/benchmark.h>

namespace lumivane {
namespace {

const LocalDateTime kMoment{2024, 3, 5, 14, 5, 9, 7};
const std::string kTypicalFormat = "dddd, d. mmmm yyyy HH:nn:ss";

void BM_ExpandFormat(benchmark::State& state) {
    const TFormatSettings german = TFormatSettings::German();
    FixedProviders providers;
    for (auto _ : state)
        benchmark::DoNotOptimize(ExpandFormat(kTypicalFormat, kMoment, german, providers));
}
BENCHMARK(BM_ExpandFormat);

void BM_ExpandFormatWithVariables(benchmark::State& state) {
    const TFormatSettings german = TFormatSettings::German();
    FixedProviders providers;
    // Adjacent literals join into one string. Two variables carry an argument closed by a double
    // dollar sign, as in $short$120$$.
    const std::string format =
        "$winamp$$line_break$Up $uptime$ CPU $cpu$ RAM $ram_available$/$ram_total$ & "
        "$countdown$24.12.2024-18:00:00$$ $short$120$$ c";
    for (auto _ : state)
        benchmark::DoNotOptimize(ExpandFormat(format, kMoment, german, providers));
}
BENCHMARK(BM_ExpandFormatWithVariables);

// A countdown as the tick expands it: now is a reading of the clock, which
// knows its offset from UTC; the target is placed in the local time zone.
void BM_ExpandCountdown(benchmark::State& state) {
    // Read as Unix seconds, this is 5 December 2024, 12:00 UTC, about 19 days before the target,
    // so time remains in any time zone.
    const LocalDateTime now = LocalDateTimeAt(1733400000, 500);
    for (auto _ : state)
        benchmark::DoNotOptimize(ExpandCountdown("$countdown$24.12.2024-18:00:00$$", now));
}
BENCHMARK(BM_ExpandCountdown);

void BM_FormatDateTime(benchmark::State& state) {
    const TFormatSettings german = TFormatSettings::German();
    for (auto _ : state)
        benchmark::DoNotOptimize(FormatDateTime(kTypicalFormat, kMoment, german));
}
BENCHMARK(BM_FormatDateTime);

// The longest output: the cap stops the work early.
void BM_FormatDateTimeCapped(benchmark::State& state) {
    const TFormatSettings german = TFormatSettings::German();
    std::string format;
    // Nine characters times 200 gives a format of 1,800 characters.
    for (int i = 0; i < 200; ++i)
        format += "dddddd c ";
    for (auto _ : state)
        benchmark::DoNotOptimize(FormatDateTime(format, kMoment, german));
}
BENCHMARK(BM_FormatDateTimeCapped);

void BM_FromSystemLocale(benchmark::State& state) {
    // Here building the settings is itself the timed work.
    for (auto _ : state)
        benchmark::DoNotOptimize(TFormatSettings::FromSystemLocale());
}
BENCHMARK(BM_FromSystemLocale);

} // namespace
} // namespace lumivane
