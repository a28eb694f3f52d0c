#include "platform/dbus/VirtualKeyToQtKey.h"

#include "common/HotKeyValue.h"

#include <vector>

namespace lumivane {

namespace {

struct KeyPair {
    int VirtualKey;
    int QtKey;
    bool Keypad;
};

// Keys with the same virtual-key code that Qt names differently; only read
// from Qt to the code.
constexpr KeyPair kAliases[] = {
    {0x0D, Qt::Key_Enter, false},
    {0x0D, Qt::Key_Enter, true},
    {0x09, Qt::Key_Backtab, false},
    {0xBB, Qt::Key_Equal, false}, // the "=+" key of US keyboards
};

std::vector<KeyPair> BuildKeyTable() {
    std::vector<KeyPair> table = {
        {0x08, Qt::Key_Backspace, false},    {0x09, Qt::Key_Tab, false},
        {0x0C, Qt::Key_Clear, false},        {0x2C, Qt::Key_Print, false},
        {0x5D, Qt::Key_Menu, false},         {0x0D, Qt::Key_Return, false},
        {0x13, Qt::Key_Pause, false},        {0x1B, Qt::Key_Escape, false},
        {0x20, Qt::Key_Space, false},        {0x21, Qt::Key_PageUp, false},
        {0x22, Qt::Key_PageDown, false},     {0x23, Qt::Key_End, false},
        {0x24, Qt::Key_Home, false},         {0x25, Qt::Key_Left, false},
        {0x26, Qt::Key_Up, false},           {0x27, Qt::Key_Right, false},
        {0x28, Qt::Key_Down, false},         {0x2D, Qt::Key_Insert, false},
        {0x2E, Qt::Key_Delete, false},       {0x6A, Qt::Key_Asterisk, true},
        {0x6B, Qt::Key_Plus, true},          {0x6C, Qt::Key_Comma, true},
        {0x6D, Qt::Key_Minus, true},         {0x6E, Qt::Key_Period, true},
        {0x6F, Qt::Key_Slash, true},         {0xBA, Qt::Key_Semicolon, false},
        {0xBB, Qt::Key_Plus, false},         {0xBC, Qt::Key_Comma, false},
        {0xBD, Qt::Key_Minus, false},        {0xBE, Qt::Key_Period, false},
        {0xBF, Qt::Key_Slash, false},        {0xC0, Qt::Key_QuoteLeft, false},
        {0xDB, Qt::Key_BracketLeft, false},  {0xDC, Qt::Key_Backslash, false},
        {0xDD, Qt::Key_BracketRight, false}, {0xDE, Qt::Key_Apostrophe, false},
        {0xE2, Qt::Key_Less, false},
    };
    for (int i = 0; i < 26; ++i)
        table.push_back({0x41 + i, Qt::Key_A + i, false});
    for (int i = 0; i < 10; ++i) {
        table.push_back({0x30 + i, Qt::Key_0 + i, false});
        table.push_back({0x60 + i, Qt::Key_0 + i, true});
    }
    for (int i = 0; i < 24; ++i)
        table.push_back({0x70 + i, Qt::Key_F1 + i, false});
    return table;
}

const std::vector<KeyPair>& KeyTable() {
    static const std::vector<KeyPair> table = BuildKeyTable();
    return table;
}

// Page Up to Delete and the arrows are the same keys on the keypad (with
// Num Lock off); digits and operators are different keys there.
bool SameKeyOnKeypad(int virtualKey) {
    return virtualKey >= 0x21 && virtualKey <= 0x2E;
}

} // namespace

int VirtualKeyFromQtKey(int qtKey, bool keypad) {
    for (const KeyPair& pair : KeyTable())
        if (pair.QtKey == qtKey && (pair.Keypad == keypad || SameKeyOnKeypad(pair.VirtualKey)))
            return pair.VirtualKey;
    for (const KeyPair& pair : kAliases)
        if (pair.QtKey == qtKey && pair.Keypad == keypad)
            return pair.VirtualKey;
    return 0;
}

QKeyCombination QtKeyFromVirtualKey(int virtualKey) {
    for (const KeyPair& pair : KeyTable())
        if (pair.VirtualKey == virtualKey)
            return QKeyCombination(pair.Keypad ? Qt::KeypadModifier : Qt::NoModifier,
                                   static_cast<Qt::Key>(pair.QtKey));
    return QKeyCombination(Qt::Key_unknown);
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
