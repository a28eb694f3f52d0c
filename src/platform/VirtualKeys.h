#pragma once

#include <QtCore/qnamespace.h>
#include <X11/keysym.h>
#include <array>
#include <cstdint>

namespace lumivane {

// A key that a stored hot key can name, by its Windows virtual-key code
// (the value's low byte), with what each desktop service calls it.
struct VirtualKey {
    int code = 0;
    // The X keysym: lower-case for letters, and for the punctuation keys,
    // whose codes name no character, that of a US keyboard.
    std::uint32_t keysym = 0;
    // The keysym's name as X and XKB write it ("k", "F5", "KP_Add",
    // "space"), which desktop shortcut settings use.
    const char* keysymName = "";
    // The key as Qt reports it, with Qt::KeypadModifier for the keypad's.
    Qt::Key qtKey = Qt::Key_unknown;
    bool keypad = false;
};

// The keysym and its name.
#define KEYSYM(name) XK_##name, #name

// Every key a hot key can be: mouse buttons, modifiers, lock keys and
// unassigned codes are not among them.
inline constexpr std::array kVirtualKeys = std::to_array<VirtualKey>({
    {0x08, KEYSYM(BackSpace), Qt::Key_Backspace},
    {0x09, KEYSYM(Tab), Qt::Key_Tab},
    {0x0C, KEYSYM(Clear), Qt::Key_Clear},
    {0x0D, KEYSYM(Return), Qt::Key_Return},
    {0x13, KEYSYM(Pause), Qt::Key_Pause},
    {0x1B, KEYSYM(Escape), Qt::Key_Escape},
    {0x20, KEYSYM(space), Qt::Key_Space},
    {0x21, KEYSYM(Prior), Qt::Key_PageUp},
    {0x22, KEYSYM(Next), Qt::Key_PageDown},
    {0x23, KEYSYM(End), Qt::Key_End},
    {0x24, KEYSYM(Home), Qt::Key_Home},
    {0x25, KEYSYM(Left), Qt::Key_Left},
    {0x26, KEYSYM(Up), Qt::Key_Up},
    {0x27, KEYSYM(Right), Qt::Key_Right},
    {0x28, KEYSYM(Down), Qt::Key_Down},
    {0x2C, KEYSYM(Print), Qt::Key_Print},
    {0x2D, KEYSYM(Insert), Qt::Key_Insert},
    {0x2E, KEYSYM(Delete), Qt::Key_Delete},
    {0x30, KEYSYM(0), Qt::Key_0},
    {0x31, KEYSYM(1), Qt::Key_1},
    {0x32, KEYSYM(2), Qt::Key_2},
    {0x33, KEYSYM(3), Qt::Key_3},
    {0x34, KEYSYM(4), Qt::Key_4},
    {0x35, KEYSYM(5), Qt::Key_5},
    {0x36, KEYSYM(6), Qt::Key_6},
    {0x37, KEYSYM(7), Qt::Key_7},
    {0x38, KEYSYM(8), Qt::Key_8},
    {0x39, KEYSYM(9), Qt::Key_9},
    {0x41, KEYSYM(a), Qt::Key_A},
    {0x42, KEYSYM(b), Qt::Key_B},
    {0x43, KEYSYM(c), Qt::Key_C},
    {0x44, KEYSYM(d), Qt::Key_D},
    {0x45, KEYSYM(e), Qt::Key_E},
    {0x46, KEYSYM(f), Qt::Key_F},
    {0x47, KEYSYM(g), Qt::Key_G},
    {0x48, KEYSYM(h), Qt::Key_H},
    {0x49, KEYSYM(i), Qt::Key_I},
    {0x4A, KEYSYM(j), Qt::Key_J},
    {0x4B, KEYSYM(k), Qt::Key_K},
    {0x4C, KEYSYM(l), Qt::Key_L},
    {0x4D, KEYSYM(m), Qt::Key_M},
    {0x4E, KEYSYM(n), Qt::Key_N},
    {0x4F, KEYSYM(o), Qt::Key_O},
    {0x50, KEYSYM(p), Qt::Key_P},
    {0x51, KEYSYM(q), Qt::Key_Q},
    {0x52, KEYSYM(r), Qt::Key_R},
    {0x53, KEYSYM(s), Qt::Key_S},
    {0x54, KEYSYM(t), Qt::Key_T},
    {0x55, KEYSYM(u), Qt::Key_U},
    {0x56, KEYSYM(v), Qt::Key_V},
    {0x57, KEYSYM(w), Qt::Key_W},
    {0x58, KEYSYM(x), Qt::Key_X},
    {0x59, KEYSYM(y), Qt::Key_Y},
    {0x5A, KEYSYM(z), Qt::Key_Z},
    {0x5D, KEYSYM(Menu), Qt::Key_Menu},
    {0x60, KEYSYM(KP_0), Qt::Key_0, true},
    {0x61, KEYSYM(KP_1), Qt::Key_1, true},
    {0x62, KEYSYM(KP_2), Qt::Key_2, true},
    {0x63, KEYSYM(KP_3), Qt::Key_3, true},
    {0x64, KEYSYM(KP_4), Qt::Key_4, true},
    {0x65, KEYSYM(KP_5), Qt::Key_5, true},
    {0x66, KEYSYM(KP_6), Qt::Key_6, true},
    {0x67, KEYSYM(KP_7), Qt::Key_7, true},
    {0x68, KEYSYM(KP_8), Qt::Key_8, true},
    {0x69, KEYSYM(KP_9), Qt::Key_9, true},
    {0x6A, KEYSYM(KP_Multiply), Qt::Key_Asterisk, true},
    {0x6B, KEYSYM(KP_Add), Qt::Key_Plus, true},
    {0x6C, KEYSYM(KP_Separator), Qt::Key_Comma, true},
    {0x6D, KEYSYM(KP_Subtract), Qt::Key_Minus, true},
    {0x6E, KEYSYM(KP_Decimal), Qt::Key_Period, true},
    {0x6F, KEYSYM(KP_Divide), Qt::Key_Slash, true},
    {0x70, KEYSYM(F1), Qt::Key_F1},
    {0x71, KEYSYM(F2), Qt::Key_F2},
    {0x72, KEYSYM(F3), Qt::Key_F3},
    {0x73, KEYSYM(F4), Qt::Key_F4},
    {0x74, KEYSYM(F5), Qt::Key_F5},
    {0x75, KEYSYM(F6), Qt::Key_F6},
    {0x76, KEYSYM(F7), Qt::Key_F7},
    {0x77, KEYSYM(F8), Qt::Key_F8},
    {0x78, KEYSYM(F9), Qt::Key_F9},
    {0x79, KEYSYM(F10), Qt::Key_F10},
    {0x7A, KEYSYM(F11), Qt::Key_F11},
    {0x7B, KEYSYM(F12), Qt::Key_F12},
    {0x7C, KEYSYM(F13), Qt::Key_F13},
    {0x7D, KEYSYM(F14), Qt::Key_F14},
    {0x7E, KEYSYM(F15), Qt::Key_F15},
    {0x7F, KEYSYM(F16), Qt::Key_F16},
    {0x80, KEYSYM(F17), Qt::Key_F17},
    {0x81, KEYSYM(F18), Qt::Key_F18},
    {0x82, KEYSYM(F19), Qt::Key_F19},
    {0x83, KEYSYM(F20), Qt::Key_F20},
    {0x84, KEYSYM(F21), Qt::Key_F21},
    {0x85, KEYSYM(F22), Qt::Key_F22},
    {0x86, KEYSYM(F23), Qt::Key_F23},
    {0x87, KEYSYM(F24), Qt::Key_F24},
    {0xBA, KEYSYM(semicolon), Qt::Key_Semicolon},
    {0xBB, KEYSYM(plus), Qt::Key_Plus},
    {0xBC, KEYSYM(comma), Qt::Key_Comma},
    {0xBD, KEYSYM(minus), Qt::Key_Minus},
    {0xBE, KEYSYM(period), Qt::Key_Period},
    {0xBF, KEYSYM(slash), Qt::Key_Slash},
    {0xC0, KEYSYM(grave), Qt::Key_QuoteLeft},
    {0xDB, KEYSYM(bracketleft), Qt::Key_BracketLeft},
    {0xDC, KEYSYM(backslash), Qt::Key_Backslash},
    {0xDD, KEYSYM(bracketright), Qt::Key_BracketRight},
    {0xDE, KEYSYM(apostrophe), Qt::Key_Apostrophe},
    {0xE2, KEYSYM(less), Qt::Key_Less},
});

#undef KEYSYM

// The key of a virtual-key code; null for a code that names none.
constexpr const VirtualKey* FindVirtualKey(int code) {
    for (const VirtualKey& key : kVirtualKeys)
        if (key.code == code)
            return &key;
    return nullptr;
}

} // namespace lumivane
