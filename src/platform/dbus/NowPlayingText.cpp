/*
 * Builds the text in two joins, first the artists, then that result with the title, so an empty
 * part takes its separator with it.
 */
#include "platform/dbus/NowPlayingText.h"

namespace lumivane {

namespace {

std::string JoinNonEmpty(const std::vector<std::string>& parts, const std::string& separator) {
    std::string joined;
    for (const auto& part : parts) {
        if (part.empty())
            continue;
        // Tests the text so far, not the position: {"", "B"} gives "B" without a leading
        // separator.
        if (!joined.empty())
            joined += separator;
        joined += part;
    }
    return joined;
}

} // namespace

std::string NowPlayingTitle(const std::vector<std::string>& artists, const std::string& title) {
    // {"A", "", "B"} with title "T" becomes "A, B", then "A, B - T".
    return JoinNonEmpty({JoinNonEmpty(artists, ", "), title}, " - ");
}

} // namespace lumivane
