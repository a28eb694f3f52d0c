#pragma once

#include <QRect>
#include <cmath>

namespace lumivane {

// The image's pixels that cover an area of the window, at `scale` image
// pixels to a window pixel.
inline QRect ImageArea(const QRect& windowArea, double scale) {
    if (scale == 1.0)
        return windowArea;
    const int left = static_cast<int>(std::floor(windowArea.left() * scale));
    const int top = static_cast<int>(std::floor(windowArea.top() * scale));
    const int right = static_cast<int>(std::ceil((windowArea.right() + 1) * scale));
    const int bottom = static_cast<int>(std::ceil((windowArea.bottom() + 1) * scale));
    return QRect(left, top, right - left, bottom - top);
}

// The window's area that covers an area of the image's pixels.
inline QRect WindowArea(const QRect& imageArea, double scale) {
    if (scale == 1.0)
        return imageArea;
    const int left = static_cast<int>(std::floor(imageArea.left() / scale));
    const int top = static_cast<int>(std::floor(imageArea.top() / scale));
    const int right = static_cast<int>(std::ceil((imageArea.right() + 1) / scale));
    const int bottom = static_cast<int>(std::ceil((imageArea.bottom() + 1) / scale));
    return QRect(left, top, right - left, bottom - top);
}

} // namespace lumivane
