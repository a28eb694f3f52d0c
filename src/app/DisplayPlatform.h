#pragma once

#include "platform/GlobalHotKey.h"

#include <memory>

namespace lumivane {

// Chooses the platform Qt is to draw on, before the application object is
// created, and says on standard error what the session lacks. False when
// there is nothing to show the clock on: the program then ends.
bool PrepareDisplayPlatform();
// Whether PrepareDisplayPlatform chose layer surfaces of the program's own
// for the clock windows.
bool UseLayerSurfaces();

// The hot key service of this session: the X11 grab; in a Wayland session,
// where an X11 grab sees only the keys that go to X11 windows, Plasma's
// shortcut service where it runs, else the desktop portal's global
// shortcuts where the portal offers them.
std::unique_ptr<IGlobalHotKey> CreateSessionHotKey();

} // namespace lumivane
