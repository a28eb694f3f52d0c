#pragma once

#include <cstdint>
#include <string>

namespace lumivane {

// The X keysym of the key that a Windows virtual-key code names, or 0 for
// codes without one (mouse buttons, modifiers, lock keys, unassigned codes).
// Letters give their lower-case keysyms; the punctuation keys whose codes
// name no character give those of a US keyboard.
std::uint32_t VirtualKeyToKeysym(int virtualKey);

// The name of that keysym as X and XKB write it ("k", "F5", "KP_Add",
// "space"), which desktop shortcut settings use; empty for codes without
// a keysym.
std::string VirtualKeyName(int virtualKey);

} // namespace lumivane
