#pragma once

#include "common/Color.h"

class QColor;

namespace lumivane {

// The current RGB value of a system colour index ($FF0000nn), taken from
// the application palette, which follows the desktop's colour scheme.
TColor SystemColorRgb(int index);
// A colour (RGB or system colour) as a QColor.
QColor ToQColor(TColor color);

} // namespace lumivane
