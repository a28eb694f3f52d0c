#include "platform/SystemUptime.h"

#include <ctime>

namespace lumivane {

std::uint64_t SystemUptimeMilliseconds() {
    // The boot clock keeps counting while the machine is suspended, as a
    // user reading "time since start" expects; the monotonic clock does not.
    timespec now{};
    if (clock_gettime(CLOCK_BOOTTIME, &now) != 0 || now.tv_sec < 0)
        return 0;
    return static_cast<std::uint64_t>(now.tv_sec) * 1000u +
           static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
}

} // namespace lumivane
