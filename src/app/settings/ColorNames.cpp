/*
 * Translates colours to the text kept in the settings file and back, both ways by a linear search
 * of one table. Values without a name are written in a "$" form that the parser accepts, so what
 * ColorToString writes, TryStringToColor reads back unchanged.
 */
#include "app/settings/ColorNames.h"

#include "app/settings/IniDocument.h"
#include "common/Ascii.h"

#include <array>
#include <cstdio>
#include <string_view>

namespace lumivane {

namespace {

struct TColorName {
    std::string_view Name;
    TColor Value;
};

// Red sits in the lowest byte, as clRed shows. Values must stay unique, since ColorToString
// returns the first match. The array size must equal the number of entries: a surplus element
// would carry an empty name.
constexpr std::array<TColorName, 52> kColorNames = {{
    {"clBlack", 0x00000000},
    {"clMaroon", 0x00000080},
    {"clGreen", 0x00008000},
    {"clOlive", 0x00008080},
    {"clNavy", 0x00800000},
    {"clPurple", 0x00800080},
    {"clTeal", 0x00808000},
    {"clGray", 0x00808080},
    {"clSilver", 0x00C0C0C0},
    {"clRed", 0x000000FF},
    {"clLime", 0x0000FF00},
    {"clYellow", 0x0000FFFF},
    {"clBlue", 0x00FF0000},
    {"clFuchsia", 0x00FF00FF},
    {"clAqua", 0x00FFFF00},
    {"clWhite", 0x00FFFFFF},
    {"clMoneyGreen", 0x00C0DCC0},
    {"clSkyBlue", 0x00F0CAA6},
    {"clCream", 0x00F0FBFF},
    {"clMedGray", 0x00A4A0A0},
    {"clActiveBorder", 0xFF00000A},
    {"clActiveCaption", 0xFF000002},
    {"clAppWorkSpace", 0xFF00000C},
    {"clBackground", 0xFF000001},
    {"clBtnFace", 0xFF00000F},
    {"clBtnHighlight", 0xFF000014},
    {"clBtnShadow", 0xFF000010},
    {"clBtnText", 0xFF000012},
    {"clCaptionText", 0xFF000009},
    {"clDefault", 0x20000000},
    {"clGradientActiveCaption", 0xFF00001B},
    {"clGradientInactiveCaption", 0xFF00001C},
    {"clGrayText", 0xFF000011},
    {"clHighlight", 0xFF00000D},
    {"clHighlightText", 0xFF00000E},
    {"clHotLight", 0xFF00001A},
    {"clInactiveBorder", 0xFF00000B},
    {"clInactiveCaption", 0xFF000003},
    {"clInactiveCaptionText", 0xFF000013},
    {"clInfoBk", 0xFF000018},
    {"clInfoText", 0xFF000017},
    {"clMenu", 0xFF000004},
    {"clMenuBar", 0xFF00001E},
    {"clMenuHighlight", 0xFF00001D},
    {"clMenuText", 0xFF000007},
    {"clNone", 0x1FFFFFFF},
    {"clScrollBar", 0xFF000000},
    {"cl3DDkShadow", 0xFF000015},
    {"cl3DLight", 0xFF000016},
    {"clWindow", 0xFF000005},
    {"clWindowFrame", 0xFF000006},
    {"clWindowText", 0xFF000008},
}};

} // namespace

std::string ColorToString(TColor color) {
    for (const TColorName& entry : kColorNames)
        if (entry.Value == color)
            return std::string(entry.Name);
    // Exactly "$", eight digits and the terminating null: 0x0000A5FF becomes "$0000A5FF".
    char text[10];
    std::snprintf(text, sizeof text, "$%08X", static_cast<unsigned>(color));
    return text;
}

bool TryStringToColor(const std::string& text, TColor& color) {
    for (const TColorName& entry : kColorNames) {
        if (EqualsIgnoringAsciiCase(entry.Name, text)) {
            color = entry.Value;
            return true;
        }
    }
    // Numbers are decimal or "$" hexadecimal; "0x" is no colour notation.
    if (text.starts_with("0x") || text.starts_with("0X"))
        return false;
    // The number is taken as a 32-bit pattern, so "-16777211" and "$FF000005" both give clWindow.
    // Decimal "4278190085" is the same pattern but exceeds an int and is refused.
    const auto number = ParseProfileInteger(text);
    if (!number)
        return false;
    color = static_cast<TColor>(*number);
    return true;
}

} // namespace lumivane
