#pragma once

#include "platform/DesktopSurface.h"

class QWidget;

namespace lumivane {

// A clock window that Qt paints and the window system shapes through the
// native window's mask (on Wayland its input region): for displays the
// program has no way of its own to, such as Wayland compositors without
// layer surfaces.
class PaintedSurface final : public DesktopSurface {
public:
    // `translucent`: the window system composites, so the window can have
    // an alpha channel; asked for before the native window exists.
    PaintedSurface(QWidget& window, bool translucent);

    bool Translucent() const override { return FTranslucent; }
    // Qt scales the window by the screen's device pixel ratio (Xft.dpi,
    // QT_SCALE_FACTOR): the text is drawn at the screen's pixels.
    double Scale() const override;
    void Draw(const SurfaceImage& image, const QRect& area, const std::vector<QRect>& changed,
              const ShapeChange& shape) override;
    void Repaint(const SurfaceImage& image, const QRegion& region) override;
    bool QtPaints() const override { return true; }
    bool StartSystemMove(const QPoint& pressInWindow, Qt::MouseButton button) override;

private:
    QWidget& FWindow;
    const bool FTranslucent;
};

// Has Qt paint the changed parts of a window (image pixels) anew.
void UpdateWindow(QWidget& window, const std::vector<QRect>& changed);
// Paints `region` (window coordinates) of `image` on `window` from within
// its paint event: the image's own pixels, transparent ones too.
void PaintImage(QWidget& window, const SurfaceImage& image, const QRegion& region);

// Asks the window system to move `window` with the pointer.
bool StartSystemMoveOf(QWidget& window);

} // namespace lumivane
