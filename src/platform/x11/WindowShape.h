#pragma once

#include "common/ShapeRect.h"

#include <vector>

class QWidget;

namespace lumivane {

// Gives a top-level widget the shape of the given rectangles, in any order
// and overlapping or not: only they show and take the mouse, everything else
// belongs to the windows beneath. The rectangles are in the screen's
// pixels: the window's coordinates times its device pixel ratio.
// On X11 the shape goes straight to the X Shape extension, which needs no
// compositor; elsewhere it is the native window's mask, which leaves Qt's
// painting of the widget unclipped.
void SetWindowShape(QWidget& window, const std::vector<ShapeRect>& rects);
// Replaces the part of the shape inside `area` by the given rectangles,
// which lie inside it; the rest of the shape stays.
void UpdateWindowShape(QWidget& window, const ShapeRect& area, const std::vector<ShapeRect>& rects);
// Adds the rectangles to the shape. X11 only (nothing elsewhere): it serves
// windows that put their pixels to the X server themselves.
void AddToWindowShape(QWidget& window, const std::vector<ShapeRect>& rects);

} // namespace lumivane
