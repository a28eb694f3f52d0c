#pragma once

struct xcb_connection_t;

namespace lumivane {

// The application's X11 connection, or null when Qt does not run on X11
// (Wayland, offscreen): callers then fall back or do nothing.
xcb_connection_t* X11Connection();

} // namespace lumivane
