#pragma once

#include "clock/core/VariableProviders.h"
#include "platform/MemoryStatus.h"

#include <cstdint>
#include <functional>
#include <string>

namespace lumivane {

// Where the clock's variables get their values. Every source has a working
// default except the song title and the processor load, which the window
// and the controller keep.
struct TVariableSources {
    // The song now playing, or empty. Default: always empty.
    std::function<std::string()> NowPlayingTitle = {};
    // The processor load 0.0..1.0 as last sampled. Default: 0.0.
    std::function<double()> CpuUsage = {};
    // Replaces the news markers of a text at a moment. Default: the text
    // unchanged.
    std::function<std::string(const std::string&, const LocalDateTime&)> ExpandNews = {};
    std::function<std::uint64_t()> UptimeMilliseconds = {}; // default: the system's
    std::function<TMemoryStatus()> MemoryStatus = {};       // default: the system's
    std::string DecimalSeparator = ".";
};

// The variables of a clock window's format, from the system and from the
// sources given. No method throws: a failing source gives an empty value
// (or 0 for numbers).
class ClockVariableProviders : public IVariableProviders {
public:
    explicit ClockVariableProviders(TVariableSources sources = {});

    std::string GetWinampTitle() override;
    std::string GetUptime() override;
    std::string GetCpuUsage() override;
    std::string GetRamTotal() override;
    std::string GetRamAvailable() override;
    std::string ExpandNews(const std::string& text, const LocalDateTime& now) override;

private:
    TMemoryStatus Memory();

    TVariableSources FSources;
};

} // namespace lumivane
