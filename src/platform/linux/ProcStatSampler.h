#pragma once

#include "platform/ProcessorSampler.h"

#include <cstdint>
#include <istream>
#include <map>
#include <string>

namespace lumivane {

// Jiffies a processor spent since boot, split into busy and idle time.
struct ProcessorTimes {
    std::uint64_t Busy = 0;
    std::uint64_t Idle = 0; // idle and waiting for input/output

    friend bool operator==(const ProcessorTimes&, const ProcessorTimes&) = default;
};

// The "cpuN" lines of /proc/stat, by processor number. The summary line
// "cpu" and all other lines are skipped.
std::map<int, ProcessorTimes> ParseProcStat(std::istream& text);

// Samples the processor counters of /proc/stat (or of another file of the
// same form). Before the first sample every counter is taken as 0, the state
// at boot, so the first usage covers the time since the system started.
class ProcStatSampler : public IProcessorSampler {
public:
    explicit ProcStatSampler(std::string path = "/proc/stat");

    int ProcessorCount() const override;
    void Collect() override;
    double Usage(int processor) const override;

private:
    std::map<int, ProcessorTimes> Read() const;

    std::string FPath;
    std::map<int, ProcessorTimes> FPrevious;
    std::map<int, ProcessorTimes> FCurrent;
};

} // namespace lumivane
