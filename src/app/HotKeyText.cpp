/*
 * Turns a stored hot key value into text: it is decoded to modifiers and a virtual key, mapped to
 * a Qt key and spelled by QKeySequence, natively or portably. Both public functions test for
 * Qt::Key_unknown first and differ in what they fall back to: a fixed word, or the raw code.
 */
#include "app/HotKeyText.h"

#include "common/HotKeyValue.h"
#include "platform/dbus/VirtualKeyToQtKey.h"

#include <QKeySequence>
#include <cstdio>

namespace lumivane {

namespace {

QKeyCombination QtKeyOfValue(int value) {
    const HotKeyValue decoded = HotKeyValue::Decode(value);
    return QtKeyCombination(decoded.modifiers, decoded.virtualKey);
}

} // namespace

QString HotKeyShownText(int value) {
    const QKeyCombination key = QtKeyOfValue(value);
    if (key.key() == Qt::Key_unknown)
        return QStringLiteral("Keine");
    return QKeySequence(key).toString(QKeySequence::NativeText);
}

std::string HotKeyMessageText(int value) {
    const QKeyCombination key = QtKeyOfValue(value);
    if (key.key() != Qt::Key_unknown)
        return QKeySequence(key).toString(QKeySequence::PortableText).toStdString();
    // A code that names no key, as a settings file may hold: said as a code.
    const HotKeyValue decoded = HotKeyValue::Decode(value);
    std::string text;
    if (decoded.modifiers & kHotKeyControl)
        text += "Ctrl+";
    if (decoded.modifiers & kHotKeyShift)
        text += "Shift+";
    if (decoded.modifiers & kHotKeyAlt)
        text += "Alt+";
    char code[16];
    // Ctrl with code 7 gives "Ctrl+key $07". Eight hex digits would fit too, taking 14 bytes with
    // the terminator.
    std::snprintf(code, sizeof code, "key $%02X", decoded.virtualKey);
    return text + code;
}

} // namespace lumivane
