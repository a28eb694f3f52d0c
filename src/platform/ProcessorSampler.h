#pragma once

#include <memory>

namespace lumivane {

// Measures how busy each processor was between two samples.
class IProcessorSampler {
public:
    virtual ~IProcessorSampler() = default;

    // The number of processors the system reports; 0 when sampling is not
    // possible. Never throws.
    virtual int ProcessorCount() const = 0;
    // Takes a new sample of every processor's busy time and keeps the one
    // before. Throws std::runtime_error when the counters cannot be read; the
    // samples stay as they were then.
    virtual void Collect() = 0;
    // The share of the time between the last two samples in which the
    // processor was busy, 0.0 to 1.0; 0.0 when no time passed between them.
    // Throws std::out_of_range for a processor the last sample does not hold:
    // one the system does not have, or any before the first Collect.
    virtual double Usage(int processor) const = 0;
};

// The sampler of this system.
std::unique_ptr<IProcessorSampler> CreateProcessorSampler();

} // namespace lumivane
