#pragma once

#include "app/settings/ClockSettings.h"
#include "app/settings/IniFile.h"
#include "clock/core/ClockWindows.h"

#include <array>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace lumivane {

// What the program writes to its settings file when it ends, kept as plain
// values while it runs: the normal shutdown writes them, and so can an
// exit at a moment when no window can be asked any more (the X connection
// broke, or Qt's Wayland plugin says it ends the process, which it may say
// on a thread of its own). Each owner's sections are written at most once,
// whoever asks; a second writer waits until the first is done.
class PendingSettings {
public:
    using ReportFailure = std::function<void(const std::string& message)>;

    // `file` must outlive this object.
    explicit PendingSettings(TIniFile& file) : FFile(file) {}

    // Window `index` (0 for A) with its component name ("formA"). Once
    // writing has begun, the values stay as they were.
    void SetWindow(std::size_t index, std::string componentName,
                   const ClockWindowSettings& settings);
    void SetOptions(const OptionsSettings& options);

    // Writes what has not been written yet: the windows E to A, then
    // "Options". A write that fails is reported with its message and the
    // next owner goes on. False when any write failed.
    bool WriteRemaining(const ReportFailure& reportFailure);

private:
    struct TWindow {
        std::string ComponentName;
        ClockWindowSettings Settings;
    };

    TIniFile& FFile;
    std::array<std::optional<TWindow>, kClockWindowCount> FWindows;
    std::optional<OptionsSettings> FOptions;
    bool FWritingBegun = false;
    // Recursive: a report's message loop may lead to another call.
    std::recursive_mutex FLock;
};

} // namespace lumivane
