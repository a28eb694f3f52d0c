/*
 * Derives a window's key colour by shifting each channel of its text colour, after resolving
 * system colours to RGB.
 */
#include "clock/core/ShiftColor.h"

#include <algorithm>

namespace lumivane {

TColor ShiftColor(TColor color, int amount, const SystemColorLookup& systemColor) {
    TColor rgb = color;
    if (IsSystemColor(color))
        rgb = systemColor ? systemColor(static_cast<int>(color & 0xFF)) : 0;
    rgb &= 0x00FFFFFF;
    // Darkening black would clamp back to black; with an amount of -50 it becomes 50, 50, 50
    // instead.
    if (rgb == 0)
        amount = -amount;
    const auto shift = [amount](int channel) { return std::clamp(channel + amount, 0, 255); };
    return RGB(shift(GetRValue(rgb)), shift(GetGValue(rgb)), shift(GetBValue(rgb)));
}

TColor KeyColorFor(TColor textColor, const SystemColorLookup& systemColor) {
    return ShiftColor(textColor, -50, systemColor);
}

} // namespace lumivane
