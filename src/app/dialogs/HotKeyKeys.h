#pragma once

#include <QKeyCombination>
#include <QString>

namespace lumivane {

// The Windows virtual-key code that a stored hot key keeps for the key Qt
// reports; `keypad` tells the numeric keypad's keys from the main ones.
// 0 for a key that cannot be a hot key.
int VirtualKeyFromQtKey(int qtKey, bool keypad);

// The Qt key of a virtual-key code, with Qt::KeypadModifier for the keypad's
// keys; Qt::Key_unknown for a code without one.
QKeyCombination QtKeyFromVirtualKey(int virtualKey);

// A stored hot key value as menu shortcuts are written in the program's
// language ("Strg+Umschalt+K"); "Keine" for no key.
QString HotKeyText(int value);

} // namespace lumivane
