#pragma once

#include "common/ShapeRect.h"

#include <cstdint>
#include <vector>

namespace lumivane {

// The pixels of a 32-bit image that are not the key colour, as rectangles
// in y-x banded order (rows top to bottom, runs left to right); rows whose
// runs are the same are joined into taller rectangles. Only the low 24 bits
// of each pixel are compared.
std::vector<ShapeRect> OpaqueRuns(const std::uint32_t* pixels, int width, int height,
                                  int pixelsPerLine, std::uint32_t keyRgb);

} // namespace lumivane
