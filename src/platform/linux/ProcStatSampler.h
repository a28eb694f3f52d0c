#pragma once

#include "platform/ProcessorSampler.h"

#include <cstdint>
#include <istream>
#include <map>
#include <string>

namespace lumivane {

// Jiffies a processor spent since boot, split into busy and idle time.
struct TProcessorTimes {
    std::uint64_t Busy = 0;
    std::uint64_t Idle = 0; // idle and waiting for input/output

    friend bool operator==(const TProcessorTimes&, const TProcessorTimes&) = default;
};

// The "cpuN" lines of /proc/stat, by processor number. The summary line
// "cpu" and all other lines are skipped.
std::map<int, TProcessorTimes> ParseProcStat(std::istream& text);

// Samples the processor counters of /proc/stat (or of another file of the
// same form). Before the first sample every counter is taken as 0, the state
// at boot, so the first usage covers the time since the system started.
class TProcStatSampler : public IProcessorSampler {
public:
    explicit TProcStatSampler(std::string path = "/proc/stat");

    int ProcessorCount() const override;
    void Collect() override;
    double Usage(int processor) const override;

private:
    std::map<int, TProcessorTimes> Read() const;

    std::string FPath;
    std::map<int, TProcessorTimes> FPrevious;
    std::map<int, TProcessorTimes> FCurrent;
};

} // namespace lumivane
