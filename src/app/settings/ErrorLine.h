#pragma once

#include <string>

namespace lumivane {

// One line on standard error where nobody may be there to read a message
// box: the program's name, the message and a period, as the box would
// show it.
void WriteErrorLine(const std::string& message);

} // namespace lumivane
