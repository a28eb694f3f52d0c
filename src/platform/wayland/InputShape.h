#pragma once

#include "common/ShapeRect.h"

#include <vector>

namespace lumivane {

// How the input region the compositor holds must change, in surface
// coordinates: made anew from `add` (`whole`), or else `subtract` taken
// away from it first and `add` added after.
struct RegionChange {
    bool whole = false;
    std::vector<ShapeRect> subtract;
    std::vector<ShapeRect> add;

    bool IsEmpty() const { return !whole && subtract.empty(); }
};

// The rectangles that take the pointer, kept so that a change within an
// area costs no more than that area, and handed to the compositor as
// changes of the region it already holds: every rectangle is a request of
// its own, and a text's strokes are hundreds of them, so a new second sends
// only the strokes of the digits that changed. Rectangles go out merged:
// runs of equal left edge and width on touching rows become one.
//
// The rectangles are image pixels (window coordinates times the scale);
// the region is in surface coordinates, each image pixel that shows ink
// taking the pointer on every surface pixel it touches.
class InputShape {
public:
    // How image pixels map to the surface: divided by `scale`, less the
    // place of the surface's corner in the window. A new mapping sends the
    // region whole.
    void Place(double scale, int originX, int originY);
    void Set(const std::vector<ShapeRect>& rects);
    // Replaces the part of the shape inside `area` by `rects`, which lie in it.
    void Update(const ShapeRect& area, const std::vector<ShapeRect>& rects);
    // The compositor holds no region of ours (a new surface).
    void SendWhole() { FWhole = true; }

    // What to send since the last call.
    RegionChange TakeChange();
    // The whole region, merged.
    std::vector<ShapeRect> Merged() const;

private:
    // An image rectangle on the surface, rounded outward.
    ShapeRect OnSurface(const ShapeRect& rect) const;
    // The region inside `area` (surface coordinates), merged.
    std::vector<ShapeRect> MergedIn(const ShapeRect& area) const;

    std::vector<ShapeRect> FRects; // any order, may overlap
    double FScale = 1.0;
    int FOriginX = 0;
    int FOriginY = 0;
    bool FWhole = true;
    std::vector<ShapeRect> FChangedAreas; // image pixels, since the last change taken
};

} // namespace lumivane
