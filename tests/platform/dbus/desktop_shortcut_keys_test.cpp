#include "common/HotKeyValue.h"
#include "platform/dbus/KGlobalAccelHotKey.h"
#include "platform/dbus/PortalGlobalHotKey.h"

#include <gtest/gtest.h>

namespace lumivane {
namespace {

// The triggers a desktop parses as XDG shortcuts: modifiers in capitals,
// then the key's keysym name.
TEST(PortalTrigger, ModifiersThenTheKeysName) {
    const struct {
        unsigned Modifiers;
        int VirtualKey;
        const char* Expected;
    } cases[] = {
        {kHotKeyControl, 'K', "CTRL+k"},
        {kHotKeyControl | kHotKeyShift, 'K', "CTRL+SHIFT+k"},
        {kHotKeyControl, '7', "CTRL+7"},
        {kHotKeyControl, 0x74, "CTRL+F5"},
        {kHotKeyControl, 0x87, "CTRL+F24"},
        {kHotKeyControl, 0x63, "CTRL+KP_3"},
        {kHotKeyControl, 0x6B, "CTRL+KP_Add"},
        {kHotKeyControl | kHotKeyShift, 0x20, "CTRL+SHIFT+space"},
        {kHotKeyControl, 0xBC, "CTRL+comma"},
        {kHotKeyControl, 0x10, ""}, // Shift itself names no key
        {kHotKeyControl, 0xFF, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PortalTrigger(c.Modifiers, c.VirtualKey), c.Expected) << c.VirtualKey;
}

// Plasma's shortcut service keeps keys as Qt key codes with modifier bits.
TEST(QtKeyCode, KeyAndModifierBits) {
    constexpr int kCtrl = Qt::ControlModifier;
    constexpr int kShift = Qt::ShiftModifier;
    constexpr int kKeypad = Qt::KeypadModifier;
    const struct {
        unsigned Modifiers;
        int VirtualKey;
        int Expected;
    } cases[] = {
        {kHotKeyControl, 'K', kCtrl | Qt::Key_K},
        {kHotKeyControl | kHotKeyShift, '5', kCtrl | kShift | Qt::Key_5},
        {kHotKeyControl, 0x74, kCtrl | Qt::Key_F5},
        {kHotKeyControl, 0x62, kCtrl | kKeypad | Qt::Key_2},
        {kHotKeyControl, 0x20, kCtrl | Qt::Key_Space},
        {kHotKeyControl, 0x24, kCtrl | Qt::Key_Home},
        {kHotKeyControl, 0xBC, kCtrl | Qt::Key_Comma},
        {kHotKeyControl, 0x6B, kCtrl | kKeypad | Qt::Key_Plus},
        {kHotKeyControl, 0x10, 0}, // Shift itself names no key
        {kHotKeyControl, 0xFF, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QtKeyCode(c.Modifiers, c.VirtualKey), c.Expected) << c.VirtualKey;
}

} // namespace
} // namespace lumivane
