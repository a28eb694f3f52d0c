#include "clock/core/ScreenRescue.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>

namespace lumivane {

namespace {

// Stored positions are whatever the settings file says, so sums of
// coordinates and sizes are taken in 64 bits.
struct Span {
    std::int64_t begin = 0;
    std::int64_t end = 0; // one past the last pixel

    std::int64_t Length() const { return end - begin; }
};

Span Horizontal(const DesktopRect& r) {
    return {r.x, std::int64_t{r.x} + std::max(r.width, 0)};
}

Span Vertical(const DesktopRect& r) {
    return {r.y, std::int64_t{r.y} + std::max(r.height, 0)};
}

std::int64_t Overlap(const Span& a, const Span& b) {
    return std::max<std::int64_t>(0, std::min(a.end, b.end) - std::max(a.begin, b.begin));
}

// How far apart two spans are; 0 when they touch or overlap.
std::int64_t Gap(const Span& a, const Span& b) {
    return std::max<std::int64_t>({0, b.begin - a.end, a.begin - b.end});
}

// Enough of the text to read it and to press on it, along one direction.
bool EnoughShows(const Span& text, const Span& screen) {
    const std::int64_t wanted = (std::min(text.Length(), screen.Length()) + 1) / 2;
    return Overlap(text, screen) >= std::max<std::int64_t>(wanted, 1);
}

const DesktopRect& TextOrWindow(const DesktopRect& window, const DesktopRect& text) {
    return text.width > 0 && text.height > 0 ? text : window;
}

// Where a window's edge goes so that the window lies on the screen along
// one direction, moving as little as possible.
int Clamp(const Span& window, const Span& screen) {
    if (window.Length() >= screen.Length())
        return static_cast<int>(screen.begin);
    const std::int64_t lowest = screen.begin;
    const std::int64_t highest = screen.end - window.Length();
    return static_cast<int>(std::clamp(window.begin, lowest, highest));
}

const DesktopRect& NearestScreen(const DesktopRect& target,
                                 const std::vector<DesktopRect>& screens) {
    const DesktopRect* nearest = &screens.front();
    // Gaps reach 2^33, too far for their squares in 64 bits.
    double nearestDistance = std::numeric_limits<double>::infinity();
    for (const DesktopRect& screen : screens) {
        const auto dx = static_cast<double>(Gap(Horizontal(target), Horizontal(screen)));
        const auto dy = static_cast<double>(Gap(Vertical(target), Vertical(screen)));
        const double distance = dx * dx + dy * dy;
        if (distance < nearestDistance) {
            nearest = &screen;
            nearestDistance = distance;
        }
    }
    return *nearest;
}

} // namespace

bool IsReachable(const DesktopRect& window, const DesktopRect& text,
                 const std::vector<DesktopRect>& screens) {
    const DesktopRect& target = TextOrWindow(window, text);
    return std::any_of(screens.begin(), screens.end(), [&](const DesktopRect& screen) {
        return EnoughShows(Horizontal(target), Horizontal(screen)) &&
               EnoughShows(Vertical(target), Vertical(screen));
    });
}

DesktopPoint ReachablePosition(const DesktopRect& window, const DesktopRect& text,
                               const std::vector<DesktopRect>& screens) {
    std::vector<DesktopRect> usable;
    std::copy_if(screens.begin(), screens.end(), std::back_inserter(usable),
                 [](const DesktopRect& screen) { return screen.width > 0 && screen.height > 0; });
    if (usable.empty() || IsReachable(window, text, usable))
        return {window.x, window.y};
    const DesktopRect& screen = NearestScreen(TextOrWindow(window, text), usable);
    return {Clamp(Horizontal(window), Horizontal(screen)),
            Clamp(Vertical(window), Vertical(screen))};
}

} // namespace lumivane
