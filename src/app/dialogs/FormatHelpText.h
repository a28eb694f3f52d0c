#pragma once

#include <string>

namespace lumivane {

// The text of the format help: the program's own variables, then the date
// and time specifiers, each name followed by its description and an empty
// line. Every line ends with a line feed.
std::string FormatHelpText();

} // namespace lumivane
