/*
 * Prints a message to standard error as one line prefixed with the program's command, flushed at
 * once.
 */
#include "common/ErrorLine.h"

#include "common/ProgramIdentity.h"

#include <cstdio>

namespace lumivane {

void WriteErrorLine(const std::string& message) {
    const char* end = message.ends_with('.') ? "" : ".";
    std::fprintf(stderr, "%s: %s%s\n", kProgramCommand, message.c_str(), end);
    std::fflush(stderr);
}

} // namespace lumivane
