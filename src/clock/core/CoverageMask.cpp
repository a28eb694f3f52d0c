#include "clock/core/CoverageMask.h"

#include <algorithm>
#include <cstdlib>

namespace lumivane {

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;

// `from` moved towards `to` by coverage/255, rounded half away from zero.
inline std::uint32_t BlendChannel(std::uint32_t from, std::uint32_t to, int coverage) {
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

std::uint32_t* Row(const PixelTarget& target, int y) {
    return target.pixels +
           static_cast<std::size_t>(y) * static_cast<std::size_t>(target.pixelsPerLine);
}

} // namespace

void FillPixels(const PixelTarget& target, const ShapeRect& area, std::uint32_t argb) {
    const ShapeRect clipped = Intersected(area, target.Rect());
    const std::uint32_t value = argb;
    for (int y = clipped.y; y < clipped.Bottom(); ++y) {
        std::uint32_t* row = Row(target, y);
        std::fill(row + clipped.x, row + clipped.Right(), value);
    }
}

void ComposeMask(const PixelTarget& target, const ShapeRect& clip, const CoverageMask& mask, int x,
                 int y, std::uint32_t rgb) {
    const ShapeRect box = mask.Box(x, y);
    const ShapeRect area = Intersected(Intersected(box, clip), target.Rect());
    const std::uint32_t solid = kOpaque | (rgb & 0xFFFFFF);
    for (int row = area.y; row < area.Bottom(); ++row) {
        const std::uint8_t* coverage =
            mask.coverage.data() + static_cast<std::size_t>(row - box.y) * mask.width;
        std::uint32_t* pixels = Row(target, row);
        for (int column = area.x; column < area.Right(); ++column) {
            const int c = coverage[column - box.x];
            if (c == 255)
                pixels[column] = solid;
            else if (c != 0)
                pixels[column] = Blend(pixels[column], rgb, c);
        }
    }
}

void ComposeMaskOver(const PixelTarget& target, const ShapeRect& clip, const CoverageMask& mask,
                     int x, int y, std::uint32_t rgb) {
    const ShapeRect box = mask.Box(x, y);
    const ShapeRect area = Intersected(Intersected(box, clip), target.Rect());
    const std::uint32_t solid = kOpaque | (rgb & 0xFFFFFF);
    for (int row = area.y; row < area.Bottom(); ++row) {
        const std::uint8_t* coverage =
            mask.coverage.data() + static_cast<std::size_t>(row - box.y) * mask.width;
        std::uint32_t* pixels = Row(target, row);
        for (int column = area.x; column < area.Right(); ++column) {
            const std::uint32_t c = coverage[column - box.x];
            if (c == 255) {
                pixels[column] = solid;
            } else if (c != 0) {
                // source (c, rgb * c) + destination * (255 - c), each /255
                const std::uint32_t rest = 255 - c;
                const std::uint32_t below = pixels[column];
                std::uint32_t out = 0;
                for (int shift : {0, 8, 16, 24}) {
                    const std::uint32_t source =
                        shift == 24 ? 255 : rgb >> shift & 0xFF; // alpha, or a colour
                    const std::uint32_t value =
                        (source * c + (below >> shift & 0xFF) * rest + 127) / 255;
                    out |= value << shift;
                }
                pixels[column] = out;
            }
        }
    }
}

int VisibleCoverage(std::uint32_t rgb, std::uint32_t keyRgb) {
    int largest = 0;
    for (int shift : {0, 8, 16})
        largest = std::max(largest, std::abs(static_cast<int>(rgb >> shift & 0xFF) -
                                             static_cast<int>(keyRgb >> shift & 0xFF)));
    // |difference| * coverage + 127 must reach 255 for a step of one.
    return largest == 0 ? 256 : (128 + largest - 1) / largest;
}

} // namespace lumivane
