#include "platform/x11/VirtualKeyToKeysym.h"

#include <X11/keysym.h>
#include <array>
#include <utility>

namespace lumivane {

namespace {

// Codes that are not part of a consecutive run below.
constexpr std::array<std::pair<int, std::uint32_t>, 37> kNamedKeys{{
    {0x08, XK_BackSpace},    {0x09, XK_Tab},          {0x0C, XK_Clear},
    {0x0D, XK_Return},       {0x13, XK_Pause},        {0x1B, XK_Escape},
    {0x20, XK_space},        {0x21, XK_Prior},        {0x22, XK_Next},
    {0x23, XK_End},          {0x24, XK_Home},         {0x25, XK_Left},
    {0x26, XK_Up},           {0x27, XK_Right},        {0x28, XK_Down},
    {0x2C, XK_Print},        {0x2D, XK_Insert},       {0x2E, XK_Delete},
    {0x5D, XK_Menu},         {0x6A, XK_KP_Multiply},  {0x6B, XK_KP_Add},
    {0x6C, XK_KP_Separator}, {0x6D, XK_KP_Subtract},  {0x6E, XK_KP_Decimal},
    {0x6F, XK_KP_Divide},    {0xBA, XK_semicolon},    {0xBB, XK_plus},
    {0xBC, XK_comma},        {0xBD, XK_minus},        {0xBE, XK_period},
    {0xBF, XK_slash},        {0xC0, XK_grave},        {0xDB, XK_bracketleft},
    {0xDC, XK_backslash},    {0xDD, XK_bracketright}, {0xDE, XK_apostrophe},
    {0xE2, XK_less},
}};

} // namespace

std::uint32_t VirtualKeyToKeysym(int virtualKey) {
    if (virtualKey >= '0' && virtualKey <= '9')
        return XK_0 + static_cast<std::uint32_t>(virtualKey - '0');
    if (virtualKey >= 'A' && virtualKey <= 'Z')
        return XK_a + static_cast<std::uint32_t>(virtualKey - 'A');
    if (virtualKey >= 0x60 && virtualKey <= 0x69) // numeric keypad 0 to 9
        return XK_KP_0 + static_cast<std::uint32_t>(virtualKey - 0x60);
    if (virtualKey >= 0x70 && virtualKey <= 0x87) // F1 to F24
        return XK_F1 + static_cast<std::uint32_t>(virtualKey - 0x70);
    for (const auto& [code, keysym] : kNamedKeys)
        if (code == virtualKey)
            return keysym;
    return 0;
}

} // namespace lumivane
