/*
 * Moves the controller's options and each clock window's settings between plain structs and INI
 * sections. The readers start from a default-constructed struct and hand its own fields in as
 * defaults, so a missing key or malformed number keeps the struct's value. The writers queue their
 * keys in an IniFileUpdate and commit once, so one call means one replacement of the file.
 */
#include "app/settings/ClockSettings.h"

#include "app/settings/ColorNames.h"

namespace lumivane {

namespace {

const std::string kOptionsSection = "Options";
const std::string kTimeZoneKey = "TimeZone";

// Section lookup ignores ASCII case, so component names must differ in more than case or two
// windows would share their sections.
std::string OptionsSectionOf(const std::string& componentName) {
    return "Options_" + componentName;
}

std::string PositionSectionOf(const std::string& componentName) {
    return "Position_" + componentName;
}

// A value that is neither a colour name nor a number counts as missing, so
// that it costs neither the colour's default nor the window's other keys.
TColor ReadColor(const TIniFile& ini, const std::string& section, TColor defaultColor) {
    TColor color = defaultColor;
    // The default travels as text and parses back to the same value, so a missing key needs no
    // branch of its own.
    if (!TryStringToColor(ini.ReadString(section, "Color", ColorToString(defaultColor)), color))
        return defaultColor;
    return color;
}

// A home without its monitor's name is no home.
std::optional<MonitorHome> ReadMonitorHome(const TIniFile& ini, const std::string& section) {
    MonitorHome home;
    // A missing key and an empty value both arrive here as an empty string.
    home.monitor = ini.ReadString(section, "Monitor", "");
    if (home.monitor.empty())
        return std::nullopt;
    home.left = ini.ReadInteger(section, "MonitorLeft", 0);
    home.top = ini.ReadInteger(section, "MonitorTop", 0);
    return home;
}

} // namespace

OptionsSettings ReadOptionsSettings(const TIniFile& ini) {
    OptionsSettings settings;
    // Booleans are read as integers: "0" is false, "2" is true, and "yes" is no number and leaves
    // the default.
    settings.Tray = ini.ReadBool(kOptionsSection, "Tray", settings.Tray);
    settings.Popup = ini.ReadBool(kOptionsSection, "Popup", settings.Popup);
    settings.Hotkey = ini.ReadInteger(kOptionsSection, "Hotkey", settings.Hotkey);
    return settings;
}

void WriteOptionsSettings(TIniFile& ini, const OptionsSettings& settings) {
    // Starts an empty queue on `ini`, so updates of the same file must not be nested.
    IniFileUpdate update(ini);
    ini.WriteInteger(kOptionsSection, "Hotkey", settings.Hotkey);
    ini.WriteBool(kOptionsSection, "Tray", settings.Tray);
    ini.WriteBool(kOptionsSection, "Popup", settings.Popup);
    // Without this call the destructor would drop the queue and nothing would reach the file.
    update.Commit();
}

ClockWindowSettings ReadClockWindowSettings(const TIniFile& ini, const std::string& componentName) {
    const std::string options = OptionsSectionOf(componentName);
    const std::string position = PositionSectionOf(componentName);
    ClockWindowSettings settings;
    // Must be read before the colour, which depends on it.
    settings.ChangingColors = ini.ReadBool(options, "ChangingColors", settings.ChangingColors);
    settings.Color = settings.ChangingColors ? clWhite : ReadColor(ini, options, settings.Color);
    settings.Left = ini.ReadInteger(position, "Left", settings.Left);
    settings.Top = ini.ReadInteger(position, "Top", settings.Top);
    settings.Home = ReadMonitorHome(ini, position);
    settings.Size = ini.ReadInteger(options, "Size", settings.Size);
    settings.Name = ini.ReadString(options, "Name", settings.Name);
    settings.Format = ini.ReadString(options, "Format", settings.Format);
    settings.TimeZoneName = ini.ReadString(options, kTimeZoneKey, settings.TimeZoneName);
    return settings;
}

void WriteClockWindowSettings(TIniFile& ini, const std::string& componentName,
                              const ClockWindowSettings& settings) {
    const std::string options = OptionsSectionOf(componentName);
    const std::string position = PositionSectionOf(componentName);
    IniFileUpdate update(ini);
    ini.WriteString(options, "Color", ColorToString(settings.Color));
    ini.WriteInteger(options, "Size", settings.Size);
    ini.WriteString(options, "Name", settings.Name);
    ini.WriteString(options, "Format", settings.Format);
    ini.WriteBool(options, "ChangingColors", settings.ChangingColors);
    // A file without zones stays without; a zone taken back is written
    // empty, which reads as the system's zone.
    if (!settings.TimeZoneName.empty() || !ini.ReadString(options, kTimeZoneKey, "").empty())
        ini.WriteString(options, kTimeZoneKey, settings.TimeZoneName);
    ini.WriteInteger(position, "Left", settings.Left);
    ini.WriteInteger(position, "Top", settings.Top);
    // Without a home, monitor keys already in the file are left as they are.
    if (settings.Home) {
        ini.WriteString(position, "Monitor", settings.Home->monitor);
        ini.WriteInteger(position, "MonitorLeft", settings.Home->left);
        ini.WriteInteger(position, "MonitorTop", settings.Home->top);
    }
    update.Commit();
}

} // namespace lumivane
