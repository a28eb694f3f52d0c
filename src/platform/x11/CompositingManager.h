#pragma once

struct xcb_connection_t;

namespace lumivane {

// Whether a compositing manager puts the X11 screen together, so that a
// window can have pixels that are partly transparent: the
// _NET_WM_CM_S<screen> selection has an owner.
bool CompositingManagerRunning(xcb_connection_t* connection);

} // namespace lumivane
