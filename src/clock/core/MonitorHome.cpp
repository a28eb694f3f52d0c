/*
 * Remembers which monitor a window belongs to and puts it back there. HomeOf picks the screen by
 * overlap and stores the window's offset from that screen's corner; PlaceWindow adds the offset to
 * wherever the monitor lies now and hands the result to ReachablePosition. Sums of coordinates are
 * made in 64 bits and clamped when they become int again.
 */
#include "clock/core/MonitorHome.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace lumivane {

namespace {

std::int64_t OverlapArea(const DesktopRect& a, const DesktopRect& b) {
    const std::int64_t width =
        std::min<std::int64_t>(std::int64_t{a.x} + a.width, std::int64_t{b.x} + b.width) -
        std::max(a.x, b.x);
    const std::int64_t height =
        std::min<std::int64_t>(std::int64_t{a.y} + a.height, std::int64_t{b.y} + b.height) -
        std::max(a.y, b.y);
    // Both sides are tested because two negative ones would multiply to a positive area.
    // Rectangles that only touch give 0.
    return width > 0 && height > 0 ? width * height : 0;
}

// Stored places are whatever the settings file says.
int Clamped(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

DesktopRect Moved(const DesktopRect& r, std::int64_t dx, std::int64_t dy) {
    return {Clamped(r.x + dx), Clamped(r.y + dy), r.width, r.height};
}

} // namespace

std::optional<MonitorHome> HomeOf(const DesktopRect& window, const DesktopRect& text,
                                  const std::vector<NamedScreen>& screens) {
    const DesktopRect& target = text.width > 0 && text.height > 0 ? text : window;
    const NamedScreen* best = nullptr;
    std::int64_t bestArea = 0;
    for (const NamedScreen& screen : screens) {
        const std::int64_t area = OverlapArea(target, screen.geometry);
        // An area of 0 never beats the initial bestArea, so a screen without overlap is not
        // chosen, and on a tie the earlier screen stays.
        if (!screen.name.empty() && area > bestArea) {
            best = &screen;
            bestArea = area;
        }
    }
    if (!best)
        return std::nullopt;
    // The text chose the screen, but the offset is the window's: a window at x 1900 whose text
    // lies on a screen starting at 1920 gets left -20.
    return MonitorHome{best->name, window.x - best->geometry.x, window.y - best->geometry.y};
}

DesktopPoint PlaceWindow(const std::optional<MonitorHome>& home, const DesktopRect& window,
                         const DesktopRect& text, const std::vector<NamedScreen>& screens) {
    DesktopRect placed = window;
    DesktopRect placedText = text;
    const auto monitor = std::find_if(screens.begin(), screens.end(), [&](const NamedScreen& s) {
        return home && !home->monitor.empty() && s.name == home->monitor;
    });
    if (monitor != screens.end()) {
        // With the monitor at x 1920, left 100 and the window at 50, dx is 1970 and the window
        // lands at 2020. The text moves by the same amount, which keeps its place inside the
        // window.
        const std::int64_t dx = std::int64_t{monitor->geometry.x} + home->left - window.x;
        const std::int64_t dy = std::int64_t{monitor->geometry.y} + home->top - window.y;
        placed = Moved(window, dx, dy);
        placedText = Moved(text, dx, dy);
    }
    std::vector<DesktopRect> available;
    for (const NamedScreen& screen : screens)
        available.push_back(screen.available);
    return ReachablePosition(placed, placedText, available);
}

} // namespace lumivane
