/*
 * Supplies a clock format's values as text by asking replaceable sources and passing numbers to
 * the formatting helpers. The constructor fills in system readers for uptime and memory; the other
 * sources may stay empty, because every query goes through one helper that turns a missing or
 * throwing source into a fallback.
 */
#include "clock/core/ClockVariableProviders.h"

#include "clock/core/ProviderFormatting.h"
#include "platform/SystemUptime.h"

namespace lumivane {

namespace {

// The value of a source, or the fallback when it is missing or fails.
template <typename Source, typename Value, typename... Args>
Value Ask(const Source& source, Value fallback, const Args&... args) {
    if (!source)
        return fallback;
    try {
        return source(args...);
    } catch (...) {
        return fallback;
    }
}

} // namespace

ClockVariableProviders::ClockVariableProviders(TVariableSources sources)
    : FSources(std::move(sources)) {
    // Tests the member, since the parameter has been moved from.
    if (!FSources.UptimeMilliseconds)
        FSources.UptimeMilliseconds = SystemUptimeMilliseconds;
    if (!FSources.MemoryStatus)
        FSources.MemoryStatus = ReadMemoryStatus;
}

std::string ClockVariableProviders::GetWinampTitle() {
    return Ask(FSources.NowPlayingTitle, std::string());
}

std::string ClockVariableProviders::GetUptime() {
    return FormatUptime(Ask(FSources.UptimeMilliseconds, std::uint64_t{0}));
}

std::string ClockVariableProviders::GetCpuUsage() {
    return FormatCpuUsage(Ask(FSources.CpuUsage, 0.0), FSources.DecimalSeparator);
}

std::string ClockVariableProviders::GetRamTotal() {
    return FormatRamMiB(Memory().TotalBytes);
}

std::string ClockVariableProviders::GetRamAvailable() {
    return FormatRamMiB(Memory().AvailableBytes);
}

std::string ClockVariableProviders::ExpandNews(const std::string& text, const LocalDateTime& now) {
    // The first text is the fallback, the second the source's argument, so a failure leaves the
    // text unchanged.
    return Ask(FSources.ExpandNews, text, text, now);
}

// Read anew on each call, so total and available memory come from separate readings.
TMemoryStatus ClockVariableProviders::Memory() {
    return Ask(FSources.MemoryStatus, TMemoryStatus{});
}

} // namespace lumivane
