/*
 * Turns lists of rectangles into Shape extension requests that set, cut or extend a window's
 * bounding shape. The public functions differ in the operations they hand to ApplyX11Shape, which
 * splits long lists. The requests are only queued there, so each function ends with
 * FlushBeforeWaiting.
 */
#include "platform/x11/WindowShape.h"

#include "platform/x11/X11Connection.h"

#include <QWidget>
#include <algorithm>
#include <xcb/shape.h>
#include <xcb/xcb.h>

namespace lumivane {

namespace {

// The protocol's fields have 16 bits: positions must lie within -32768 to 32767 and sizes within 0
// to 65535 to arrive unchanged.
std::vector<xcb_rectangle_t> ToXcb(const std::vector<ShapeRect>& rects) {
    std::vector<xcb_rectangle_t> xrects;
    xrects.reserve(rects.size());
    for (const ShapeRect& r : rects)
        xrects.push_back({static_cast<int16_t>(r.x), static_cast<int16_t>(r.y),
                          static_cast<uint16_t>(r.width), static_cast<uint16_t>(r.height)});
    return xrects;
}

void ApplyX11Shape(xcb_connection_t* connection, QWidget& window, uint8_t operation,
                   const std::vector<ShapeRect>& rects) {
    const std::vector<xcb_rectangle_t> xrects = ToXcb(rects);
    const auto id = static_cast<xcb_window_t>(window.winId());
    // A request may not exceed the server's limit: a long list goes in
    // parts, each further part added to the first.
    const std::size_t limit =
        (static_cast<std::size_t>(xcb_get_maximum_request_length(connection)) * 4 - 64) /
        sizeof(xcb_rectangle_t);
    std::size_t done = 0;
    // Runs at least once, because setting an empty list must still reach the server: it leaves the
    // window with an empty shape.
    do {
        // The maximum length counts 4-byte units and a rectangle takes 8 bytes: 65535 units give
        // (262140 - 64) / 8, so 32759 rectangles a request.
        const std::size_t count = std::min(limit, xrects.size() - done);
        // The bounding shape also clips input, so clicks outside the text
        // fall through to the window beneath. The rectangles may overlap.
        xcb_shape_rectangles(connection,
                             done == 0 ? operation : static_cast<uint8_t>(XCB_SHAPE_SO_UNION),
                             XCB_SHAPE_SK_BOUNDING, XCB_CLIP_ORDERING_UNSORTED, id, 0, 0,
                             static_cast<uint32_t>(count), xrects.data() + done);
        done += count;
    } while (done < xrects.size());
}

} // namespace

void SetWindowShape(QWidget& window, const std::vector<ShapeRect>& rects) {
    if (xcb_connection_t* connection = X11Connection()) {
        ApplyX11Shape(connection, window, XCB_SHAPE_SO_SET, rects);
        FlushBeforeWaiting(connection);
    }
}

void UpdateWindowShape(QWidget& window, const ShapeRect& area,
                       const std::vector<ShapeRect>& rects) {
    if (xcb_connection_t* connection = X11Connection()) {
        // Cut before adding: in the other order the subtraction would take the new rectangles away
        // again.
        ApplyX11Shape(connection, window, XCB_SHAPE_SO_SUBTRACT, {area});
        ApplyX11Shape(connection, window, XCB_SHAPE_SO_UNION, rects);
        FlushBeforeWaiting(connection);
    }
}

void AddToWindowShape(QWidget& window, const std::vector<ShapeRect>& rects) {
    xcb_connection_t* connection = X11Connection();
    if (rects.empty() || !connection)
        return;
    ApplyX11Shape(connection, window, XCB_SHAPE_SO_UNION, rects);
    FlushBeforeWaiting(connection);
}

} // namespace lumivane
