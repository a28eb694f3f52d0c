#include "platform/VirtualKeys.h"
#include "platform/dbus/VirtualKeyToQtKey.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace lumivane {
namespace {

// Every key a stored hot key can name has a keysym and its name for the X
// grab and the portal, and a Qt key that reads back as the same code for
// the editor and Plasma's service; every other code has none of them.
TEST(VirtualKeys, EveryKeyHasItsNamesAndMapsBothWays) {
    std::set<int> codes;
    for (const VirtualKey& key : kVirtualKeys) {
        EXPECT_TRUE(codes.insert(key.code).second) << "twice: " << std::hex << key.code;
        EXPECT_NE(key.keysym, 0u) << std::hex << key.code;
        EXPECT_NE(std::string(key.keysymName), "") << std::hex << key.code;
        EXPECT_NE(key.qtKey, Qt::Key_unknown) << std::hex << key.code;
        EXPECT_EQ(FindVirtualKey(key.code), &key);
        const QKeyCombination qt = QtKeyFromVirtualKey(key.code);
        EXPECT_EQ(qt.key(), key.qtKey) << std::hex << key.code;
        EXPECT_EQ(VirtualKeyFromQtKey(qt.key(), qt.keyboardModifiers() & Qt::KeypadModifier),
                  key.code)
            << std::hex << key.code;
    }
    for (int code = -1; code <= 0x100; ++code)
        if (!codes.contains(code)) {
            EXPECT_EQ(FindVirtualKey(code), nullptr) << std::hex << code;
            EXPECT_EQ(QtKeyFromVirtualKey(code).key(), Qt::Key_unknown) << std::hex << code;
        }
}

TEST(VirtualKeys, WhatEachServiceCallsAKey) {
    const struct {
        int code;
        std::uint32_t keysym;
        const char* keysymName;
        Qt::Key qtKey;
        bool keypad;
    } cases[] = {
        {'A', XK_a, "a", Qt::Key_A, false},
        {'Z', XK_z, "z", Qt::Key_Z, false},
        {'0', XK_0, "0", Qt::Key_0, false},
        {'9', XK_9, "9", Qt::Key_9, false},
        {0x70, XK_F1, "F1", Qt::Key_F1, false},
        {0x87, XK_F24, "F24", Qt::Key_F24, false},
        {0x60, XK_KP_0, "KP_0", Qt::Key_0, true},
        {0x69, XK_KP_9, "KP_9", Qt::Key_9, true},
        {0x6B, XK_KP_Add, "KP_Add", Qt::Key_Plus, true},
        {0x6E, XK_KP_Decimal, "KP_Decimal", Qt::Key_Period, true},
        {0x20, XK_space, "space", Qt::Key_Space, false},
        {0x0D, XK_Return, "Return", Qt::Key_Return, false},
        {0x21, XK_Prior, "Prior", Qt::Key_PageUp, false},
        {0x28, XK_Down, "Down", Qt::Key_Down, false},
        {0xBB, XK_plus, "plus", Qt::Key_Plus, false},
        {0xC0, XK_grave, "grave", Qt::Key_QuoteLeft, false},
        {0xDB, XK_bracketleft, "bracketleft", Qt::Key_BracketLeft, false},
        {0xE2, XK_less, "less", Qt::Key_Less, false},
    };
    for (const auto& c : cases) {
        const VirtualKey* key = FindVirtualKey(c.code);
        ASSERT_NE(key, nullptr) << std::hex << c.code;
        EXPECT_EQ(key->keysym, c.keysym) << std::hex << c.code;
        EXPECT_EQ(std::string(key->keysymName), c.keysymName);
        EXPECT_EQ(key->qtKey, c.qtKey) << std::hex << c.code;
        EXPECT_EQ(key->keypad, c.keypad) << std::hex << c.code;
    }
    // Nothing, mouse buttons, Shift, Ctrl, Alt, Caps Lock, the Windows keys,
    // Num Lock, Scroll Lock, the left/right modifiers, codes after F24.
    for (int code :
         {0x00, 0x01, 0x02, 0x10, 0x11, 0x12, 0x14, 0x5B, 0x5C, 0x88, 0x90, 0x91, 0xA0, 0xA5, 0xFF})
        EXPECT_EQ(FindVirtualKey(code), nullptr) << std::hex << code;
    // Other names Qt has for keys of the table.
    EXPECT_EQ(VirtualKeyFromQtKey(Qt::Key_Enter, true), 0x0D);
    EXPECT_EQ(VirtualKeyFromQtKey(Qt::Key_Backtab, false), 0x09);
    EXPECT_EQ(VirtualKeyFromQtKey(Qt::Key_Equal, false), 0xBB);
    // The keypad's navigation keys (Num Lock off) are the main ones.
    EXPECT_EQ(VirtualKeyFromQtKey(Qt::Key_Home, true), 0x24);
}

} // namespace
} // namespace lumivane
