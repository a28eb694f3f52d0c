#pragma once

#include <algorithm>
#include <vector>

namespace lumivane {

// A rectangle of a window shape, in window pixels.
struct ShapeRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    int Right() const { return x + width; } // one past the last column
    int Bottom() const { return y + height; }
    ShapeRect Translated(int dx, int dy) const { return {x + dx, y + dy, width, height}; }

    friend bool operator==(const ShapeRect&, const ShapeRect&) = default;
};

// Replaces the window shape inside `area` by `rects`.
struct ShapePatch {
    ShapeRect area;
    std::vector<ShapeRect> rects;

    friend bool operator==(const ShapePatch&, const ShapePatch&) = default;
};

// The common part of two rectangles; empty (zero size) when they do not meet.
inline ShapeRect Intersected(const ShapeRect& a, const ShapeRect& b) {
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    const int right = std::min(a.Right(), b.Right());
    const int bottom = std::min(a.Bottom(), b.Bottom());
    if (right <= left || bottom <= top)
        return {};
    return {left, top, right - left, bottom - top};
}

// The smallest rectangle holding both; an empty one adds nothing.
inline ShapeRect United(const ShapeRect& a, const ShapeRect& b) {
    if (a.IsEmpty())
        return b;
    if (b.IsEmpty())
        return a;
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    return {left, top, std::max(a.Right(), b.Right()) - left,
            std::max(a.Bottom(), b.Bottom()) - top};
}

} // namespace lumivane
