#include "platform/dbus/VirtualKeyToQtKey.h"

#include "common/HotKeyValue.h"
#include "platform/VirtualKeys.h"

namespace lumivane {

namespace {

// Keys with the same virtual-key code that Qt names differently; only read
// from Qt to the code.
struct QtAlias {
    Qt::Key qtKey;
    bool keypad;
    int virtualKey;
};
constexpr QtAlias kAliases[] = {
    {Qt::Key_Enter, false, 0x0D},
    {Qt::Key_Enter, true, 0x0D},
    {Qt::Key_Backtab, false, 0x09},
    {Qt::Key_Equal, false, 0xBB}, // the "=+" key of US keyboards
};

// Page Up to Delete and the arrows are the same keys on the keypad (with
// Num Lock off); digits and operators are different keys there.
bool SameKeyOnKeypad(int virtualKey) {
    return virtualKey >= 0x21 && virtualKey <= 0x2E;
}

} // namespace

int VirtualKeyFromQtKey(int qtKey, bool keypad) {
    for (const VirtualKey& key : kVirtualKeys)
        if (key.qtKey == qtKey && (key.keypad == keypad || SameKeyOnKeypad(key.code)))
            return key.code;
    for (const QtAlias& alias : kAliases)
        if (alias.qtKey == qtKey && alias.keypad == keypad)
            return alias.virtualKey;
    return 0;
}

QKeyCombination QtKeyFromVirtualKey(int virtualKey) {
    const VirtualKey* key = FindVirtualKey(virtualKey);
    if (!key)
        return QKeyCombination(Qt::Key_unknown);
    return QKeyCombination(key->keypad ? Qt::KeypadModifier : Qt::NoModifier, key->qtKey);
}

QKeyCombination QtKeyCombination(unsigned modifiers, int virtualKey) {
    const QKeyCombination key = QtKeyFromVirtualKey(virtualKey);
    Qt::KeyboardModifiers qtModifiers = key.keyboardModifiers();
    if (modifiers & kHotKeyShift)
        qtModifiers |= Qt::ShiftModifier;
    if (modifiers & kHotKeyControl)
        qtModifiers |= Qt::ControlModifier;
    if (modifiers & kHotKeyAlt)
        qtModifiers |= Qt::AltModifier;
    return QKeyCombination(qtModifiers, key.key());
}

} // namespace lumivane
