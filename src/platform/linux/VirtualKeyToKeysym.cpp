/*
 * Translates Windows virtual-key codes into X keysyms and their names. Both public functions
 * search the table of single keys first and then the consecutive runs, where keysym and name are
 * computed from the distance to the start of the run. The table and the runs share no code, so
 * each code has one answer, and the two functions agree because they read the same sources.
 */
#include "platform/linux/VirtualKeyToKeysym.h"

#include <X11/keysym.h>
#include <array>

namespace lumivane {

namespace {

// The table's array size must equal its number of rows: a spare element would have code 0 and a
// null name, which VirtualKeyName would then turn into a string.
struct NamedKey {
    int code;
    std::uint32_t keysym;
    const char* name;
};

// Codes that are not part of a consecutive run below.
constexpr std::array<NamedKey, 37> kNamedKeys{{
    {0x08, XK_BackSpace, "BackSpace"},
    {0x09, XK_Tab, "Tab"},
    {0x0C, XK_Clear, "Clear"},
    {0x0D, XK_Return, "Return"},
    {0x13, XK_Pause, "Pause"},
    {0x1B, XK_Escape, "Escape"},
    {0x20, XK_space, "space"},
    {0x21, XK_Prior, "Prior"},
    {0x22, XK_Next, "Next"},
    {0x23, XK_End, "End"},
    {0x24, XK_Home, "Home"},
    {0x25, XK_Left, "Left"},
    {0x26, XK_Up, "Up"},
    {0x27, XK_Right, "Right"},
    {0x28, XK_Down, "Down"},
    {0x2C, XK_Print, "Print"},
    {0x2D, XK_Insert, "Insert"},
    {0x2E, XK_Delete, "Delete"},
    {0x5D, XK_Menu, "Menu"},
    {0x6A, XK_KP_Multiply, "KP_Multiply"},
    {0x6B, XK_KP_Add, "KP_Add"},
    {0x6C, XK_KP_Separator, "KP_Separator"},
    {0x6D, XK_KP_Subtract, "KP_Subtract"},
    {0x6E, XK_KP_Decimal, "KP_Decimal"},
    {0x6F, XK_KP_Divide, "KP_Divide"},
    {0xBA, XK_semicolon, "semicolon"},
    {0xBB, XK_plus, "plus"},
    {0xBC, XK_comma, "comma"},
    {0xBD, XK_minus, "minus"},
    {0xBE, XK_period, "period"},
    {0xBF, XK_slash, "slash"},
    {0xC0, XK_grave, "grave"},
    {0xDB, XK_bracketleft, "bracketleft"},
    {0xDC, XK_backslash, "backslash"},
    {0xDD, XK_bracketright, "bracketright"},
    {0xDE, XK_apostrophe, "apostrophe"},
    {0xE2, XK_less, "less"},
}};

// A key of the consecutive runs: digits, letters, keypad digits, F1 to F24.
struct RunKey {
    // Stays 0, with an empty name, for a code outside the runs.
    std::uint32_t keysym = 0;
    std::string name;
};

RunKey InRuns(int virtualKey) {
    if (virtualKey >= '0' && virtualKey <= '9')
        return {XK_0 + static_cast<std::uint32_t>(virtualKey - '0'),
                std::string(1, static_cast<char>(virtualKey))};
    // The codes are those of the capitals, the results lower case: 'K' is 10 after 'A', which
    // gives XK_a + 10 = XK_k and "k".
    if (virtualKey >= 'A' && virtualKey <= 'Z')
        return {XK_a + static_cast<std::uint32_t>(virtualKey - 'A'),
                std::string(1, static_cast<char>(virtualKey - 'A' + 'a'))};
    if (virtualKey >= 0x60 && virtualKey <= 0x69) // numeric keypad 0 to 9
        return {XK_KP_0 + static_cast<std::uint32_t>(virtualKey - 0x60),
                "KP_" + std::to_string(virtualKey - 0x60)};
    // 0x74 is 4 after 0x70, which gives XK_F1 + 4 = XK_F5; the name adds 1 because the keys count
    // from 1.
    if (virtualKey >= 0x70 && virtualKey <= 0x87) // F1 to F24
        return {XK_F1 + static_cast<std::uint32_t>(virtualKey - 0x70),
                "F" + std::to_string(virtualKey - 0x70 + 1)};
    return {};
}

// The pointer leads into the constant table, so it stays valid for the whole run of the program;
// null means that the code has no row.
const NamedKey* Named(int virtualKey) {
    for (const NamedKey& key : kNamedKeys)
        if (key.code == virtualKey)
            return &key;
    return nullptr;
}

} // namespace

std::uint32_t VirtualKeyToKeysym(int virtualKey) {
    if (const NamedKey* key = Named(virtualKey))
        return key->keysym;
    return InRuns(virtualKey).keysym;
}

std::string VirtualKeyName(int virtualKey) {
    if (const NamedKey* key = Named(virtualKey))
        return key->name;
    return InRuns(virtualKey).name;
}

} // namespace lumivane
