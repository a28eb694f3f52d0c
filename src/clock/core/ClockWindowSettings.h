#pragma once

#include "clock/core/MonitorHome.h"
#include "common/Color.h"

#include <optional>
#include <string>

namespace lumivane {

// One clock window's sections "Options_<name>" and "Position_<name>".
struct ClockWindowSettings {
    bool ChangingColors = false;
    TColor Color = clBlack;
    int Left = 200;
    int Top = 200;
    // The monitor the window was put on and its place there, kept beside
    // Left and Top (where the window stands now); none where not known.
    std::optional<MonitorHome> Home;
    int Size = 72;
    std::string Name = "Tahoma";
    std::string Format = "HH:nn:ss";
    // "TimeZone": a name of the zone database as the file gives it, known or
    // not; empty for the system's zone.
    std::string TimeZoneName;

    bool operator==(const ClockWindowSettings&) const = default;
};

} // namespace lumivane
