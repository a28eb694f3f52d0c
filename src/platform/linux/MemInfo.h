#pragma once

#include "platform/MemoryStatus.h"

#include <istream>
#include <string>

namespace lumivane {

// The memory status from the text of /proc/meminfo. Without a MemAvailable
// line (kernels before 3.14) the available memory is estimated as
// MemFree + Buffers + Cached. Missing or broken lines count as 0; values too
// large for 64 bits saturate.
TMemoryStatus ParseMemInfo(std::istream& text);
// The same from a file; both values 0 when it cannot be read.
TMemoryStatus ReadMemInfoFile(const std::string& path);

} // namespace lumivane
