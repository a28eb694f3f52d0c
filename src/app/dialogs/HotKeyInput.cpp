/*
 * Packs a key code and its modifiers into one number, first rejecting codes outside 1 to 0xFF,
 * which would spill into the modifier bits.
 */
#include "app/dialogs/HotKeyInput.h"

#include "common/HotKeyValue.h"

namespace lumivane {

int HotKeyValueForInput(int virtualKey, unsigned modifiers) {
    if (virtualKey <= 0 || virtualKey > 0xFF)
        return 0;
    switch (modifiers) {
    case 0:
        return virtualKey;
    case kHotKeyControl | kHotKeyShift:
        return virtualKey | HotKeyValue::kCtrl | HotKeyValue::kShift;
    default:
        return virtualKey | HotKeyValue::kCtrl;
    }
}

} // namespace lumivane
