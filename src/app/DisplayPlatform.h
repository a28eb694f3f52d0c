#pragma once

namespace lumivane {

// Chooses the platform Qt is to draw on, before the application object is
// created, and says on standard error what the session lacks. False when
// there is nothing to show the clock on: the program then ends.
bool PrepareDisplayPlatform();
// Whether PrepareDisplayPlatform chose layer surfaces of the program's own
// for the clock windows.
bool UseLayerSurfaces();

} // namespace lumivane
