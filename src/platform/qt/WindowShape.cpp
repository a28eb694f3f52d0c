/*
 * Limits a window to a list of rectangles, through the X11 shape extension where there is an X11
 * connection and otherwise through Qt's widget mask.
 */
#include "platform/qt/WindowShape.h"

#include "platform/qt/X11Connection.h"

#include <QRegion>
#include <QWidget>
#include <xcb/shape.h>
#include <xcb/xcb.h>

namespace lumivane {

namespace {

bool SetX11Shape(QWidget& window, const std::vector<ShapeRect>& rects) {
    xcb_connection_t* connection = X11Connection();
    if (!connection)
        return false;
    std::vector<xcb_rectangle_t> xrects;
    xrects.reserve(rects.size());
    for (const ShapeRect& r : rects)
        xrects.push_back({static_cast<int16_t>(r.x), static_cast<int16_t>(r.y),
                          static_cast<uint16_t>(r.width), static_cast<uint16_t>(r.height)});
    // The call below promises the server YX-banded order: rectangles sorted by top, then left
    // edge, those sharing rows being equal in top and height. The server may answer any other
    // order with an error.
    const auto id = static_cast<xcb_window_t>(window.winId());
    // The bounding shape also clips input, so clicks outside the text fall
    // through to the window beneath.
    xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING,
                         XCB_CLIP_ORDERING_YX_BANDED, id, 0, 0,
                         static_cast<uint32_t>(xrects.size()), xrects.data());
    xcb_flush(connection);
    return true;
}

} // namespace

void SetWindowShape(QWidget& window, const std::vector<ShapeRect>& rects) {
    if (SetX11Shape(window, rects))
        return;
    QRegion region;
    std::vector<QRect> qrects;
    qrects.reserve(rects.size());
    for (const ShapeRect& r : rects)
        qrects.emplace_back(r.x, r.y, r.width, r.height);
    // setRects takes the list as it is, so here too it must be sorted and free of overlaps.
    region.setRects(qrects.data(), static_cast<int>(qrects.size()));
    window.setMask(region);
}

} // namespace lumivane
