// The clock text of one tick for five windows: each in a zone of its own
// against all five in the system's zone. A window with a zone turns the
// tick's one reading of the clock into its zone's and reads its countdown's
// target there; the zones' rules are looked up before the loop, as the
// windows look them up when they get their zone.
#include "clock/core/ExpandFormat.h"
#include "common/TimeZone.h"
#include "fixed_providers.h"
#include "platform/SystemTimeZone.h"

#include <array>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <set>
#include <string>

namespace lumivane {
namespace {

const std::string kFormat = "dddd, d. mmmm yyyy HH:nn:ss $countdown$24.12.2030-18:00:00$$";

std::array<TimeZone, 5> Zones(bool ownZones) {
    std::array<TimeZone, 5> zones{};
    if (!ownZones)
        return zones;
    const char* names[] = {"Asia/Tokyo", "America/New_York", "Australia/Lord_Howe",
                           "Asia/Kathmandu", "Europe/London"};
    for (std::size_t i = 0; i < zones.size(); ++i)
        zones[i] = TimeZone::Named(names[i]).value();
    return zones;
}

// What the tick and the five windows do for the text: one reading of the
// clock, then each window's reading and expansion.
std::set<std::string> Tick(const std::array<TimeZone, 5>& zones, const TFormatSettings& settings,
                           IVariableProviders& providers) {
    FollowSystemTimeZone();
    const LocalDateTime now = NowLocal();
    std::set<std::string> texts;
    for (const TimeZone& zone : zones) {
        const LocalDateTime shown = zone.IsSystem() ? now : zone.ReadingOf(now);
        texts.insert(ExpandFormat(kFormat, shown, settings, providers, zone));
    }
    return texts;
}

void BM_TickFiveWindows(benchmark::State& state) {
    setenv("TZ", "Europe/Berlin", 1);
    const bool ownZones = state.range(0) != 0;
    const auto zones = Zones(ownZones);
    const TFormatSettings german = TFormatSettings::German();
    FixedProviders providers("");
    // The work succeeded: five zones give five texts (their hours differ);
    // the system's zone one text, unless a second ended in between.
    const std::size_t distinct = Tick(zones, german, providers).size();
    if (ownZones ? distinct != 5 : distinct > 2)
        state.SkipWithError("the windows do not show their zones' times");
    for (auto _ : state)
        benchmark::DoNotOptimize(Tick(zones, german, providers));
    state.SetLabel(ownZones ? "five zones" : "system zone");
}
BENCHMARK(BM_TickFiveWindows)->Arg(0)->Arg(1);

} // namespace
} // namespace lumivane
