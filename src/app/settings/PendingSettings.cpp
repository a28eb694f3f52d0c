/*
 * Keeps the latest values of each owner in an optional slot and empties each slot into the INI
 * file once. The setters replace a slot's content until WriteRemaining sets FWritingBegun; from
 * then on they return early, so a late call cannot refill an emptied slot and cause a second
 * write. All three share one lock.
 */
#include "app/settings/PendingSettings.h"

#include <utility>

namespace lumivane {

void PendingSettings::SetWindow(std::size_t index, std::string componentName,
                                const ClockWindowSettings& settings) {
    const std::lock_guard lock(FLock);
    if (FWritingBegun)
        return;
    FWindows.at(index) = TWindow{std::move(componentName), settings};
}

void PendingSettings::SetOptions(const OptionsSettings& options) {
    const std::lock_guard lock(FLock);
    if (FWritingBegun)
        return;
    FOptions = options;
}

bool PendingSettings::WriteRemaining(const ReportFailure& reportFailure) {
    const std::lock_guard lock(FLock);
    FWritingBegun = true;
    // Covers only the slots this call empties: a later call that finds none left returns true.
    bool allWritten = true;
    // Taken out before the write, so that nothing is written twice, also
    // when a report's message loop leads to another call.
    const auto attempt = [&](auto write) {
        try {
            write();
        } catch (const EIniFileException& error) {
            allWritten = false;
            reportFailure(error.what());
        }
    };
    // The test comes before the decrement, so the unsigned index never wraps in the body: with
    // five windows it sees 4, 3, 2, 1, 0.
    for (std::size_t i = kClockWindowCount; i-- > 0;)
        if (std::optional<TWindow> window = std::exchange(FWindows[i], std::nullopt))
            attempt(
                [&] { WriteClockWindowSettings(FFile, window->ComponentName, window->Settings); });
    if (std::optional<OptionsSettings> options = std::exchange(FOptions, std::nullopt))
        attempt([&] { WriteOptionsSettings(FFile, *options); });
    return allWritten;
}

} // namespace lumivane
