#pragma once

#include <string>

namespace lumivane {

// Removes every "$short$<count>$$" marker and cuts the text to the count of
// the first marker (in code points; nothing is cut for a count that is no
// integer, everything for a count of 0 or less). A text without the marker
// comes back unchanged.
std::string ApplyShort(const std::string& text);

} // namespace lumivane
