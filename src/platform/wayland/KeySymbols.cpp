/*
 * Finds the Qt key of an XKB symbol, first in a table of single pairs, then by ranges in which
 * both numberings run in step. The order of the ranges matters: the letter ranges that change case
 * lie inside wider ones that return the symbol unchanged.
 */
#include "platform/wayland/KeySymbols.h"

#include <array>
#include <utility>
#include <xkbcommon/xkbcommon-keysyms.h>

namespace lumivane {

namespace {

// Several symbols may share a Qt key, as the left and right Shift do. The array size must match
// the rows: one row too many does not compile, and one too few leaves a zeroed pair that matches
// symbol 0.
constexpr std::array<std::pair<std::uint32_t, Qt::Key>, 42> kNamedKeys = {{
    {XKB_KEY_Escape, Qt::Key_Escape},
    {XKB_KEY_Tab, Qt::Key_Tab},
    {XKB_KEY_ISO_Left_Tab, Qt::Key_Backtab},
    {XKB_KEY_BackSpace, Qt::Key_Backspace},
    {XKB_KEY_Return, Qt::Key_Return},
    {XKB_KEY_KP_Enter, Qt::Key_Enter},
    {XKB_KEY_Insert, Qt::Key_Insert},
    {XKB_KEY_Delete, Qt::Key_Delete},
    {XKB_KEY_Pause, Qt::Key_Pause},
    {XKB_KEY_Print, Qt::Key_Print},
    {XKB_KEY_Home, Qt::Key_Home},
    {XKB_KEY_End, Qt::Key_End},
    {XKB_KEY_Left, Qt::Key_Left},
    {XKB_KEY_Up, Qt::Key_Up},
    {XKB_KEY_Right, Qt::Key_Right},
    {XKB_KEY_Down, Qt::Key_Down},
    {XKB_KEY_Page_Up, Qt::Key_PageUp},
    {XKB_KEY_Page_Down, Qt::Key_PageDown},
    {XKB_KEY_KP_Home, Qt::Key_Home},
    {XKB_KEY_KP_End, Qt::Key_End},
    {XKB_KEY_KP_Left, Qt::Key_Left},
    {XKB_KEY_KP_Up, Qt::Key_Up},
    {XKB_KEY_KP_Right, Qt::Key_Right},
    {XKB_KEY_KP_Down, Qt::Key_Down},
    {XKB_KEY_KP_Page_Up, Qt::Key_PageUp},
    {XKB_KEY_KP_Page_Down, Qt::Key_PageDown},
    {XKB_KEY_KP_Insert, Qt::Key_Insert},
    {XKB_KEY_KP_Delete, Qt::Key_Delete},
    {XKB_KEY_Shift_L, Qt::Key_Shift},
    {XKB_KEY_Shift_R, Qt::Key_Shift},
    {XKB_KEY_Control_L, Qt::Key_Control},
    {XKB_KEY_Control_R, Qt::Key_Control},
    {XKB_KEY_Alt_L, Qt::Key_Alt},
    {XKB_KEY_Alt_R, Qt::Key_Alt},
    {XKB_KEY_ISO_Level3_Shift, Qt::Key_AltGr},
    {XKB_KEY_Super_L, Qt::Key_Super_L},
    {XKB_KEY_Super_R, Qt::Key_Super_R},
    {XKB_KEY_Menu, Qt::Key_Menu},
    {XKB_KEY_Caps_Lock, Qt::Key_CapsLock},
    {XKB_KEY_Num_Lock, Qt::Key_NumLock},
    {XKB_KEY_space, Qt::Key_Space},
    {XKB_KEY_KP_Space, Qt::Key_Space},
}};

} // namespace

Qt::Key QtKeyOfKeysym(std::uint32_t keysym) {
    for (const auto& [symbol, key] : kNamedKeys)
        if (symbol == keysym)
            return key;
    // The distance from F1 carries over: XKB_KEY_F5 lies 4 past F1 and gives Qt::Key_F5.
    if (keysym >= XKB_KEY_F1 && keysym <= XKB_KEY_F35)
        return static_cast<Qt::Key>(Qt::Key_F1 + static_cast<int>(keysym - XKB_KEY_F1));
    // Must precede the printable range below, which contains these letters and would leave them in
    // lower case: a (0x61) becomes Qt::Key_A (0x41).
    if (keysym >= XKB_KEY_a && keysym <= XKB_KEY_z)
        return static_cast<Qt::Key>(Qt::Key_A + static_cast<int>(keysym - XKB_KEY_a));
    // Qt names Latin-1 keys by their character, letters in upper case.
    if (keysym >= XKB_KEY_exclam && keysym <= XKB_KEY_asciitilde)
        return static_cast<Qt::Key>(keysym);
    if (keysym >= XKB_KEY_KP_0 && keysym <= XKB_KEY_KP_9)
        return static_cast<Qt::Key>(Qt::Key_0 + static_cast<int>(keysym - XKB_KEY_KP_0));
    // Latin-1 small letters lie 0x20 above their capitals: 0xe9 becomes 0xc9. The division sign
    // (0xf7) sits among them but has no capital; shifted, it would turn into the multiplication
    // sign (0xd7).
    if (keysym >= XKB_KEY_agrave && keysym <= XKB_KEY_thorn && keysym != XKB_KEY_division)
        return static_cast<Qt::Key>(keysym - (XKB_KEY_agrave - XKB_KEY_Agrave));
    // The rest of Latin-1 stays as it is, including ydiaeresis, whose capital lies outside
    // Latin-1.
    if (keysym >= XKB_KEY_nobreakspace && keysym <= XKB_KEY_ydiaeresis)
        return static_cast<Qt::Key>(keysym);
    return Qt::Key_unknown;
}

} // namespace lumivane
