/*
 * Decodes the stored number, maps it to a Qt key combination and lets QKeySequence write it; a
 * code without a Qt key reads as "Keine".
 */
#include "app/dialogs/HotKeyKeys.h"

#include "common/HotKeyValue.h"
#include "platform/dbus/VirtualKeyToQtKey.h"

#include <QKeySequence>

namespace lumivane {

QString HotKeyText(int value) {
    const HotKeyValue decoded = HotKeyValue::Decode(value);
    const QKeyCombination key = QtKeyCombination(decoded.modifiers, decoded.virtualKey);
    if (key.key() == Qt::Key_unknown)
        return QStringLiteral("Keine");
    return QKeySequence(key).toString(QKeySequence::NativeText);
}

} // namespace lumivane
