#pragma once

#include "common/ShapeRect.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QByteArray;
class QWidget;

namespace lumivane {

// The image a clock window keeps of the part of it that lies on the
// screens, which its surface shows.
class SurfaceImage {
public:
    virtual ~SurfaceImage() = default;

    // Premultiplied ARGB32 for a translucent surface, RGB32 otherwise.
    virtual const QImage& Image() const = 0;
    // Where the image lies: window coordinates times the surface's scale.
    virtual QRect Visible() const = 0;
    // The parts of `area` (as Visible()) that glyphs may cover: everything
    // else in it is the key colour, which a shaped window never shows.
    virtual std::vector<QRect> InkIn(const QRect& area) const = 0;
    // What the window shows outside the image: the key colour, or clear
    // for a translucent surface.
    virtual QRgb Key() const = 0;
};

// How one drawing changed a window's shape: replaced as a whole, patched in
// parts, or neither. Image pixels, as SurfaceImage::Visible().
struct ShapeChange {
    bool replaced = false;
    const std::vector<ShapeRect>& shape;
    const std::vector<ShapePatch>& patches;
};

// How a clock window reaches the screen: it hands its surface its pixels,
// its place and the shape of its letters, which alone show and take the
// pointer; the pointer's presses, moves and releases reach the window as
// ordinary mouse events, in desktop coordinates like any others. One
// implementation per way to the screen (an X11 window that takes the
// window's pixels itself, a Wayland layer surface, a window that Qt
// paints); the program chooses one when it starts, and the window never
// learns which.
//
// The image is drawn at Scale() image pixels to a window pixel, and shapes
// are given in such image pixels too (window coordinates times Scale()).
class DesktopSurface {
public:
    virtual ~DesktopSurface() = default;

    // Whether the window has an alpha channel, so that the text's edges
    // blend with what lies beneath; otherwise a key colour surrounds the
    // text. Fixed for the surface's life.
    virtual bool Translucent() const = 0;
    // How many image pixels make one window pixel on the output the surface
    // stands on (1.5 on an output scaled by 150%), so that text is drawn
    // crisp at its size.
    virtual double Scale() const { return 1.0; }
    // Called when Scale() changed: the window draws everything anew.
    virtual void OnScaleChanged(std::function<void()> /*changed*/) {}
    // Whether the window's place is in Qt's coordinates, which Qt scales
    // on a scaled screen, rather than in the desktop's pixels.
    virtual bool PlacedInQtCoordinates() const { return true; }

    // A drawing of the window: `changed` are the image's rectangles that
    // differ from what was drawn before (as image.Visible()), `area` the
    // part of the window (window pixels) the image covers. Called whether
    // or not the window is shown.
    virtual void Draw(const SurfaceImage& image, const QRect& area,
                      const std::vector<QRect>& changed, const ShapeChange& shape) = 0;
    // The window system lost `region` (window coordinates) of a shown
    // window: a paint event.
    virtual void Repaint(const SurfaceImage& /*image*/, const QRegion& /*region*/) {}
    // Reads one of the window's native events; true when the window must
    // draw all it shows again.
    virtual bool LostPixels(const QByteArray& /*eventType*/, void* /*message*/) { return false; }
    // Whether Qt's paint engine paints the window.
    virtual bool QtPaints() const { return false; }

    // Where the window's top-left corner lies on the desktop; called when
    // it moves and when it is shown.
    virtual void Place(const QPoint& /*windowPosition*/) {}
    // Before each show: window managers forget a window's states when it
    // is unmapped.
    virtual void PrepareShow() {}
    // The window was shown, showing `image` of `area` as a whole.
    virtual void Shown(const SurfaceImage& /*image*/, const QRect& /*area*/) {}
    virtual void Resized() {}
    virtual void Hidden() {}
    // Puts the window at the top of the stack without activating it.
    virtual void Raise() {}
    // Whether the window system is to move the window only for a press
    // that has become a drag: it takes the pointer from the program, and
    // after a mere click it might take it once the button is already up.
    virtual bool SystemMoveAwaitsDrag() const { return false; }
    // Has the window system move the window with the pointer after a press
    // of `button` on it at `pressInWindow` (window coordinates); false when
    // the window must follow the pointer itself.
    virtual bool StartSystemMove(const QPoint& /*pressInWindow*/, Qt::MouseButton /*button*/) {
        return false;
    }
    // Whether a mouse button is held now where the window system moves the
    // window and the window does not see the buttons.
    virtual bool ButtonHeld() const { return false; }
    // Where the window system has the window now, in the desktop's pixels,
    // asked of it rather than taken from its last report; nothing where it
    // cannot be asked.
    virtual std::optional<QPoint> PlaceNow() const { return std::nullopt; }

    // Whether OpenPopup can show a popup beside the surface now.
    virtual bool HoldsPopups() const { return false; }
    // Shows `popup`, a popup widget of Qt's (a menu) that Qt has opened but
    // keeps off screen (Qt::WA_DontShowOnScreen), with its corner at
    // `globalPosition` beside the surface and above everything. It gets the
    // pointer and the keys as Qt events and hides on a press elsewhere; once
    // it hides, it is gone from the desktop.
    virtual void OpenPopup(QWidget& /*popup*/, const QPoint& /*globalPosition*/) {}
};

// Makes the surface of a clock window, while the window is being built.
using DesktopSurfaceFactory = std::function<std::unique_ptr<DesktopSurface>(QWidget& window)>;

} // namespace lumivane
