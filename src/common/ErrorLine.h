#pragma once

#include <string>

namespace lumivane {

// One line on standard error, for where nobody may be there to read a
// message box: the program's command, a colon and the message, ending in a
// period as the box's text would. Every line the program writes there
// starts so.
void WriteErrorLine(const std::string& message);

} // namespace lumivane
