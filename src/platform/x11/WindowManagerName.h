#pragma once

#include <string>

struct xcb_connection_t;

namespace lumivane {

// The name the running window manager gives itself (_NET_WM_NAME of the
// window that _NET_SUPPORTING_WM_CHECK names), such as "Openbox"; empty
// without a window manager that says.
std::string WindowManagerName(xcb_connection_t* connection);

// Whether the window manager of that name hides every window but docks and
// the desktop while it shows the desktop, windows set to stay above too,
// and takes a dock's own place and moves as they come: KWin (version 6;
// version 5 takes docks the same way).
bool KeepsOnlyDocksForDesktop(const std::string& windowManagerName);

} // namespace lumivane
