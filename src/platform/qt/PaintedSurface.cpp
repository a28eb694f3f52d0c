#include "platform/qt/PaintedSurface.h"

#include "platform/ScaledArea.h"

#include <QPainter>
#include <QWidget>
#include <QWindow>

namespace lumivane {

namespace {

// The shape comes in the screen's pixels, the mask goes in Qt's scaled
// coordinates: each rectangle becomes the one that covers it there.
QRegion ToRegion(const std::vector<ShapeRect>& rects, double scale) {
    // The rectangles may overlap, which QRegion::setRects does not allow.
    QRegion region;
    for (const ShapeRect& r : rects)
        region += WindowArea(QRect(r.x, r.y, r.width, r.height), scale);
    return region;
}

} // namespace

PaintedSurface::PaintedSurface(QWidget& window, bool translucent)
    : FWindow(window), FTranslucent(translucent) {
    if (FTranslucent)
        FWindow.setAttribute(Qt::WA_TranslucentBackground);
}

double PaintedSurface::Scale() const {
    return FWindow.devicePixelRatioF();
}

void PaintedSurface::Draw(const SurfaceImage&, const QRect&, const std::vector<QRect>& changed,
                          const ShapeChange& shape) {
    // The shape goes to the native window, not to the widget: a widget's
    // mask would also clip Qt's painting to the new shape, so that a glyph
    // drawn before and now gone would stay in the window's pixels beside
    // the new text.
    const double scale = Scale();
    if (shape.replaced || !shape.patches.empty()) {
        FWindow.winId();
        QWindow& native = *FWindow.windowHandle();
        QRegion mask = shape.replaced ? ToRegion(shape.shape, scale) : native.mask();
        for (const ShapePatch& patch : shape.patches)
            mask =
                mask.subtracted(ToRegion({patch.area}, scale)).united(ToRegion(patch.rects, scale));
        native.setMask(mask);
    }
    UpdateWindow(FWindow, changed);
}

void PaintedSurface::Repaint(const SurfaceImage& image, const QRegion& region) {
    PaintImage(FWindow, image, region);
}

bool PaintedSurface::StartSystemMove(const QPoint&, Qt::MouseButton) {
    // Qt names the press to the window system itself.
    return StartSystemMoveOf(FWindow);
}

void UpdateWindow(QWidget& window, const std::vector<QRect>& changed) {
    const double scale = window.devicePixelRatioF();
    for (const QRect& area : changed)
        window.update(WindowArea(area, scale));
}

void PaintImage(QWidget& window, const SurfaceImage& image, const QRegion& region) {
    const double scale = window.devicePixelRatioF();
    if ((ImageArea(region.boundingRect(), scale) & image.Visible()).isEmpty())
        return;
    QPainter painter(&window);
    // The image's own pixels, transparent ones too, not blended with what
    // the window showed before; the key colour where the window has room
    // around its text and the image does not reach.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setClipRegion(region);
    painter.fillRect(region.boundingRect(), QColor::fromRgba(image.Key()));
    // Qt scales the window by the screen's device pixel ratio; the image
    // has the screen's pixels.
    painter.scale(1.0 / scale, 1.0 / scale);
    painter.drawImage(image.Visible().topLeft(), image.Image());
}

bool StartSystemMoveOf(QWidget& window) {
    return window.windowHandle() && window.windowHandle()->startSystemMove();
}

} // namespace lumivane
