#pragma once

#include "app/settings/IniFile.h"
#include "clock/core/ClockWindowSettings.h"

#include <string>

namespace lumivane {

// The controller's section "Options".
struct OptionsSettings {
    int Hotkey = 0;
    bool Tray = true;
    bool Popup = false;

    bool operator==(const OptionsSettings&) const = default;
};

OptionsSettings ReadOptionsSettings(const TIniFile& ini);
// Writes "Hotkey", "Tray", "Popup" in one replacement of the file; raises
// EIniFileException and writes none of them when the file cannot be written.
void WriteOptionsSettings(TIniFile& ini, const OptionsSettings& settings);

// With colour cycling the colour is white and "Color" is not read. A
// "Color" that is neither a colour name nor a number counts as missing.
ClockWindowSettings ReadClockWindowSettings(const TIniFile& ini, const std::string& componentName);
// Writes "Color", "Size", "Name", "Format", "ChangingColors", "Left", "Top"
// and, where a zone is set or the file names one, "TimeZone", in one
// replacement of the file; raises EIniFileException and writes none
// of them when the file cannot be written.
void WriteClockWindowSettings(TIniFile& ini, const std::string& componentName,
                              const ClockWindowSettings& settings);

} // namespace lumivane
