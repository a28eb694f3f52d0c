#pragma once

#include <QRect>
#include <cmath>

namespace lumivane {

// The area of whole pixels that covers `area` scaled by `scale`.
inline QRect CoveringArea(const QRect& area, double scale) {
    if (scale == 1.0)
        return area;
    const int left = static_cast<int>(std::floor(area.left() * scale));
    const int top = static_cast<int>(std::floor(area.top() * scale));
    const int right = static_cast<int>(std::ceil((area.right() + 1) * scale));
    const int bottom = static_cast<int>(std::ceil((area.bottom() + 1) * scale));
    return QRect(left, top, right - left, bottom - top);
}

// The image's pixels that cover an area of the window, at `scale` image
// pixels to a window pixel.
inline QRect ImageArea(const QRect& windowArea, double scale) {
    return CoveringArea(windowArea, scale);
}

// The window's area that covers an area of the image's pixels.
inline QRect WindowArea(const QRect& imageArea, double scale) {
    return CoveringArea(imageArea, 1.0 / scale);
}

} // namespace lumivane
