#pragma once

#include <cstdint>

namespace lumivane {

// The physical memory of the machine, in bytes.
struct TMemoryStatus {
    std::uint64_t TotalBytes = 0;
    std::uint64_t AvailableBytes = 0; // what programs can still get without swapping

    friend bool operator==(const TMemoryStatus&, const TMemoryStatus&) = default;
};

// The current memory status; both values 0 when the system cannot tell.
// Never throws.
TMemoryStatus ReadMemoryStatus();

} // namespace lumivane
