/*
 * Pins down the mapping from Windows virtual-key codes to X11 keysyms and to key names. One table
 * lists codes that must map, one list holds codes that must give 0, and a sweep over 0x00 to 0xFF
 * ties both functions together: a code has a name exactly when it has a keysym.
 */
#include "platform/linux/VirtualKeyToKeysym.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

namespace lumivane {
namespace {

TEST(VirtualKeyToKeysym, EveryKeyAHotKeyCanUse) {
    // Letters expect the lower-case keysym, as 'A' is the code 0x41 of the key and not a typed
    // capital. The function keys run on from 0x70, so F12 is 0x70 + 11 = 0x7B and F24 is 0x70 + 23
    // = 0x87.
    const struct {
        int virtualKey;
        std::uint32_t keysym;
    } cases[] = {
        {'A', XK_a},
        {'K', XK_k},
        {'Z', XK_z},
        {'0', XK_0},
        {'9', XK_9},
        {0x70, XK_F1},
        {0x7B, XK_F12},
        {0x87, XK_F24},
        {0x60, XK_KP_0},
        {0x69, XK_KP_9},
        {0x6A, XK_KP_Multiply},
        {0x6B, XK_KP_Add},
        {0x6D, XK_KP_Subtract},
        {0x6E, XK_KP_Decimal},
        {0x6F, XK_KP_Divide},
        {0x20, XK_space},
        {0x0D, XK_Return},
        {0x09, XK_Tab},
        {0x08, XK_BackSpace},
        {0x1B, XK_Escape},
        {0x2D, XK_Insert},
        {0x2E, XK_Delete},
        {0x24, XK_Home},
        {0x23, XK_End},
        {0x21, XK_Prior},
        {0x22, XK_Next},
        {0x25, XK_Left},
        {0x26, XK_Up},
        {0x27, XK_Right},
        {0x28, XK_Down},
        {0x13, XK_Pause},
        {0xBA, XK_semicolon},
        {0xBB, XK_plus},
        {0xBC, XK_comma},
        {0xBD, XK_minus},
        {0xBE, XK_period},
        {0xBF, XK_slash},
        {0xC0, XK_grave},
        {0xDB, XK_bracketleft},
        {0xDC, XK_backslash},
        {0xDD, XK_bracketright},
        {0xDE, XK_apostrophe},
        {0xE2, XK_less},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VirtualKeyToKeysym(c.virtualKey), c.keysym) << std::hex << c.virtualKey;
}

TEST(VirtualKeyToKeysym, CodesThatNameNoKeyGiveNone) {
    // Nothing, mouse buttons, Shift, Ctrl, Alt, Caps Lock, the Windows keys,
    // Num Lock, Scroll Lock, the left/right modifiers, codes after F24 and
    // out of range.
    for (int code : {0x00, 0x01, 0x02, 0x10, 0x11, 0x12, 0x14, 0x5B, 0x5C, 0x88, 0x90, 0x91, 0xA0,
                     0xA5, 0xFF, 0x100, -1})
        EXPECT_EQ(VirtualKeyToKeysym(code), 0u) << std::hex << code;
}

TEST(VirtualKeyName, EveryKeyWithAKeysymHasItsName) {
    // A code in this range that is added to only one of the two functions fails here, even if the
    // table above doesn't list it.
    for (int code = 0; code < 0x100; ++code)
        EXPECT_EQ(VirtualKeyName(code).empty(), VirtualKeyToKeysym(code) == 0) << std::hex << code;
    // Names follow the keysym, hence the small q.
    EXPECT_EQ(VirtualKeyName('Q'), "q");
    EXPECT_EQ(VirtualKeyName(0x7A), "F11");
    EXPECT_EQ(VirtualKeyName(0x69), "KP_9");
    EXPECT_EQ(VirtualKeyName(0xDB), "bracketleft");
}

} // namespace
} // namespace lumivane
