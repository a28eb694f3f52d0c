#pragma once

namespace lumivane {

// Whether a compositing manager puts the screen together, so that a window
// can have pixels that are partly transparent. On X11 it runs when the
// _NET_WM_CM_S<screen> selection has an owner; a Wayland compositor always
// composites; without a window system (offscreen) there is none.
bool CompositorRunning();

} // namespace lumivane
