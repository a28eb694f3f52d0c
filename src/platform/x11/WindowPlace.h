#pragma once

#include <QPoint>
#include <cstdint>
#include <optional>

namespace lumivane {

// Where the X server has `window` now, in the desktop's pixels: asked of the
// server, not taken from the window manager's last report of a move, which
// may still be on its way. Nothing where Qt does not run on X11.
std::optional<QPoint> WindowPlaceOnServer(std::uint32_t window);

} // namespace lumivane
