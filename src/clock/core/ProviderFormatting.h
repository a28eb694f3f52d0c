#pragma once

#include <cstdint>
#include <string>

namespace lumivane {

// The texts of the small format variables, independent of where the values
// come from.

// "$uptime$": HH:MM:SS, from one day on DD:HH:MM:SS (more digits from 100
// days on). Never wraps: 50 days show as 50 days.
std::string FormatUptime(std::uint64_t milliseconds);
// "$ram_total$", "$ram_available$": whole mebibytes rounded down, plus 1.
std::string FormatRamMiB(std::uint64_t bytes);
// "$cpu$": the load in per cent with two decimals, padded with spaces to at
// least five characters, then "%". The fraction is clamped to 0.0..1.0 (a
// value that is not a number counts as 0.0), so the text never grows wider
// than "100,00%".
std::string FormatCpuUsage(double fraction, const std::string& decimalSeparator);
// The song from the title of a player's main window in the form
// "12. Artist - Song - Winamp": drops the track number (everything up to the
// first ".", and one character after it) and the 9-character suffix
// " - Winamp". An empty title, or one ending in "]" (the player's stopped or
// paused states), gives the empty text. Counts characters, not bytes.
std::string WinampTitleFromWindowTitle(const std::string& windowTitle);

} // namespace lumivane
