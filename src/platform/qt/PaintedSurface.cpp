#include "platform/qt/PaintedSurface.h"

#include <QPainter>
#include <QWidget>
#include <QWindow>

namespace lumivane {

namespace {

QRegion ToRegion(const std::vector<ShapeRect>& rects) {
    // The rectangles may overlap, which QRegion::setRects does not allow.
    QRegion region;
    for (const ShapeRect& r : rects)
        region += QRect(r.x, r.y, r.width, r.height);
    return region;
}

} // namespace

PaintedSurface::PaintedSurface(QWidget& window, bool translucent)
    : FWindow(window), FTranslucent(translucent) {
    if (FTranslucent)
        FWindow.setAttribute(Qt::WA_TranslucentBackground);
}

void PaintedSurface::Draw(const SurfaceImage&, const QRect&, const std::vector<QRect>& changed,
                          const ShapeChange& shape) {
    // The shape goes to the native window, not to the widget: a widget's
    // mask would also clip Qt's painting to the new shape, so that a glyph
    // drawn before and now gone would stay in the window's pixels beside
    // the new text.
    if (shape.replaced || !shape.patches.empty()) {
        FWindow.winId();
        QWindow& native = *FWindow.windowHandle();
        QRegion mask = shape.replaced ? ToRegion(shape.shape) : native.mask();
        for (const ShapePatch& patch : shape.patches)
            mask = mask.subtracted(ToRegion({patch.area})).united(ToRegion(patch.rects));
        native.setMask(mask);
    }
    for (const QRect& area : changed)
        FWindow.update(area);
}

void PaintedSurface::Repaint(const SurfaceImage& image, const QRegion& region) {
    PaintImage(FWindow, image, region);
}

bool PaintedSurface::StartSystemMove() {
    return StartSystemMoveOf(FWindow);
}

void PaintImage(QWidget& window, const SurfaceImage& image, const QRegion& region) {
    const QRect area = region.boundingRect() & image.Visible();
    if (area.isEmpty())
        return;
    QPainter painter(&window);
    // The image's own pixels, transparent ones too, not blended with what
    // the window showed before.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(area, image.Image(), area.translated(-image.Visible().topLeft()));
}

bool StartSystemMoveOf(QWidget& window) {
    return window.windowHandle() && window.windowHandle()->startSystemMove();
}

} // namespace lumivane
