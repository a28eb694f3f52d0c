#include "app/dialogs/HotKeyValue.h"

namespace lumivane {

THotKeyCombination DecodeHotKeyValue(int value) {
    return {value & 0xFF, (value & kHotKeyShift) != 0, (value & kHotKeyCtrl) != 0,
            (value & kHotKeyAlt) != 0};
}

int EncodeHotKeyValue(const THotKeyCombination& combination) {
    if (combination.VirtualKey == 0)
        return 0;
    return (combination.VirtualKey & 0xFF) | (combination.Shift ? kHotKeyShift : 0) |
           (combination.Ctrl ? kHotKeyCtrl : 0) | (combination.Alt ? kHotKeyAlt : 0);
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
