#pragma once

#include "common/ShapeRect.h"

#include <cstdint>
#include <vector>

namespace lumivane {

// How much of each pixel a glyph covers, 0 (nothing) to 255 (all), placed
// relative to the glyph's origin on the baseline.
struct CoverageMask {
    int left = 0; // of the first column, from the origin
    int top = 0;  // of the first row, from the origin (negative: above the baseline)
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage; // width * height, rows top to bottom

    // The pixels the mask covers with its origin at (x, y).
    ShapeRect Box(int x, int y) const { return {x + left, y + top, width, height}; }
};

// 32-bit pixels 0xAARRGGBB (a Qt RGB32 image's layout) to draw into; the
// rectangles given to the functions below are in these pixels.
struct PixelTarget {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pixelsPerLine = 0;

    ShapeRect Rect() const { return {0, 0, width, height}; }
};

// Sets every pixel of `area` (clipped to the target) to `argb`
// (0xAARRGGBB, premultiplied where the alpha is not 0xFF).
void FillPixels(const PixelTarget& target, const ShapeRect& area, std::uint32_t argb);

// Draws `rgb` through the mask with its origin at (x, y), only inside
// `clip`: each pixel moves towards `rgb` by the mask's coverage, rounded to
// the nearest step, so glyphs drawn over each other blend as they would one
// after another.
void ComposeMask(const PixelTarget& target, const ShapeRect& clip, const CoverageMask& mask, int x,
                 int y, std::uint32_t rgb);

// The same into premultiplied pixels with an alpha channel: `rgb` at the
// mask's coverage goes over what is there (Porter-Duff over), so a pixel
// any glyph touches is no longer fully transparent.
void ComposeMaskOver(const PixelTarget& target, const ShapeRect& clip, const CoverageMask& mask,
                     int x, int y, std::uint32_t rgb);

// The least coverage at which `rgb` drawn over `keyRgb` gives a pixel that
// is no longer the key colour; 256 when no coverage can (equal colours).
// A mask's pixels with at least this coverage are the ones that show.
int VisibleCoverage(std::uint32_t rgb, std::uint32_t keyRgb);

} // namespace lumivane
