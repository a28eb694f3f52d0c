#pragma once

#include <QKeyCombination>

namespace lumivane {

// The hot key's keys as Qt names them, for the hot key editor and for the
// desktop services that keep keys as Qt key codes (Plasma's shortcut
// service). Qt Core only, so the D-Bus services can use it without a display.

// The Windows virtual-key code that a stored hot key keeps for the key Qt
// reports; `keypad` tells the numeric keypad's keys from the main ones.
// 0 for a key that cannot be a hot key.
int VirtualKeyFromQtKey(int qtKey, bool keypad);

// The Qt key of a virtual-key code, with Qt::KeypadModifier for the keypad's
// keys; Qt::Key_unknown for a code without one.
QKeyCombination QtKeyFromVirtualKey(int virtualKey);

// The key with Qt's modifiers for the HotKeyModifier bits
// (common/HotKeyValue.h) added; Qt::Key_unknown for a code without a key.
QKeyCombination QtKeyCombination(unsigned modifiers, int virtualKey);

} // namespace lumivane
