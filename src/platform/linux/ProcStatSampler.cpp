#include "platform/linux/ProcStatSampler.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace lumivane {

namespace {

// The number N of a "cpuN" label, or -1 for any other label.
int ProcessorNumber(std::string_view label) {
    if (label.size() <= 3 || label.substr(0, 3) != "cpu")
        return -1;
    int number = -1;
    const char* first = label.data() + 3;
    const char* last = label.data() + label.size();
    const auto [end, error] = std::from_chars(first, last, number);
    if (error != std::errc() || end != last || number < 0)
        return -1;
    return number;
}

// Fields: user nice system idle iowait irq softirq steal guest guest_nice.
// Guest time is already counted in user and nice, so it is left out.
ProcessorTimes TimesFromFields(const std::vector<std::uint64_t>& fields) {
    auto field = [&](std::size_t i) { return i < fields.size() ? fields[i] : 0; };
    ProcessorTimes times;
    times.Idle = field(3) + field(4);
    times.Busy = field(0) + field(1) + field(2) + field(5) + field(6) + field(7);
    return times;
}

std::uint64_t Advance(std::uint64_t from, std::uint64_t to) {
    return to > from ? to - from : 0;
}

} // namespace

std::map<int, ProcessorTimes> ParseProcStat(std::istream& text) {
    std::map<int, ProcessorTimes> processors;
    std::string line;
    while (std::getline(text, line)) {
        std::istringstream words(line);
        std::string label;
        words >> label;
        const int number = ProcessorNumber(label);
        if (number < 0) {
            // The processor lines come first; the long interrupt and
            // statistics lines after them are not needed.
            if (!processors.empty())
                break;
            continue;
        }
        std::vector<std::uint64_t> fields;
        for (std::uint64_t value = 0; fields.size() < 10 && words >> value;)
            fields.push_back(value);
        if (fields.size() >= 4)
            processors[number] = TimesFromFields(fields);
    }
    return processors;
}

ProcStatSampler::ProcStatSampler(std::string path) : FPath(std::move(path)) {}

std::map<int, ProcessorTimes> ProcStatSampler::Read() const {
    std::ifstream file(FPath);
    if (!file)
        throw std::runtime_error("cannot read the processor counters in " + FPath);
    auto processors = ParseProcStat(file);
    if (processors.empty())
        throw std::runtime_error("no processor counters in " + FPath);
    return processors;
}

int ProcStatSampler::ProcessorCount() const {
    // Asked every second: the last sample answers without reading again.
    if (!FCurrent.empty())
        return static_cast<int>(FCurrent.size());
    try {
        return static_cast<int>(Read().size());
    } catch (const std::exception&) {
        return 0;
    }
}

void ProcStatSampler::Collect() {
    auto processors = Read();
    FPrevious = std::move(FCurrent);
    FCurrent = std::move(processors);
}

double ProcStatSampler::Usage(int processor) const {
    const auto current = FCurrent.find(processor);
    if (current == FCurrent.end())
        throw std::out_of_range("no processor " + std::to_string(processor));
    const auto previous = FPrevious.find(processor);
    const ProcessorTimes before = previous == FPrevious.end() ? ProcessorTimes{} : previous->second;
    // A counter that went backwards (a processor brought back online) counts
    // as no time rather than as a huge span.
    const std::uint64_t busy = Advance(before.Busy, current->second.Busy);
    const std::uint64_t idle = Advance(before.Idle, current->second.Idle);
    if (busy + idle == 0)
        return 0.0;
    return std::clamp(static_cast<double>(busy) / static_cast<double>(busy + idle), 0.0, 1.0);
}

std::unique_ptr<IProcessorSampler> CreateProcessorSampler() {
    return std::make_unique<ProcStatSampler>();
}

} // namespace lumivane
