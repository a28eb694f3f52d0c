#pragma once

namespace lumivane {

// A rectangle of a window shape, in window pixels.
struct ShapeRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const ShapeRect&, const ShapeRect&) = default;
};

} // namespace lumivane
