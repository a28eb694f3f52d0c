#pragma once

#include <cstdint>

namespace lumivane {

// A 32-bit colour: for an RGB colour red is the low byte, then green, then
// blue, top byte 0. $FF0000nn is the system colour with index nn;
// $1FFFFFFF and $20000000 are the special values clNone and clDefault.
using TColor = std::uint32_t;

constexpr TColor clBlack = 0x00000000;
constexpr TColor clWhite = 0x00FFFFFF;
constexpr TColor clRed = 0x000000FF;
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

constexpr TColor RGB(int red, int green, int blue) {
    return static_cast<TColor>(red) | static_cast<TColor>(green) << 8 |
           static_cast<TColor>(blue) << 16;
}
constexpr int GetRValue(TColor c) {
    return static_cast<int>(c & 0xFF);
}
constexpr int GetGValue(TColor c) {
    return static_cast<int>(c >> 8 & 0xFF);
}
constexpr int GetBValue(TColor c) {
    return static_cast<int>(c >> 16 & 0xFF);
}
constexpr bool IsSystemColor(TColor c) {
    return static_cast<std::int32_t>(c) < 0;
}

} // namespace lumivane
