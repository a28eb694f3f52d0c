#pragma once

#include <cstdint>

namespace lumivane {

// Milliseconds since the system started, time spent suspended included.
// 64 bits wide, so it never wraps while the machine runs; 0 when the system
// cannot tell.
std::uint64_t SystemUptimeMilliseconds();

} // namespace lumivane
