/*
 * Prints one prefixed error line to stderr; callers omit the closing period.
 */
#include "app/settings/ErrorLine.h"

#include <cstdio>

namespace lumivane {

void WriteErrorLine(const std::string& message) {
    std::fprintf(stderr, "kestrova_lumivane: %s.\n", message.c_str());
    std::fflush(stderr);
}

} // namespace lumivane
