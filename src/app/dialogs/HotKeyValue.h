#pragma once

namespace lumivane {

// A hot key as the settings store it: the low byte is the key's Windows
// virtual-key code, bit $2000 is Shift, bit $4000 Ctrl, bit $8000 Alt; only
// the low 16 bits count.
constexpr int kHotKeyShift = 0x2000;
constexpr int kHotKeyCtrl = 0x4000;
constexpr int kHotKeyAlt = 0x8000;

struct THotKeyCombination {
    int VirtualKey = 0; // 0: no key
    bool Shift = false;
    bool Ctrl = false;
    bool Alt = false;

    bool operator==(const THotKeyCombination&) const = default;
};

THotKeyCombination DecodeHotKeyValue(int value);
int EncodeHotKeyValue(const THotKeyCombination& combination);

// What the options dialog's hot key editor makes of a typed combination: a
// key alone, Ctrl with a key and Ctrl and Shift with a key stay as typed;
// every other combination becomes Ctrl with the key.
THotKeyCombination HotKeyForInput(const THotKeyCombination& typed);

} // namespace lumivane
