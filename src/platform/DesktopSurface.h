#pragma once

#include "common/ShapeRect.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <functional>
#include <vector>

class QWidget;

namespace lumivane {

// A clock window's own surface on a desktop that lets the program place it
// above every other window (a Wayland layer surface). The window hands it
// its pixels, its place and the shape of its letters, which alone take the
// pointer; the pointer's presses, moves and releases reach the window as
// ordinary mouse events, in desktop coordinates like any others.
// The image is drawn at Scale() image pixels to a window pixel, and shapes
// are given in such image pixels too (window coordinates times Scale()).
class DesktopSurface {
public:
    virtual ~DesktopSurface() = default;

    // Where the window's top-left corner lies on the desktop.
    virtual void Place(const QPoint& windowPosition) = 0;
    // The input shape: only these rectangles take the pointer.
    virtual void SetShape(const std::vector<ShapeRect>& rects) = 0;
    // Replaces the part of the shape inside `area` by `rects`.
    virtual void UpdateShape(const ShapeRect& area, const std::vector<ShapeRect>& rects) = 0;
    // Shows `image` (premultiplied ARGB32), drawn at Scale() for `area`,
    // the part of the window (window pixels) it covers; only `changed`
    // (image pixels, relative to the image) differs from what was shown
    // before for the same area and image size. An empty image shows nothing.
    virtual void Show(const QImage& image, const QRect& area, const QRegion& changed) = 0;
    virtual void Hide() = 0;
    // How many image pixels make one window pixel on the output the surface
    // stands on (1.5 on an output scaled by 150%), so that text is drawn
    // crisp at its size.
    virtual double Scale() const = 0;
    // Called when Scale() changed: the window draws everything anew.
    virtual void OnScaleChanged(std::function<void()> changed) = 0;

    // Whether OpenPopup can show a popup beside the surface now.
    virtual bool HoldsPopups() const = 0;
    // Shows `popup`, a popup widget of Qt's (a menu) that Qt has opened but
    // keeps off screen (Qt::WA_DontShowOnScreen), with its corner at
    // `globalPosition` beside the surface and above everything. It gets the
    // pointer and the keys as Qt events and hides on a press elsewhere; once
    // it hides, it is gone from the desktop.
    virtual void OpenPopup(QWidget& popup, const QPoint& globalPosition) = 0;
};

} // namespace lumivane
