#pragma once

#include <optional>

namespace lumivane {

// The modifiers of a global hot key, as bits.
enum HotKeyModifier : unsigned {
    kHotKeyShift = 1,
    kHotKeyControl = 2,
    kHotKeyAlt = 4,
};

// A hot key value as stored: the low byte is the Windows virtual-key code,
// bit $2000 Shift, bit $4000 Ctrl, bit $8000 Alt; only the low 16 bits count.
struct HotKeyValue {
    static constexpr int kShift = 0x2000;
    static constexpr int kCtrl = 0x4000;
    static constexpr int kAlt = 0x8000;

    int virtualKey = 0;
    unsigned modifiers = 0; // HotKeyModifier bits

    static HotKeyValue Decode(int stored);
};

// What a stored value registers: the key with Ctrl or with Ctrl and Shift.
// Any other set of modifiers (none, Shift alone, any with Alt) and a value
// without a key register nothing.
struct HotKeyGrab {
    int virtualKey = 0;
    unsigned modifiers = 0;

    bool operator==(const HotKeyGrab&) const = default;
};
std::optional<HotKeyGrab> RegisteredHotKey(int stored);

} // namespace lumivane
