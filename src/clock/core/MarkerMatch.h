#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace lumivane {

// Where a parameter marker such as "$short$5$$" sits in a text.
struct MarkerMatch {
    std::size_t begin = 0;
    std::size_t end = 0; // one past the closing "$$"
};

// The first marker at or after `from`: `opening` (e.g. "$short$"), then a run
// of characters other than "(", "$" and ")", then "$$". This is the regular
// expression "\$short\$[^(\$\$)]*(\$\$)" that stored formats were written
// against, parentheses and all.
std::optional<MarkerMatch> FindMarker(std::string_view text, std::string_view opening,
                                      std::size_t from = 0);

} // namespace lumivane
