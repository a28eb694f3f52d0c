#include "app/dialogs/HotKeyEdit.h"
#include "app/dialogs/HotKeyKeys.h"
#include "common/HotKeyValue.h"
#include "platform/dbus/VirtualKeyToQtKey.h"
#include "platform/linux/VirtualKeyToKeysym.h"

#include <QTest>
#include <gtest/gtest.h>

namespace lumivane {
namespace {

constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kAlt = Qt::AltModifier;

TEST(HotKeyEdit, CombinationsAsTheEditorTakesThem) {
    const struct {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        int Value;
        const char* Text;
    } cases[] = {
        {Qt::Key_K, kCtrl | kShift, 0x604B, "Strg+Umschalt+K"},
        {Qt::Key_K, kCtrl, 0x404B, "Strg+K"},
        {Qt::Key_K, Qt::NoModifier, 0x004B, "K"},
        // Every other combination becomes Ctrl with the key.
        {Qt::Key_K, kShift, 0x404B, "Strg+K"},
        {Qt::Key_K, kAlt, 0x404B, "Strg+K"},
        {Qt::Key_K, kShift | kAlt, 0x404B, "Strg+K"},
        {Qt::Key_K, kCtrl | kAlt, 0x404B, "Strg+K"},
        {Qt::Key_K, kCtrl | kShift | kAlt, 0x404B, "Strg+K"},
        {Qt::Key_F5, kCtrl, 0x4074, "Strg+F5"},
        {Qt::Key_F24, kCtrl | kShift, 0x6087, "Strg+Umschalt+F24"},
        {Qt::Key_7, kCtrl, 0x4037, "Strg+7"},
        {Qt::Key_Space, kCtrl, 0x4020, "Strg+Leertaste"},
        {Qt::Key_Home, kCtrl | kShift, 0x6024, "Strg+Umschalt+Pos1"},
        {Qt::Key_Left, kCtrl, 0x4025, "Strg+Links"},
        {Qt::Key_Pause, kCtrl, 0x4013, "Strg+Pause"},
        {Qt::Key_Minus, kCtrl, 0x40BD, "Strg+-"},
        {Qt::Key_Backspace, kCtrl, 0x4008, "Strg+Rücktaste"},
        // Backspace and Delete alone clear the key.
        {Qt::Key_Delete, Qt::NoModifier, 0, "Keine"},
        {Qt::Key_Backspace, Qt::NoModifier, 0, "Keine"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        HotKeyEdit edit;
        edit.SetHotKey(0x4041);
        QTest::keyClick(&edit, c.Key, c.Modifiers);
        EXPECT_EQ(edit.HotKey(), c.Value);
        EXPECT_EQ(edit.text(), QString::fromUtf8(c.Text));
    }
}

TEST(HotKeyEdit, KeysThatMakeNoHotKeyChangeNothing) {
    HotKeyEdit edit;
    edit.SetHotKey(0x604B);
    for (const Qt::Key key : {Qt::Key_Control, Qt::Key_Shift, Qt::Key_Alt, Qt::Key_Meta,
                              Qt::Key_VolumeUp, Qt::Key_Launch0, Qt::Key_Adiaeresis})
        QTest::keyClick(&edit, key, kCtrl | kShift);
    EXPECT_EQ(edit.HotKey(), 0x604B);
    EXPECT_EQ(edit.text(), "Strg+Umschalt+K");
}

TEST(HotKeyEdit, KeypadKeysAreTheirOwn) {
    HotKeyEdit edit;
    QTest::keyClick(&edit, Qt::Key_1, kCtrl | Qt::KeypadModifier);
    EXPECT_EQ(edit.HotKey(), 0x4061);
    QTest::keyClick(&edit, Qt::Key_Plus, kCtrl | Qt::KeypadModifier);
    EXPECT_EQ(edit.HotKey(), 0x406B);
    QTest::keyClick(&edit, Qt::Key_Plus, kCtrl);
    EXPECT_EQ(edit.HotKey(), 0x40BB);
    // Keypad navigation (Num Lock off) is the navigation key.
    QTest::keyClick(&edit, Qt::Key_End, kCtrl | Qt::KeypadModifier);
    EXPECT_EQ(edit.HotKey(), 0x4023);
}

TEST(HotKeyEdit, StoredValuesShowAsTheyAre) {
    const struct {
        int Value;
        const char* Text;
    } cases[] = {
        {0, "Keine"},
        {0x404B, "Strg+K"},
        {0x604B, "Strg+Umschalt+K"},
        {0x804B, "Alt+K"},            // not registrable, shown all the same
        {0x1604B, "Strg+Umschalt+K"}, // only the low 16 bits count
        {0x40FF, "Keine"},            // a code without a key
    };
    for (const auto& c : cases) {
        HotKeyEdit edit;
        edit.SetHotKey(c.Value);
        EXPECT_EQ(edit.text(), QString::fromUtf8(c.Text)) << c.Value;
    }
}

// The editor knows exactly the keys the hot key can be grabbed with, and
// each comes back as the same key.
TEST(HotKeyKeys, TheKeysOfTheGrabRoundTrip) {
    int known = 0;
    for (int code = 1; code <= 0xFF; ++code) {
        const QKeyCombination key = QtKeyFromVirtualKey(code);
        EXPECT_EQ(key.key() != Qt::Key_unknown, VirtualKeyToKeysym(code) != 0) << code;
        if (key.key() == Qt::Key_unknown)
            continue;
        ++known;
        EXPECT_EQ(VirtualKeyFromQtKey(key.key(), key.keyboardModifiers() & Qt::KeypadModifier),
                  code);
        EXPECT_NE(HotKeyText(HotKeyValue::kCtrl | code), "Keine") << code;
    }
    EXPECT_EQ(known, 26 + 10 + 10 + 24 + 37);
    EXPECT_EQ(VirtualKeyFromQtKey(Qt::Key_Enter, true), 0x0D);
    EXPECT_EQ(VirtualKeyFromQtKey(Qt::Key_Backtab, false), 0x09);
    EXPECT_EQ(VirtualKeyFromQtKey(Qt::Key_Equal, false), 0xBB);
}

} // namespace
} // namespace lumivane
