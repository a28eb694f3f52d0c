#pragma once

#include "common/ShapeRect.h"

#include <vector>

namespace lumivane {

// The rectangles that take the pointer, kept so that a change within an
// area costs no more than that area, and handed out merged: runs of equal
// left edge and width on touching rows become one rectangle, so that the
// compositor gets few of them for the strokes of a text.
class InputShape {
public:
    void Set(const std::vector<ShapeRect>& rects) { FRects = rects; }
    // Replaces the part of the shape inside `area` by `rects`, which lie in it.
    void Update(const ShapeRect& area, const std::vector<ShapeRect>& rects);
    std::vector<ShapeRect> Merged() const;

private:
    std::vector<ShapeRect> FRects; // any order, may overlap
};

} // namespace lumivane
