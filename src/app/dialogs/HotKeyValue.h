#pragma once

namespace lumivane {

// A hot key as the options dialog's editor holds it. Stored, the low byte
// is the key's Windows virtual-key code, bit $2000 is Shift, bit $4000 Ctrl,
// bit $8000 Alt; only the low 16 bits count.
struct THotKeyCombination {
    static constexpr int kShiftBit = 0x2000;
    static constexpr int kCtrlBit = 0x4000;
    static constexpr int kAltBit = 0x8000;

    int VirtualKey = 0; // 0: no key
    bool Shift = false;
    bool Ctrl = false;
    bool Alt = false;

    static THotKeyCombination FromValue(int value);
    // 0 without a key.
    int Value() const;

    bool operator==(const THotKeyCombination&) const = default;
};

// What the editor makes of a typed combination: a key alone, Ctrl with a
// key and Ctrl and Shift with a key stay as typed; every other combination
// becomes Ctrl with the key.
THotKeyCombination HotKeyForInput(const THotKeyCombination& typed);

} // namespace lumivane
