/*
 * Converts between the stored number and its key and modifier parts, and reduces typed
 * combinations to the ones the editor keeps.
 */
#include "app/dialogs/HotKeyValue.h"

namespace lumivane {

THotKeyCombination THotKeyCombination::FromValue(int value) {
    // 0x604B splits into key 0x4B with Shift and Ctrl.
    return {value & 0xFF, (value & kShiftBit) != 0, (value & kCtrlBit) != 0,
            (value & kAltBit) != 0};
}

int THotKeyCombination::Value() const {
    // Modifiers without a key are dropped.
    if (VirtualKey == 0)
        return 0;
    return (VirtualKey & 0xFF) | (Shift ? kShiftBit : 0) | (Ctrl ? kCtrlBit : 0) |
           (Alt ? kAltBit : 0);
}

THotKeyCombination HotKeyForInput(const THotKeyCombination& typed) {
    const bool alone = !typed.Shift && !typed.Ctrl && !typed.Alt;
    const bool ctrl = !typed.Shift && typed.Ctrl && !typed.Alt;
    const bool ctrlShift = typed.Shift && typed.Ctrl && !typed.Alt;
    if (alone || ctrl || ctrlShift)
        return typed;
    return {typed.VirtualKey, false, true, false};
}

} // namespace lumivane
