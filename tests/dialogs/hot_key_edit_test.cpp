/*
 * Covers the hot key box and the two texts made from a hot key number. Key clicks go into a
 * HotKeyEdit, which turns Qt's key and modifiers into the stored number and shows it in German.
 * The text functions are then checked directly, the German one for the dialog and the English one
 * for messages.
 */
#include "app/HotKeyText.h"
#include "app/dialogs/HotKeyEdit.h"
#include "common/HotKeyValue.h"
#include "platform/VirtualKeys.h"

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
        // The modifier bits plus the virtual key code, which is not Qt's own key number: Ctrl+F5
        // is 0x4000 + 0x74.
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
        // Starting from Ctrl+A, a value that no row expects, shows that the click itself set the
        // result, also where it clears the key to 0.
        edit.SetHotKey(0x4041);
        QTest::keyClick(&edit, c.Key, c.Modifiers);
        EXPECT_EQ(edit.HotKey(), c.Value);
        EXPECT_EQ(edit.text(), QString::fromUtf8(c.Text));
    }
}

TEST(HotKeyEdit, KeysThatMakeNoHotKeyChangeNothing) {
    HotKeyEdit edit;
    edit.SetHotKey(0x604B);
    // Modifiers on their own, media and launch keys and the letter Ä leave the earlier value in
    // place, even with Ctrl and Shift held.
    for (const Qt::Key key : {Qt::Key_Control, Qt::Key_Shift, Qt::Key_Alt, Qt::Key_Meta,
                              Qt::Key_VolumeUp, Qt::Key_Launch0, Qt::Key_Adiaeresis})
        QTest::keyClick(&edit, key, kCtrl | kShift);
    EXPECT_EQ(edit.HotKey(), 0x604B);
    EXPECT_EQ(edit.text(), "Strg+Umschalt+K");
}

TEST(HotKeyEdit, KeypadKeysAreTheirOwn) {
    HotKeyEdit edit;
    // The keypad modifier selects another code for the same Qt key: plus is 0x6B on the keypad and
    // 0xBB on the main keys.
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
    // SetHotKey does not force a value into the Ctrl form as typing does, so Alt+K stays Alt+K.
    for (const auto& c : cases) {
        HotKeyEdit edit;
        edit.SetHotKey(c.Value);
        EXPECT_EQ(edit.text(), QString::fromUtf8(c.Text)) << c.Value;
    }
}

// Every key the hot key can be has a name in the dialog and in the
// messages, and a code that names no key says so.
TEST(HotKeyText, EveryKeyHasItsNameInBothForms) {
    for (const VirtualKey& key : kVirtualKeys) {
        const QString shown = HotKeyShownText(HotKeyValue::kCtrl | key.code);
        // "Strg+" has five characters, so a longer text has a key name after the plus.
        EXPECT_TRUE(shown.startsWith(QStringLiteral("Strg+")) && shown.size() > 5)
            << key.code << " " << shown.toStdString();
        const std::string message = HotKeyMessageText(HotKeyValue::kCtrl | key.code);
        EXPECT_TRUE(message.starts_with("Ctrl+") && message.size() > 5)
            << key.code << " " << message;
    }
    const struct {
        int Value;
        const char* Shown;
        // For a code without a key the dialog text drops the modifiers too, while the message
        // keeps them and gives the code in hex: 0x4010 is "Keine" in one and "Ctrl+key $10" in the
        // other.
        const char* Message;
    } cases[] = {
        {0x604B, "Strg+Umschalt+K", "Ctrl+Shift+K"},
        {0x4074, "Strg+F5", "Ctrl+F5"},
        {0x40BC, "Strg+,", "Ctrl+,"},
        {0x4010, "Keine", "Ctrl+key $10"}, // Shift itself names no key
        {0, "Keine", "key $00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HotKeyShownText(c.Value), QString::fromUtf8(c.Shown)) << c.Value;
        EXPECT_EQ(HotKeyMessageText(c.Value), c.Message) << c.Value;
    }
}

} // namespace
} // namespace lumivane
