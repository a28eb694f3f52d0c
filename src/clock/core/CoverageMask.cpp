/*
 * Paints flat rectangles and glyph masks into 32-bit pixels. Both mask functions share one clipped
 * loop and differ only in how they mix a partly covered pixel: one yields opaque pixels, the other
 * keeps premultiplied alpha. The last function inverts the opaque mixing to find the coverage from
 * which a glyph shows, so the two must keep the same rounding.
 */
#include "clock/core/CoverageMask.h"

#include <algorithm>
#include <cstdlib>

namespace lumivane {

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;

// `from` moved towards `to` by coverage/255, rounded half away from zero.
inline std::uint32_t BlendChannel(std::uint32_t from, std::uint32_t to, int coverage) {
    // Integer division cuts towards zero, so the 127 takes the sign of the difference. From 200 to
    // 100 at coverage 128: (-12800 - 127) / 255 = -50, giving 150.
    const int difference = static_cast<int>(to) - static_cast<int>(from);
    const int step = (difference * coverage + (difference >= 0 ? 127 : -127)) / 255;
    return static_cast<std::uint32_t>(static_cast<int>(from) + step);
}

inline std::uint32_t Blend(std::uint32_t pixel, std::uint32_t rgb, int coverage) {
    const std::uint32_t red = BlendChannel(pixel >> 16 & 0xFF, rgb >> 16 & 0xFF, coverage);
    const std::uint32_t green = BlendChannel(pixel >> 8 & 0xFF, rgb >> 8 & 0xFF, coverage);
    const std::uint32_t blue = BlendChannel(pixel & 0xFF, rgb & 0xFF, coverage);
    return kOpaque | red << 16 | green << 8 | blue;
}

// Premultiplied: source (coverage, rgb * coverage) plus the pixel times
// (255 - coverage), each over 255.
inline std::uint32_t Over(std::uint32_t pixel, std::uint32_t rgb, int coverage) {
    const auto c = static_cast<std::uint32_t>(coverage);
    std::uint32_t out = 0;
    // Each sum is at most 255 * 255 + 127, which divides to 255, so no byte spills into the next.
    // Over a clear pixel, a colour of 200 at coverage 128 becomes 100 with alpha 128.
    for (int shift : {0, 8, 16, 24}) {
        const std::uint32_t source = shift == 24 ? 255 : rgb >> shift & 0xFF; // alpha, or a colour
        out |= (source * c + (pixel >> shift & 0xFF) * (255 - c) + 127) / 255 << shift;
    }
    return out;
}

// Lines lie pixelsPerLine apart, not width; y must not be negative, as it is cast to an unsigned
// type.
std::uint32_t* Row(const PixelTarget& target, int y) {
    return target.pixels +
           static_cast<std::size_t>(y) * static_cast<std::size_t>(target.pixelsPerLine);
}

// Full coverage sets the text colour; partial coverage blends.
template <typename BlendPixel>
void ComposeWith(const PixelTarget& target, const ShapeRect& clip, const CoverageMask& mask, int x,
                 int y, std::uint32_t rgb, BlendPixel blend) {
    const ShapeRect box = mask.Box(x, y);
    // Cutting to the box keeps the mask index in range; cutting to the target keeps the writes
    // inside its pixels.
    const ShapeRect area = Intersected(Intersected(box, clip), target.Rect());
    const std::uint32_t solid = kOpaque | (rgb & 0xFFFFFF);
    for (int row = area.y; row < area.Bottom(); ++row) {
        const std::uint8_t* coverage =
            mask.coverage.data() + static_cast<std::size_t>(row - box.y) * mask.width;
        std::uint32_t* pixels = Row(target, row);
        for (int column = area.x; column < area.Right(); ++column) {
            const int c = coverage[column - box.x];
            // Both blends give this same value at 255, so the shortcut only saves work.
            if (c == 255)
                pixels[column] = solid;
            else if (c != 0)
                pixels[column] = blend(pixels[column], c);
        }
    }
}

} // namespace

void FillPixels(const PixelTarget& target, const ShapeRect& area, std::uint32_t argb) {
    const ShapeRect clipped = Intersected(area, target.Rect());
    for (int y = clipped.y; y < clipped.Bottom(); ++y) {
        std::uint32_t* row = Row(target, y);
        std::fill(row + clipped.x, row + clipped.Right(), argb);
    }
}

void ComposeMask(const PixelTarget& target, const ShapeRect& clip, const CoverageMask& mask, int x,
                 int y, std::uint32_t rgb) {
    ComposeWith(target, clip, mask, x, y, rgb,
                [rgb](std::uint32_t pixel, int coverage) { return Blend(pixel, rgb, coverage); });
}

void ComposeMaskOver(const PixelTarget& target, const ShapeRect& clip, const CoverageMask& mask,
                     int x, int y, std::uint32_t rgb) {
    ComposeWith(target, clip, mask, x, y, rgb,
                [rgb](std::uint32_t pixel, int coverage) { return Over(pixel, rgb, coverage); });
}

int VisibleCoverage(std::uint32_t rgb, std::uint32_t keyRgb) {
    // The channel that differs most is the first to move, so it alone decides. A difference of 3
    // needs coverage 43: 3 * 43 + 127 = 256 reaches 255, while 3 * 42 + 127 = 253 does not.
    int largest = 0;
    for (int shift : {0, 8, 16})
        largest = std::max(largest, std::abs(static_cast<int>(rgb >> shift & 0xFF) -
                                             static_cast<int>(keyRgb >> shift & 0xFF)));
    // |difference| * coverage + 127 must reach 255 for a step of one.
    return largest == 0 ? 256 : (128 + largest - 1) / largest;
}

} // namespace lumivane
