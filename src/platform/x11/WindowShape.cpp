#include "platform/x11/WindowShape.h"

#include "platform/x11/X11Connection.h"

#include <QRegion>
#include <QWidget>
#include <xcb/shape.h>
#include <xcb/xcb.h>

namespace lumivane {

namespace {

std::vector<xcb_rectangle_t> ToXcb(const std::vector<ShapeRect>& rects) {
    std::vector<xcb_rectangle_t> xrects;
    xrects.reserve(rects.size());
    for (const ShapeRect& r : rects)
        xrects.push_back({static_cast<int16_t>(r.x), static_cast<int16_t>(r.y),
                          static_cast<uint16_t>(r.width), static_cast<uint16_t>(r.height)});
    return xrects;
}

QRegion ToRegion(const std::vector<ShapeRect>& rects) {
    std::vector<QRect> qrects;
    qrects.reserve(rects.size());
    for (const ShapeRect& r : rects)
        qrects.emplace_back(r.x, r.y, r.width, r.height);
    QRegion region;
    region.setRects(qrects.data(), static_cast<int>(qrects.size()));
    return region;
}

void ApplyX11Shape(xcb_connection_t* connection, QWidget& window, uint8_t operation,
                   const std::vector<ShapeRect>& rects) {
    const std::vector<xcb_rectangle_t> xrects = ToXcb(rects);
    const auto id = static_cast<xcb_window_t>(window.winId());
    // The bounding shape also clips input, so clicks outside the text fall
    // through to the window beneath.
    xcb_shape_rectangles(connection, operation, XCB_SHAPE_SK_BOUNDING, XCB_CLIP_ORDERING_YX_BANDED,
                         id, 0, 0, static_cast<uint32_t>(xrects.size()), xrects.data());
}

} // namespace

void SetWindowShape(QWidget& window, const std::vector<ShapeRect>& rects) {
    if (xcb_connection_t* connection = X11Connection()) {
        ApplyX11Shape(connection, window, XCB_SHAPE_SO_SET, rects);
        xcb_flush(connection);
        return;
    }
    window.setMask(ToRegion(rects));
}

void UpdateWindowShape(QWidget& window, const ShapeRect& area,
                       const std::vector<ShapeRect>& rects) {
    if (xcb_connection_t* connection = X11Connection()) {
        ApplyX11Shape(connection, window, XCB_SHAPE_SO_SUBTRACT, {area});
        ApplyX11Shape(connection, window, XCB_SHAPE_SO_UNION, rects);
        xcb_flush(connection);
        return;
    }
    window.setMask(window.mask().subtracted(ToRegion({area})).united(ToRegion(rects)));
}

} // namespace lumivane
