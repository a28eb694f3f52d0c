#pragma once

#include "common/ShapeRect.h"

#include <vector>

class QWidget;

namespace lumivane {

// Gives a top-level X11 window the shape of the given rectangles, in any
// order and overlapping or not: only they show and take the mouse,
// everything else belongs to the windows beneath. The rectangles are in the
// screen's pixels: the window's coordinates times its device pixel ratio.
// Through the X Shape extension, which needs no compositor; nothing where
// Qt does not run on X11.
void SetWindowShape(QWidget& window, const std::vector<ShapeRect>& rects);
// Replaces the part of the shape inside `area` by the given rectangles,
// which lie inside it; the rest of the shape stays.
void UpdateWindowShape(QWidget& window, const ShapeRect& area, const std::vector<ShapeRect>& rects);
// Adds the rectangles to the shape.
void AddToWindowShape(QWidget& window, const std::vector<ShapeRect>& rects);

} // namespace lumivane
