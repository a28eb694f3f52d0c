#include "platform/x11/WindowPixels.h"

#include "platform/x11/X11Connection.h"
#include "platform/x11/XcbOwned.h"

#include <QWidget>
#include <algorithm>
#include <xcb/xcb.h>

namespace lumivane {

namespace {

// A part narrower than the image is copied into a buffer of its own before
// it is sent, a band of rows at a time. The buffer stays with the window, so
// its bands are kept small: a window as wide as the screen would otherwise
// keep a copy of most of itself between seconds.
constexpr std::size_t kCopyBandBytes = 64 * 1024;

// Whether pixels of this depth travel as 32-bit words in the byte order of
// this machine, which is how an RGB32 image keeps them.
bool KeepsRgb32(xcb_connection_t* connection, std::uint8_t depth) {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const std::uint32_t probe = 1;
    const bool littleEndian = *reinterpret_cast<const std::uint8_t*>(&probe) == 1;
    if ((setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST) != littleEndian)
        return false;
    if (depth != 24 && depth != 32)
        return false;
    for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it))
        if (it.data->depth == depth)
            return it.data->bits_per_pixel == 32 && it.data->scanline_pad == 32;
    return false;
}

} // namespace

std::unique_ptr<WindowPixels> WindowPixels::For(QWidget& window) {
    xcb_connection_t* connection = X11Connection();
    if (!connection)
        return nullptr;
    // The window's own depth is known once it exists (24, or 32 with an
    // alpha channel); the screen's tells whether the server can take ours.
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen || !KeepsRgb32(connection, screen->root_depth))
        return nullptr;
    return std::unique_ptr<WindowPixels>(new WindowPixels(
        window, connection, screen->backing_stores != XCB_BACKING_STORE_NOT_USEFUL));
}

WindowPixels::WindowPixels(QWidget& window, xcb_connection_t* connection, bool serverKeepsPixels)
    : FWindow(window), FConnection(connection), FServerKeepsPixels(serverKeepsPixels) {}

WindowPixels::~WindowPixels() {
    if (FContext && X11Connection() == FConnection)
        xcb_free_gc(FConnection, FContext);
}

std::uint32_t WindowPixels::Window() {
    return static_cast<xcb_window_t>(FWindow.winId());
}

bool WindowPixels::Usable() {
    if (FDepth == 0) {
        const XcbOwned<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(FConnection, xcb_get_geometry(FConnection, Window()), nullptr));
        FDepth = geometry && KeepsRgb32(FConnection, geometry->depth) ? geometry->depth : 1;
        if (FDepth != 1) {
            FContext = xcb_generate_id(FConnection);
            xcb_create_gc(FConnection, FContext, Window(), 0, nullptr);
        }
    }
    return FDepth != 1;
}

bool WindowPixels::Put(const QImage& image, const QPoint& origin, const QRect& area) {
    if (!Usable())
        return false;
    const QRect part = area & QRect(origin, image.size());
    // Both keep 0xAARRGGBB words; a window without alpha ignores the top byte.
    if (part.isEmpty() || (image.format() != QImage::Format_RGB32 &&
                           image.format() != QImage::Format_ARGB32_Premultiplied))
        return true;
    const xcb_window_t window = Window();
    const int width = part.width();
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    // A request may not exceed the server's limit: send bands of rows.
    const std::size_t limit =
        static_cast<std::size_t>(xcb_get_maximum_request_length(FConnection)) * 4;
    const bool wholeRows =
        width == image.width() && image.bytesPerLine() == static_cast<qsizetype>(rowBytes);
    const std::size_t bandBytes = wholeRows ? limit - 64 : std::min(limit - 64, kCopyBandBytes);
    const int bandRows = std::max(1, static_cast<int>(bandBytes / rowBytes));
    const int imageX = part.left() - origin.x();
    for (int top = part.top(); top <= part.bottom(); top += bandRows) {
        const int rows = std::min(bandRows, part.bottom() + 1 - top);
        const int imageY = top - origin.y();
        const std::uint8_t* data =
            image.constScanLine(imageY) + static_cast<std::size_t>(imageX) * 4;
        if (!wholeRows) {
            FRows.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(rows));
            for (int row = 0; row < rows; ++row)
                std::copy_n(
                    reinterpret_cast<const std::uint32_t*>(image.constScanLine(imageY + row)) +
                        imageX,
                    width,
                    FRows.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width));
            data = reinterpret_cast<const std::uint8_t*>(FRows.data());
        }
        xcb_put_image(FConnection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, FContext,
                      static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(rows),
                      static_cast<std::int16_t>(part.left()), static_cast<std::int16_t>(top), 0,
                      FDepth, static_cast<std::uint32_t>(rowBytes * static_cast<std::size_t>(rows)),
                      data);
    }
    FlushBeforeWaiting(FConnection);
    return true;
}

void WindowPixels::KeepPixels(bool keep) {
    keep = keep && FServerKeepsPixels;
    if (keep == FKeep)
        return;
    FKeep = keep;
    const std::uint32_t backing =
        keep ? XCB_BACKING_STORE_WHEN_MAPPED : XCB_BACKING_STORE_NOT_USEFUL;
    xcb_change_window_attributes(FConnection, Window(), XCB_CW_BACKING_STORE, &backing);
    if (!keep)
        SelectExposeEvents(true);
    FlushBeforeWaiting(FConnection);
}

void WindowPixels::Exposed() {
    // Only after the server's own expose: one that Qt makes up when the
    // window is shown may come before the window can be seen at all.
    if (FKeep && FServerExposed)
        SelectExposeEvents(false);
}

bool WindowPixels::NeedsAllAfter(const void* event) {
    const auto* generic = static_cast<const xcb_generic_event_t*>(event);
    switch (generic->response_type & 0x7F) {
    // Mapped, moved into another parent (a window manager's frame) or
    // viewable again (its parent mapped): the kept pixels may be gone, and
    // no expose event says so.
    case XCB_MAP_NOTIFY:
    case XCB_REPARENT_NOTIFY:
    case XCB_VISIBILITY_NOTIFY:
        return true;
    case XCB_EXPOSE:
        FServerExposed = true;
        return false;
    case XCB_UNMAP_NOTIFY:
        // An unmapped window's pixels are not kept; the next map exposes it.
        if (FKeep)
            SelectExposeEvents(true);
        return false;
    case XCB_CONFIGURE_NOTIFY: {
        const auto* configure = static_cast<const xcb_configure_notify_event_t*>(event);
        const QSize size(configure->width, configure->height);
        if (configure->window != Window() || size == FSize)
            return false;
        FSize = size;
        return true;
    }
    default:
        return false;
    }
}

void WindowPixels::SelectExposeEvents(bool on) {
    if (on == FExposeEvents)
        return;
    if (FEventMask == 0) {
        const xcb_window_t window = Window();
        const XcbOwned<xcb_get_window_attributes_reply_t> reply(xcb_get_window_attributes_reply(
            FConnection, xcb_get_window_attributes(FConnection, window), nullptr));
        if (!reply)
            return;
        FEventMask = reply->your_event_mask;
    }
    FExposeEvents = on;
    FServerExposed = false;
    // Without expose events, visibility events tell when the window becomes
    // viewable again.
    const std::uint32_t mask =
        on ? FEventMask | XCB_EVENT_MASK_EXPOSURE
           : (FEventMask & ~XCB_EVENT_MASK_EXPOSURE) | XCB_EVENT_MASK_VISIBILITY_CHANGE;
    xcb_change_window_attributes(FConnection, Window(), XCB_CW_EVENT_MASK, &mask);
    FlushBeforeWaiting(FConnection);
}

} // namespace lumivane
