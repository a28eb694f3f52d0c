#pragma once

struct xcb_connection_t;

namespace lumivane {

// The application's X11 connection, or null when Qt does not run on X11
// (Wayland, offscreen): callers then fall back or do nothing.
xcb_connection_t* X11Connection();

// Sends the requests made so far once the program is about to wait for
// events, so that everything one pass of the event loop asks for (a tick
// of five windows) leaves in one write.
void FlushBeforeWaiting(xcb_connection_t* connection);

} // namespace lumivane
