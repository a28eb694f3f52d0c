#pragma once

#include "common/DateTime.h"

#include <string>

namespace lumivane {

// Supplies the values of the format variables to ExpandFormat. The clock
// window gives the real providers; tests and tools give fixed values.
// Each routine is asked at most once per expansion and must not throw.
class IVariableProviders {
public:
    virtual ~IVariableProviders() = default;

    virtual std::string GetWinampTitle() = 0;  // "$winamp$": the playing song, or empty
    virtual std::string GetUptime() = 0;       // "$uptime$": [DD:]HH:MM:SS
    virtual std::string GetCpuUsage() = 0;     // "$cpu$": "%5.2f%%" of the last sample
    virtual std::string GetRamTotal() = 0;     // "$ram_total$": MiB + 1
    virtual std::string GetRamAvailable() = 0; // "$ram_available$": MiB + 1
    // "$news$": replaces every news marker of the text (cached per window);
    // `now` is the moment of the expansion.
    virtual std::string ExpandNews(const std::string& text, const LocalDateTime& now) = 0;
};

} // namespace lumivane
