#pragma once

#include "common/Color.h"

#include <functional>

namespace lumivane {

// Gives the current RGB value of a system colour index (the low byte of a
// $FF0000nn colour).
using SystemColorLookup = std::function<TColor(int index)>;

// The colour shifted by `amount` per channel, each channel clamped to
// 0..255. Pure black is shifted the other way, so that the result always
// differs from the colour (the window's key colour relies on this).
TColor ShiftColor(TColor color, int amount, const SystemColorLookup& systemColor);

// The transparent key colour of a window whose text has this colour.
TColor KeyColorFor(TColor textColor, const SystemColorLookup& systemColor);

// The key colour a window has before its text colour sets one.
constexpr TColor kInitialKeyColor = 0x008B8B8B;

} // namespace lumivane
