#pragma once

struct xcb_connection_t;

namespace lumivane {

// The application's X11 connection, or null when Qt does not run on X11
// (Wayland, offscreen): callers then fall back or do nothing.
xcb_connection_t* X11Connection();
// The root window of the default screen, 0 without X11.
unsigned int X11RootWindow();

} // namespace lumivane
