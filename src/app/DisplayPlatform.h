#pragma once

#include "platform/GlobalHotKey.h"

#include <memory>

namespace lumivane {

// Chooses the platform Qt is to draw on, before the application object is
// created, and says on standard error what the session lacks. False when
// there is nothing to show the clock on: the program then ends.
bool PrepareDisplayPlatform();

// The hot key service of this session: the X11 grab, and in a Wayland
// session the desktop portal's global shortcuts where the portal offers
// them, as an X11 grab there sees only the keys that go to X11 windows.
std::unique_ptr<IGlobalHotKey> CreateSessionHotKey();

} // namespace lumivane
