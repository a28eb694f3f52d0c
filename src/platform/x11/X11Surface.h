#pragma once

#include "platform/DesktopSurface.h"

#include <memory>

class QWidget;

namespace lumivane {

class WindowPixels;

// A clock window as an X11 window: shaped through the Shape extension, kept
// above others and off the taskbar by the window manager, and moved by it
// (under KWin a dock, which the program moves itself).
// The window's pixels go straight onto it (WindowPixels) where the display
// keeps them as the image does, and through Qt's painting otherwise.
class X11Surface final : public DesktopSurface {
public:
    // `translucent`: a compositing manager runs, so the window can have an
    // alpha channel.
    X11Surface(QWidget& window, bool translucent);
    ~X11Surface() override;
    X11Surface(const X11Surface&) = delete;
    X11Surface& operator=(const X11Surface&) = delete;

    bool Translucent() const override { return FTranslucent; }
    // Qt scales the window by the screen's device pixel ratio (Xft.dpi,
    // QT_SCALE_FACTOR): the text is drawn at the screen's pixels.
    double Scale() const override;
    void Draw(const SurfaceImage& image, const QRect& area, const std::vector<QRect>& changed,
              const ShapeChange& shape) override;
    void Repaint(const SurfaceImage& image, const QRegion& region) override;
    bool LostPixels(const QByteArray& eventType, void* message) override;
    bool QtPaints() const override { return !FPixels; }

    void PrepareShow() override;
    void Shown(const SurfaceImage& image, const QRect& area) override;
    void Resized() override;
    void Raise() override;
    bool SystemMoveAwaitsDrag() const override;
    bool StartSystemMove(const QPoint& pressInWindow, Qt::MouseButton button) override;
    bool ButtonHeld() const override;
    std::optional<QPoint> PlaceNow() const override;

private:
    void Put(const SurfaceImage& image, const QRect& area);
    // Where `area` reaches beyond the image, the window shows the key.
    void FillAround(const SurfaceImage& image, const QRect& area);
    // Whether the X server keeps the window's pixels for it (only for a
    // window no larger than the screens, as that costs the server memory).
    void KeepPixelsOnServer();

    QWidget& FWindow;
    const bool FTranslucent;
    // Puts the image on the window; null where Qt paints it instead.
    std::unique_ptr<WindowPixels> FPixels;
    // Shown as a dock, which the window manager does not move.
    bool FDock = false;
    // Whether the window manager carries out moves of this window
    // (_NET_WM_MOVERESIZE, and not a dock).
    bool FWindowManagerMoves = false;
};

} // namespace lumivane
