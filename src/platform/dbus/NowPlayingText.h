#pragma once

#include <string>
#include <vector>

namespace lumivane {

// The song as shown for a media player's metadata: the artists joined by
// ", ", then " - " and the title. Empty names are skipped; without artists
// it is the title alone, without a title the artists alone.
std::string NowPlayingTitle(const std::vector<std::string>& artists, const std::string& title);

} // namespace lumivane
