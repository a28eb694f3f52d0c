// What the variables cost per tick: reading the system's values and
// turning them into text.

#include "clock/core/LabelDisplayText.h"
#include "clock/core/ProviderFormatting.h"
#include "platform/MemoryStatus.h"
#include "platform/ProcessorSampler.h"
#include "platform/SystemUptime.h"

#include <benchmark/benchmark.h>

namespace lumivane {
namespace {

// Collect runs inside the loop, so each iteration pays for taking a sample as well as for reading
// the usage at index 0.
void ProcessorSample(benchmark::State& state) {
    auto sampler = CreateProcessorSampler();
    for (auto _ : state) {
        sampler->Collect();
        benchmark::DoNotOptimize(sampler->Usage(0));
    }
}
BENCHMARK(ProcessorSample);

// The sampler is made before the loop, so its creation is not counted.
void ProcessorCount(benchmark::State& state) {
    auto sampler = CreateProcessorSampler();
    for (auto _ : state)
        benchmark::DoNotOptimize(sampler->ProcessorCount());
}
BENCHMARK(ProcessorCount);

void MemoryStatus(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadMemoryStatus());
}
BENCHMARK(MemoryStatus);

void Uptime(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(FormatUptime(SystemUptimeMilliseconds()));
}
BENCHMARK(Uptime);

void CpuUsageText(benchmark::State& state) {
    double load = 0.1234;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatCpuUsage(load, ","));
        // The load changes every time, so the formatter does not see one constant value: it climbs
        // from 0.1234 in steps of 0.01 to 0.9034, the first value above 0.9, and then starts again
        // at 0.
        load = load > 0.9 ? 0.0 : load + 0.01;
    }
}
BENCHMARK(CpuUsageText);

void LabelText(benchmark::State& state) {
    // One text mixes ampersand runs of two and four, a double blank, a non-ASCII letter and
    // quotes.
    const std::string text = "Tom && Jerry &&  Dienstag, 5. März 2024 14:05:09 &&&& \"12,34%\"";
    for (auto _ : state)
        benchmark::DoNotOptimize(LayoutLabelText(text));
}
BENCHMARK(LabelText);

} // namespace
} // namespace lumivane
