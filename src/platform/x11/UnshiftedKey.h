#pragma once

#include <cstdint>

namespace lumivane {

// The X keysym that a key gives without Shift or other modifiers (its first
// level in the current keyboard layout), from the key code a key event
// carries. 0 when Qt does not run on X11 or the key has no symbol.
std::uint32_t UnshiftedKeysym(std::uint32_t keycode);

} // namespace lumivane
