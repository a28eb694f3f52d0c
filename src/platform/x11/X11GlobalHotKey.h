#pragma once

#include "platform/GlobalHotKey.h"

#include <memory>

struct xcb_connection_t;

namespace lumivane {

// A key grab on the root window of Qt's own X11 connection. `reach`: where
// the grab sees the keys (in a Wayland session only those that go to X11
// windows).
std::unique_ptr<IGlobalHotKey> CreateX11GlobalHotKey(xcb_connection_t* connection,
                                                     HotKeyReach reach);

} // namespace lumivane
