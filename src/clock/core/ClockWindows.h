#pragma once

namespace lumivane {

// The clock windows, created, shown and saved in this order; each window's
// letter names its component ("formA"), its settings sections and its page
// in the options dialog.
inline constexpr char kClockWindowLetters[] = "ABCDE";
inline constexpr int kClockWindowCount = static_cast<int>(sizeof(kClockWindowLetters) - 1);

} // namespace lumivane
