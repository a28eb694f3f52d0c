#pragma once

#include <cstdint>

namespace lumivane {

// The X keysym of the key that a Windows virtual-key code names, or 0 for
// codes without one (mouse buttons, modifiers, lock keys, unassigned codes).
// Letters give their lower-case keysyms; the punctuation keys whose codes
// name no character give those of a US keyboard.
std::uint32_t VirtualKeyToKeysym(int virtualKey);

} // namespace lumivane
