#pragma once

#include "clock/core/ClockVariableProviders.h"

namespace lumivane {

// The variable sources of the command-line tool: the system's own values,
// the processor load measured when first asked, and the song asked from the
// media players once a second at most.
TVariableSources MakeToolVariableSources(const std::string& decimalSeparator);

} // namespace lumivane
