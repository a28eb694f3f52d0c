#pragma once

#include <QPoint>
#include <cstdint>

namespace lumivane {

// Whether the running window manager moves a window with the pointer when
// its program asks (_NET_WM_MOVERESIZE among what it says it supports).
bool WindowManagerMovesWindows();

// Hands the drag of `window` that a press of X button `button` at
// `rootPressPosition` (the screen's pixels) began over to the window
// manager: the program lets go of the pointer, the window manager takes
// it and moves the window with it until the button comes up. The window
// catches up with the pointer where it has moved since the press. False
// where there is no X11 connection.
bool StartWindowManagerMove(std::uint32_t window, const QPoint& rootPressPosition,
                            std::uint32_t button);

} // namespace lumivane
