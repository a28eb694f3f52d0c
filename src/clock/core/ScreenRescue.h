#pragma once

#include "common/ShapeRect.h"

#include <vector>

namespace lumivane {

// A rectangle on the desktop, in the desktop's pixels; screens may lie
// anywhere, also at negative coordinates. The same plain rectangle as a
// window shape's.
using DesktopRect = ShapeRect;

struct DesktopPoint {
    int x = 0;
    int y = 0;

    friend bool operator==(const DesktopPoint&, const DesktopPoint&) = default;
};

// Whether a person can see a window's text and take hold of it: at least
// half of the text's width and half of its height lie on one screen's
// available area (where the text is larger than that screen, half of the
// screen's width or height is enough). An empty `text` counts as the whole
// `window`.
bool IsReachable(const DesktopRect& window, const DesktopRect& text,
                 const std::vector<DesktopRect>& screens);

// Where a window goes so that it stays reachable. A reachable window keeps
// its place. Any other moves onto the nearest screen (nearest to its text;
// on a tie the one first in `screens`) by the shortest way that brings the
// whole window onto it; a window larger than that screen puts its top-left
// corner, where the text begins, at the screen's. Screens without area do
// not count; without any screen nothing moves.
DesktopPoint ReachablePosition(const DesktopRect& window, const DesktopRect& text,
                               const std::vector<DesktopRect>& screens);

} // namespace lumivane
