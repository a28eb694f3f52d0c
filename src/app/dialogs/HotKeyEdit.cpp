#include "app/dialogs/HotKeyEdit.h"

#include "app/HotKeyText.h"
#include "app/dialogs/HotKeyInput.h"
#include "common/HotKeyValue.h"
#include "platform/dbus/VirtualKeyToQtKey.h"
#include "platform/x11/UnshiftedKey.h"

#include <QKeyEvent>

namespace lumivane {

namespace {

bool IsModifierKey(int key) {
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
        return true;
    default:
        return false;
    }
}

// With Shift held Qt reports the shifted symbol ("!" for the 1 key, which
// is another key on another layout); the stored value names the key, so
// ask the keyboard layout what the key gives without Shift.
int KeyWithoutShift(const QKeyEvent& event) {
    const int key = event.key();
    if (!(event.modifiers() & Qt::ShiftModifier) || key < 0x21 || key > 0xFF ||
        (key >= Qt::Key_A && key <= Qt::Key_Z))
        return key;
    const std::uint32_t keysym = UnshiftedKeysym(event.nativeScanCode());
    if (keysym < 0x21 || keysym > 0x7E)
        return key;
    return keysym >= 'a' && keysym <= 'z' ? static_cast<int>(keysym - 'a' + 'A')
                                          : static_cast<int>(keysym);
}

} // namespace

HotKeyEdit::HotKeyEdit(QWidget* parent) : QLineEdit(parent) {
    setReadOnly(true);
    // Every key is the hot key's, none starts an input method.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setContextMenuPolicy(Qt::NoContextMenu);
    SetHotKey(0);
}

void HotKeyEdit::SetHotKey(int value) {
    FValue = value & 0xFFFF;
    setText(HotKeyShownText(FValue));
}

bool HotKeyEdit::event(QEvent* event) {
    // Keys that are shortcuts elsewhere in the dialog are the hot key's here.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    return QLineEdit::event(event);
}

void HotKeyEdit::keyPressEvent(QKeyEvent* event) {
    event->accept();
    const int key = KeyWithoutShift(*event);
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (IsModifierKey(key))
        return;
    unsigned held = 0;
    if (modifiers & Qt::ShiftModifier)
        held |= kHotKeyShift;
    if (modifiers & Qt::ControlModifier)
        held |= kHotKeyControl;
    if (modifiers & Qt::AltModifier)
        held |= kHotKeyAlt;
    if (held == 0 && (key == Qt::Key_Backspace || key == Qt::Key_Delete)) {
        SetHotKey(0);
        return;
    }
    const int virtualKey = VirtualKeyFromQtKey(key, modifiers & Qt::KeypadModifier);
    if (virtualKey == 0)
        return;
    SetHotKey(HotKeyValueForInput(virtualKey, held));
}

} // namespace lumivane
