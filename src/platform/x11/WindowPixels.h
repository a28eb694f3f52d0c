#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <memory>
#include <vector>

class QWidget;
struct xcb_connection_t;

namespace lumivane {

// Puts pixels of an RGB32 image straight onto an X11 window (PutImage), so
// that a window which keeps its own image needs neither Qt's backing store
// (a second image of the whole window) nor a copy into it. The window must
// paint on screen (Qt::WA_PaintOnScreen), put its pixels in its paint
// events and pass its X11 events to NeedsAllAfter.
//
// Where the server can keep a window's pixels while it is mapped (backing
// store), KeepPixels asks it to. The window then needs no expose events
// after its first paint: the server restores what other windows covered,
// the window puts every change itself, and it puts everything again when
// it is mapped, moved into another parent, resized or becomes viewable.
// That spares the expose event which a growing window shape (a new digit)
// brings back every second, also through a window manager's frame that
// copies the shape.
class WindowPixels {
public:
    // Null when Qt does not run on X11, or when the display does not keep
    // the window's pixels as 32-bit little-endian words as RGB32 images do.
    static std::unique_ptr<WindowPixels> For(QWidget& window);
    ~WindowPixels();
    WindowPixels(const WindowPixels&) = delete;
    WindowPixels& operator=(const WindowPixels&) = delete;

    // Copies `area` (window coordinates) of `image` (RGB32, or premultiplied
    // ARGB32 for a window with an alpha channel), whose top-left pixel lies
    // at `origin` in the window; what lies outside the image is left. The
    // requests leave before the program next waits for events. False when
    // the window's depth takes no such pixels: it must paint through Qt.
    bool Put(const QImage& image, const QPoint& origin, const QRect& area);
    // Fills `area` (window coordinates) with one pixel value (0xAARRGGBB).
    void Fill(const QRect& area, std::uint32_t pixel);

    // Whether the server should keep the window's pixels (false for a
    // window too large to keep).
    void KeepPixels(bool keep);
    // The window has put everything an expose asked for.
    void Exposed();
    // Reads one of the window's X11 events; true when the window must put
    // all of its pixels again.
    bool NeedsAllAfter(const void* event);

private:
    WindowPixels(QWidget& window, xcb_connection_t* connection, bool serverKeepsPixels);
    // Learns the window's depth on first use and makes the graphics context.
    bool Usable();
    std::uint32_t Window();
    void SelectExposeEvents(bool on);

    QWidget& FWindow;
    xcb_connection_t* FConnection;
    std::uint8_t FDepth = 0; // 0 until known, 1 when it takes no RGB32 pixels
    const bool FServerKeepsPixels;
    std::uint32_t FContext = 0;       // graphics context, made at the first Put
    bool FKeep = false;               // the server keeps the pixels
    bool FExposeEvents = true;        // the window selects expose events
    bool FServerExposed = false;      // the server exposed it since they were selected
    std::uint32_t FEventMask = 0;     // Qt's own selection, read when first changed
    QSize FSize;                      // as the server last reported it
    std::vector<std::uint32_t> FRows; // a part of the image narrower than it
};

} // namespace lumivane
