#pragma once
// The variables' sources with fixed values, so that a benchmark measures the
// expansion and not the system it runs on.
#include "clock/core/ExpandFormat.h"

#include <string>
#include <utility>

namespace lumivane {

class FixedProviders : public IVariableProviders {
public:
    explicit FixedProviders(std::string song = "Artist - Song") : FSong(std::move(song)) {}
    std::string GetWinampTitle() override { return FSong; }
    std::string GetUptime() override { return "01:02:03"; }
    std::string GetCpuUsage() override { return "12,34%"; }
    std::string GetRamTotal() override { return "4096"; }
    std::string GetRamAvailable() override { return "513"; }
    std::string ExpandNews(const std::string& text, const LocalDateTime&) override { return text; }

private:
    std::string FSong;
};

} // namespace lumivane
