/*
 * Picks the output with the smallest squared distance to a desktop point and turns the point into
 * margins from that output's corner.
 */
#include "platform/wayland/OutputPlacement.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace lumivane {

namespace {

// How far the point lies outside the area, squared; 0 inside it.
std::int64_t DistanceSquared(int x, int y, const OutputArea& area) {
    // The last column inside is x + width - 1: with x 0 and width 1920, point 1919 gives 0 and
    // 1920 gives 1. The sum is made in 64 bits, as it may pass the range of int.
    const std::int64_t dx =
        x < area.x
            ? std::int64_t{area.x} - x
            : std::max<std::int64_t>(0, std::int64_t{x} - (std::int64_t{area.x} + area.width - 1));
    const std::int64_t dy =
        y < area.y
            ? std::int64_t{area.y} - y
            : std::max<std::int64_t>(0, std::int64_t{y} - (std::int64_t{area.y} + area.height - 1));
    return dx * dx + dy * dy;
}

} // namespace

OutputPlace PlaceOnOutputs(int x, int y, const std::vector<OutputArea>& outputs) {
    int best = -1;
    std::int64_t bestDistance = std::numeric_limits<std::int64_t>::max();
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const OutputArea& area = outputs[i];
        if (area.width <= 0 || area.height <= 0)
            continue;
        const std::int64_t distance = DistanceSquared(x, y, area);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    if (best < 0)
        return {-1, x, y};
    const OutputArea& area = outputs[static_cast<std::size_t>(best)];
    // Left of or above the output the margins are negative: point -10 with the output at 0 gives
    // -10.
    return {best, x - area.x, y - area.y};
}

} // namespace lumivane
