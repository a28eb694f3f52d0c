#pragma once

#include <string>

struct xcb_connection_t;

namespace lumivane {

// The name the running window manager gives itself (_NET_WM_NAME of the
// window that _NET_SUPPORTING_WM_CHECK names), such as "Openbox"; empty
// without a window manager that says.
std::string WindowManagerName(xcb_connection_t* connection);

// The _NET_WM_WINDOW_TYPE that keeps a clock window on the screen while the
// window manager of that name shows the desktop, where an ordinary window
// would be hidden; empty where ordinary windows stay or no type keeps them
// and still lets the window be moved. Openbox hides every window but docks,
// splash screens and the desktop then; of those only a splash screen can be
// moved and kept above, and it is placed where the program says.
std::string WindowTypeKeptOnDesktop(const std::string& windowManagerName);

} // namespace lumivane
