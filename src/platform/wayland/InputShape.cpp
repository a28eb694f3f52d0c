#include "platform/wayland/InputShape.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

namespace lumivane {

namespace {

// Runs of equal left edge and width on touching or overlapping rows become
// one rectangle.
std::vector<ShapeRect> MergeColumns(std::vector<ShapeRect> rects) {
    std::erase_if(rects, [](const ShapeRect& r) { return r.IsEmpty(); });
    std::sort(rects.begin(), rects.end(), [](const ShapeRect& a, const ShapeRect& b) {
        return std::tie(a.x, a.width, a.y) < std::tie(b.x, b.width, b.y);
    });
    std::vector<ShapeRect> merged;
    for (const ShapeRect& r : rects) {
        if (!merged.empty()) {
            ShapeRect& last = merged.back();
            if (last.x == r.x && last.width == r.width && r.y <= last.Bottom()) {
                last.height = std::max(last.Bottom(), r.Bottom()) - last.y;
                continue;
            }
        }
        merged.push_back(r);
    }
    return merged;
}

} // namespace

void InputShape::Place(double scale, int originX, int originY) {
    if (scale == FScale && originX == FOriginX && originY == FOriginY)
        return;
    FScale = scale;
    FOriginX = originX;
    FOriginY = originY;
    FWhole = true;
}

void InputShape::Set(const std::vector<ShapeRect>& rects) {
    FRects = rects;
    FWhole = true;
}

void InputShape::Update(const ShapeRect& area, const std::vector<ShapeRect>& rects) {
    std::vector<ShapeRect> kept;
    kept.reserve(FRects.size() + rects.size());
    for (const ShapeRect& r : FRects) {
        if (Intersected(r, area).IsEmpty()) {
            kept.push_back(r);
            continue;
        }
        // What lies outside the area: the bands above and below it, and the
        // parts left and right of it at its height.
        const int top = std::max(r.y, area.y);
        const int bottom = std::min(r.Bottom(), area.Bottom());
        const ShapeRect parts[] = {
            {r.x, r.y, r.width, top - r.y},
            {r.x, bottom, r.width, r.Bottom() - bottom},
            {r.x, top, std::min(r.Right(), area.x) - r.x, bottom - top},
            {std::max(r.x, area.Right()), top, r.Right() - std::max(r.x, area.Right()),
             bottom - top},
        };
        for (const ShapeRect& part : parts)
            if (!part.IsEmpty())
                kept.push_back(part);
    }
    kept.insert(kept.end(), rects.begin(), rects.end());
    FRects = std::move(kept);
    if (!FWhole && !area.IsEmpty())
        FChangedAreas.push_back(area);
}

ShapeRect InputShape::OnSurface(const ShapeRect& r) const {
    // Outward: a surface pixel that an inked image pixel touches takes the
    // pointer.
    const int left = static_cast<int>(std::floor(r.x / FScale)) - FOriginX;
    const int top = static_cast<int>(std::floor(r.y / FScale)) - FOriginY;
    const int right = static_cast<int>(std::ceil(r.Right() / FScale)) - FOriginX;
    const int bottom = static_cast<int>(std::ceil(r.Bottom() / FScale)) - FOriginY;
    return {left, top, right - left, bottom - top};
}

std::vector<ShapeRect> InputShape::MergedIn(const ShapeRect& area) const {
    std::vector<ShapeRect> inside;
    for (const ShapeRect& r : FRects) {
        const ShapeRect part = Intersected(OnSurface(r), area);
        if (!part.IsEmpty())
            inside.push_back(part);
    }
    return MergeColumns(std::move(inside));
}

std::vector<ShapeRect> InputShape::Merged() const {
    constexpr int kHalf = std::numeric_limits<int>::max() / 2;
    return MergedIn({-kHalf, -kHalf, 2 * kHalf, 2 * kHalf});
}

RegionChange InputShape::TakeChange() {
    RegionChange change;
    if (FWhole) {
        change.whole = true;
        change.add = Merged();
    } else if (!FChangedAreas.empty()) {
        // Outside the changed areas' surface pixels the region stays as it
        // is; inside them it is sent again from what the shape holds now,
        // which at a fractional scale includes the edges of neighbours that
        // share a surface pixel with an area.
        for (const ShapeRect& area : FChangedAreas)
            change.subtract.push_back(OnSurface(area));
        for (const ShapeRect& area : change.subtract) {
            std::vector<ShapeRect> inside = MergedIn(area);
            change.add.insert(change.add.end(), inside.begin(), inside.end());
        }
    }
    FWhole = false;
    FChangedAreas.clear();
    return change;
}

} // namespace lumivane
