#include "platform/x11/X11Surface.h"

#include "platform/ScaledArea.h"
#include "platform/qt/PaintedSurface.h"
#include "platform/x11/PointerButtons.h"
#include "platform/x11/WindowManagerHints.h"
#include "platform/x11/WindowManagerMove.h"
#include "platform/x11/WindowPixels.h"
#include "platform/x11/WindowPlace.h"
#include "platform/x11/WindowShape.h"

#include <QByteArray>
#include <QScreen>
#include <QWidget>

namespace lumivane {

namespace {

// The X button of a Qt button; 0, which window managers take as any
// button, for the others.
std::uint32_t XButton(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::MiddleButton:
        return 2;
    case Qt::RightButton:
        return 3;
    default:
        return 0;
    }
}

} // namespace

X11Surface::X11Surface(QWidget& window, bool translucent)
    : FWindow(window), FTranslucent(translucent) {
    // Asked for before the native window exists, which then gets a visual
    // with an alpha channel.
    if (FTranslucent)
        FWindow.setAttribute(Qt::WA_TranslucentBackground);
    // The window keeps its own image of what lies on the screens and puts
    // that straight on the X11 window instead of through a backing store of
    // the whole window, which for large fonts and long texts would be
    // hundreds of megabytes.
    FPixels = WindowPixels::For(FWindow);
    if (FPixels)
        FWindow.setAttribute(Qt::WA_PaintOnScreen);
}

X11Surface::~X11Surface() = default;

double X11Surface::Scale() const {
    return FWindow.devicePixelRatioF();
}

void X11Surface::Draw(const SurfaceImage& image, const QRect&, const std::vector<QRect>& changed,
                      const ShapeChange& shape) {
    std::vector<QRect> toPut = changed;
    if (FTranslucent && FPixels && FWindow.isVisible()) {
        // The X server draws nothing outside a window's shape, and
        // compositors that draw X11 windows without their shape (XWayland
        // under sway) go on showing what the window held there. So the
        // pixels go while the shape holds both the glyphs that went and
        // those that came, and the shape shrinks to the new glyphs after.
        std::vector<ShapeRect> grown = shape.shape;
        for (const ShapePatch& patch : shape.patches)
            grown.insert(grown.end(), patch.rects.begin(), patch.rects.end());
        AddToWindowShape(FWindow, grown);
        for (const QRect& area : toPut)
            Put(image, area);
        toPut.clear();
    }
    if (shape.replaced)
        SetWindowShape(FWindow, shape.shape);
    for (const ShapePatch& patch : shape.patches)
        UpdateWindowShape(FWindow, patch.area, patch.rects);
    for (const QRect& area : toPut)
        Put(image, area);
}

void X11Surface::Put(const SurfaceImage& image, const QRect& area) {
    if (!FPixels) {
        UpdateWindow(FWindow, {area});
        return;
    }
    if (!FWindow.isVisible())
        return;
    // A drawing of everything: the window's room around the text holds
    // whatever the server gave the window until it is filled once.
    if (area == image.Visible())
        FillAround(image, ImageArea(FWindow.rect(), Scale()));
    // Only pixels in the shape show: key colour around the glyphs is not
    // sent. Clear pixels are: compositors that draw X11 windows without
    // their shape (XWayland under sway) would go on showing a glyph that is
    // gone from the shape.
    const std::vector<QRect> parts = FTranslucent ? std::vector<QRect>{area} : image.InkIn(area);
    for (const QRect& part : parts)
        if (!FPixels->Put(image.Image(), image.Visible().topLeft(), part)) {
            // The window's depth takes no such pixels: Qt paints it.
            FPixels.reset();
            FWindow.setAttribute(Qt::WA_PaintOnScreen, false);
            FWindow.update();
            return;
        }
}

void X11Surface::FillAround(const SurfaceImage& image, const QRect& area) {
    if (!FPixels)
        return;
    for (const QRect& part : QRegion(area).subtracted(image.Visible()))
        FPixels->Fill(part, image.Key());
}

void X11Surface::Repaint(const SurfaceImage& image, const QRegion& region) {
    if (!FPixels) {
        PaintImage(FWindow, image, region);
        return;
    }
    const double scale = Scale();
    for (const QRect& part : region) {
        FillAround(image, ImageArea(part, scale));
        Put(image, ImageArea(part, scale) & image.Visible());
    }
    if (FPixels)
        FPixels->Exposed();
}

bool X11Surface::LostPixels(const QByteArray& eventType, void* message) {
    return FPixels && eventType == "xcb_generic_event_t" && FPixels->NeedsAllAfter(message);
}

void X11Surface::PrepareShow() {
    AddStayOnTopStates(FWindow);
    ShowOnEveryWorkspace(FWindow);
    FDock = KeepThroughShowingDesktop(FWindow);
    // Asked with the other window-manager facts before each show (the
    // window manager may have been replaced), not on every press.
    FWindowManagerMoves = !FDock && WindowManagerMovesWindows();
    DeclineKeyboardFocus(FWindow);
}

void X11Surface::Shown(const SurfaceImage&, const QRect&) {
    KeepPixelsOnServer();
}

void X11Surface::Resized() {
    KeepPixelsOnServer();
}

void X11Surface::Raise() {
    RaiseWithoutActivating(FWindow);
}

bool X11Surface::SystemMoveAwaitsDrag() const {
    return FWindowManagerMoves;
}

bool X11Surface::StartSystemMove(const QPoint& pressInWindow, Qt::MouseButton button) {
    // A window manager does not move a dock; the pointer drags it instead.
    // Nor is the move handed over once the button is up (a press handled
    // late): the window follows the motions before the release itself.
    if (!FWindowManagerMoves || !PointerButtonHeld())
        return false;
    const auto window = static_cast<std::uint32_t>(FWindow.winId());
    const std::optional<QPoint> place = WindowPlaceOnServer(window);
    const QPoint pressInPixels = (QPointF(pressInWindow) * Scale()).toPoint();
    return place && StartWindowManagerMove(window, *place + pressInPixels, XButton(button));
}

bool X11Surface::ButtonHeld() const {
    return PointerButtonHeld();
}

std::optional<QPoint> X11Surface::PlaceNow() const {
    return WindowPlaceOnServer(static_cast<std::uint32_t>(FWindow.winId()));
}

void X11Surface::KeepPixelsOnServer() {
    const QScreen* screen = FWindow.screen();
    if (!FPixels || !screen || !FWindow.testAttribute(Qt::WA_WState_Created))
        return;
    const QSize screens = screen->virtualGeometry().size();
    FPixels->KeepPixels(qint64(FWindow.width()) * FWindow.height() <=
                        qint64(screens.width()) * screens.height());
}

} // namespace lumivane
