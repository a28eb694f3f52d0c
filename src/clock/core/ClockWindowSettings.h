#pragma once

#include "common/Color.h"

#include <string>

namespace lumivane {

// One clock window's sections "Options_<name>" and "Position_<name>".
struct ClockWindowSettings {
    bool ChangingColors = false;
    TColor Color = clBlack;
    int Left = 200;
    int Top = 200;
    int Size = 72;
    std::string Name = "Tahoma";
    std::string Format = "HH:nn:ss";
    // "TimeZone": a name of the zone database as the file gives it, known or
    // not; empty for the system's zone.
    std::string TimeZoneName;

    bool operator==(const ClockWindowSettings&) const = default;
};

} // namespace lumivane
