#pragma once

namespace lumivane {

// Whether a mouse button is held down now, as the X server sees it. Qt does
// not see the buttons while the window manager moves a window for it.
// False when Qt does not run on X11.
bool PointerButtonHeld();

} // namespace lumivane
