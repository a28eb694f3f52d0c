#pragma once

#include "common/ShapeRect.h"

#include <cstdint>
#include <vector>

namespace lumivane {

// Compares the colour of a pixel and ignores its alpha byte: a key colour.
constexpr std::uint32_t kColorBits = 0x00FFFFFF;
// Compares only the alpha byte: with the key 0, fully transparent pixels
// are the holes of an image with an alpha channel.
constexpr std::uint32_t kAlphaBits = 0xFF000000;

// The pixels of a 32-bit image that are not the key, as rectangles in y-x
// banded order (rows top to bottom, runs left to right); rows whose runs are
// the same are joined into taller rectangles. Only the bits of `compared`
// count, in the pixels and in the key.
std::vector<ShapeRect> OpaqueRuns(const std::uint32_t* pixels, int width, int height,
                                  int pixelsPerLine, std::uint32_t key,
                                  std::uint32_t compared = kColorBits);

// The same for an 8-bit coverage mask: the pixels whose coverage is at
// least `threshold`.
std::vector<ShapeRect> CoveredRuns(const std::uint8_t* coverage, int width, int height,
                                   int bytesPerLine, int threshold);

} // namespace lumivane
