#pragma once

#include "common/Color.h"

#include <string>

namespace lumivane {

// The colour's name ("clRed", "clBtnFace", ...) when it has one, else "$"
// and the value as eight upper-case hexadecimal digits ("$00030201").
std::string ColorToString(TColor color);

// A colour name (any case), a decimal number or "$" and hexadecimal digits.
// Returns false and leaves `color` alone for anything else.
bool TryStringToColor(const std::string& text, TColor& color);

} // namespace lumivane
