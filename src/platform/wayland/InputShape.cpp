#include "platform/wayland/InputShape.h"

#include <algorithm>
#include <tuple>

namespace lumivane {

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
}

std::vector<ShapeRect> InputShape::Merged() const {
    std::vector<ShapeRect> sorted = FRects;
    std::erase_if(sorted, [](const ShapeRect& r) { return r.IsEmpty(); });
    std::sort(sorted.begin(), sorted.end(), [](const ShapeRect& a, const ShapeRect& b) {
        return std::tie(a.x, a.width, a.y) < std::tie(b.x, b.width, b.y);
    });
    std::vector<ShapeRect> merged;
    for (const ShapeRect& r : sorted) {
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

} // namespace lumivane
