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

    bool operator==(const ClockWindowSettings&) const = default;
};

} // namespace lumivane
