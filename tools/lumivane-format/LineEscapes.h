#pragma once

#include <string>
#include <string_view>

namespace lumivane {

// One text per line: a backslash, tab, carriage return and line feed are
// written "\\", "\t", "\r" and "\n". Any other backslash stands for itself,
// so "\x" is the two characters backslash and x, and a backslash at the end
// is one backslash.
std::string DecodeLineEscapes(std::string_view line);
// The inverse for output: the result never contains a line break or a tab.
std::string EncodeLineEscapes(std::string_view text);

} // namespace lumivane
