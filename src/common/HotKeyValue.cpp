/*
 * Unpacks a stored hot key value and decides whether it registers a global key.
 */
#include "common/HotKeyValue.h"

namespace lumivane {

HotKeyValue HotKeyValue::Decode(int stored) {
    HotKeyValue value;
    value.virtualKey = stored & 0xFF;
    if (stored & kShift)
        value.modifiers |= kHotKeyShift;
    if (stored & kCtrl)
        value.modifiers |= kHotKeyControl;
    if (stored & kAlt)
        value.modifiers |= kHotKeyAlt;
    return value;
}

std::optional<HotKeyGrab> RegisteredHotKey(int stored) {
    const HotKeyValue value = HotKeyValue::Decode(stored);
    if (value.virtualKey == 0)
        return std::nullopt;
    // Compared as a whole set, so an added Alt refuses: 0x6041 gives key 0x41 with Ctrl and Shift,
    // but 0xC041 gives nothing.
    if (value.modifiers != kHotKeyControl && value.modifiers != (kHotKeyControl | kHotKeyShift))
        return std::nullopt;
    return HotKeyGrab{value.virtualKey, value.modifiers};
}

} // namespace lumivane
