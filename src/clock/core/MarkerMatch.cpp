#include "clock/core/MarkerMatch.h"

namespace lumivane {

std::optional<MarkerMatch> FindMarker(std::string_view text, std::string_view opening,
                                      std::size_t from) {
    for (std::size_t begin = text.find(opening, from); begin != std::string_view::npos;
         begin = text.find(opening, begin + 1)) {
        // The run cannot hold a "$", so only its longest form can be followed by "$$".
        const std::size_t runEnd = text.find_first_of("($)", begin + opening.size());
        if (runEnd != std::string_view::npos && text.substr(runEnd, 2) == "$$")
            return MarkerMatch{begin, runEnd + 2};
    }
    return std::nullopt;
}

} // namespace lumivane
