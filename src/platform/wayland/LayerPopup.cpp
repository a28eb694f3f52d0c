/*
 * Shows a Qt widget as an xdg popup and keeps its picture up to date. The constructor sets up the
 * surface and commits it, the compositor answers through Configure, and that draws the first
 * picture. Later changes, seen by the event filter or following input, go through ScheduleDraw,
 * which gathers them into one Draw. However the widget comes to hide, the event filter leads to
 * TakeDown, which destroys the Wayland objects and emits closed.
 */
#include "platform/wayland/LayerPopup.h"

#include "platform/wayland/LayerShell.h"
#include "platform/wayland/LayerShellProtocol.h"
#include "platform/wayland/WaylandKeyboard.h"
#include "xdg-shell-client-protocol.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <cmath>
#include <wayland-client.h>

namespace lumivane {

namespace {

void SurfaceConfigure(void* data, xdg_surface*, std::uint32_t serial) {
    static_cast<LayerPopup*>(data)->Configure(serial);
}
const xdg_surface_listener kSurfaceListener = {.configure = SurfaceConfigure};

// The size offered here is not used: Draw takes it from the widget, and the acknowledgement
// belongs to the xdg_surface's configure.
void PopupConfigure(void*, xdg_popup*, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void PopupDone(void* data, xdg_popup*) {
    static_cast<LayerPopup*>(data)->Dismiss();
}
void PopupRepositioned(void*, xdg_popup*, std::uint32_t) {}
const xdg_popup_listener kPopupListener = {
    .configure = PopupConfigure, .popup_done = PopupDone, .repositioned = PopupRepositioned};

} // namespace

LayerPopup::LayerPopup(LayerShell& shell, zwlr_layer_surface_v1* parent, QWidget& widget,
                       const QPoint& anchor, double scale, std::uint32_t serial)
    : FShell(shell), FWidget(&widget), FScale(scale) {
    FSurface = std::make_unique<ViewedSurface>(shell, *this);
    FXdgSurface = WaylandProxy<xdg_surface>(
        xdg_wm_base_get_xdg_surface(shell.WmBase(), FSurface->Surface()), &xdg_surface_destroy);
    xdg_surface_add_listener(FXdgSurface.get(), &kSurfaceListener, this);

    // At the point, growing right and down; moved or turned over where
    // the output ends there.
    const WaylandProxy<xdg_positioner> positioner(xdg_wm_base_create_positioner(shell.WmBase()),
                                                  &xdg_positioner_destroy);
    const QSize size = LogicalSize();
    xdg_positioner_set_size(positioner.get(), size.width(), size.height());
    xdg_positioner_set_anchor_rect(positioner.get(), anchor.x(), anchor.y(), 1, 1);
    xdg_positioner_set_anchor(positioner.get(), XDG_POSITIONER_ANCHOR_TOP_LEFT);
    xdg_positioner_set_gravity(positioner.get(), XDG_POSITIONER_GRAVITY_BOTTOM_RIGHT);
    xdg_positioner_set_constraint_adjustment(positioner.get(),
                                             XDG_POSITIONER_CONSTRAINT_ADJUSTMENT_SLIDE_X |
                                                 XDG_POSITIONER_CONSTRAINT_ADJUSTMENT_SLIDE_Y |
                                                 XDG_POSITIONER_CONSTRAINT_ADJUSTMENT_FLIP_X |
                                                 XDG_POSITIONER_CONSTRAINT_ADJUSTMENT_FLIP_Y);
    // The parent is null because it is a layer surface and not an xdg_surface. The layer surface
    // adopts the popup below, which has to happen before the first commit.
    FPopup = WaylandProxy<xdg_popup>(
        xdg_surface_get_popup(FXdgSurface.get(), nullptr, positioner.get()), &xdg_popup_destroy);
    xdg_popup_add_listener(FPopup.get(), &kPopupListener, this);
    zwlr_layer_surface_v1_get_popup(parent, FPopup.get());
    // Presses outside the program's surfaces close it, as menus do.
    xdg_popup_grab(FPopup.get(), shell.Seat(), serial);
    FSurface->Commit();
    shell.Flush();

    widget.installEventFilter(this);
    // A deleted widget takes the popup down as well; FWidget, a QPointer, becomes null by itself.
    connect(&widget, &QObject::destroyed, this, &LayerPopup::TakeDown);
}

// Unlike TakeDown, this emits no closed.
LayerPopup::~LayerPopup() {
    if (FWidget)
        FWidget->removeEventFilter(this);
    DestroyObjects();
    FBuffers.clear();
    FShell.Flush();
}

// xdg-shell demands this order: the popup before its xdg_surface, and that before the surface
// beneath.
void LayerPopup::DestroyObjects() {
    FPopup.reset();
    FXdgSurface.reset();
    FSurface.reset();
}

// At least 1 by 1, even when the widget is gone or empty, because the positioner treats a size of
// zero as a protocol error, which ends the connection.
QSize LayerPopup::LogicalSize() const {
    const QSize size = FWidget ? FWidget->size() : QSize();
    return QSize(std::max(1, size.width()), std::max(1, size.height()));
}

void LayerPopup::Dismiss() {
    // Hiding sends a Hide event, which the event filter turns into TakeDown. A widget that is
    // already hidden sends none, hence the direct call.
    if (FWidget && FWidget->isVisible())
        FWidget->hide();
    else
        TakeDown();
}

void LayerPopup::TakeDown() {
    // FSurface also marks the popup as shown, so a second call, such as the widget's deletion
    // after its hiding, does nothing and closed is emitted at most once.
    if (!FSurface)
        return;
    DestroyObjects();
    FShell.Flush();
    emit closed();
}

bool LayerPopup::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FWidget) {
        switch (event->type()) {
        case QEvent::Hide:
            TakeDown();
            break;
        case QEvent::UpdateRequest:
            // Qt would paint the widget into the backing store of a window
            // that is never shown (on Wayland, loading the graphics driver
            // for it); the popup draws it instead.
            ScheduleDraw();
            return true;
        case QEvent::UpdateLater:
        case QEvent::Resize:
            ScheduleDraw();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void LayerPopup::Configure(std::uint32_t serial) {
    // The acknowledgement must precede the commit that Draw makes. FShown is emptied below so that
    // Draw does not skip that commit because the picture is the same.
    xdg_surface_ack_configure(FXdgSurface.get(), serial);
    FConfigured = true;
    // Drawn at once: the compositor shows the popup with its first pixels.
    FShown = QImage();
    Draw();
}

void LayerPopup::ScheduleDraw() {
    if (FDrawPending || !FSurface)
        return;
    FDrawPending = true;
    // Once Qt has handled what changed the widget.
    QTimer::singleShot(0, this, &LayerPopup::Draw);
}

void LayerPopup::Draw() {
    // Cleared ahead of the early returns, since a flag left set would block ScheduleDraw.
    FDrawPending = false;
    // Attaching a buffer before the first configure is acknowledged is a protocol error, so
    // earlier draws are dropped; Configure makes up for them.
    if (!FConfigured || !FWidget || !FSurface)
        return;
    const QSize size = LogicalSize();
    // Rounded up so that a fractional scale cuts nothing off: 101 by 50 at 1.25 is 126.25 by 62.5
    // and becomes 127 by 63 pixels.
    const QSize pixels(static_cast<int>(std::ceil(size.width() * FScale)),
                       static_cast<int>(std::ceil(size.height() * FScale)));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(FScale);
    // A new QImage holds undefined pixels, and the widget need not paint all of them.
    image.fill(Qt::transparent);
    FWidget->render(&image);
    // Input schedules a draw whether or not it changed anything; an equal picture ends here
    // without a commit.
    if (image == FShown)
        return;

    // FFront points to a buffer that FBuffers owns, so it is cleared when buffers are dropped,
    // before it is used again below.
    if (std::erase_if(FBuffers, [&](const auto& buffer) { return buffer->Size() != pixels; }))
        FFront = nullptr;
    ShmBuffer* target = NextBuffer(FBuffers, FFront, FShell.Shm(), pixels);
    // FShown stays as it was, so that a later Draw does not take this picture for one already
    // sent.
    if (!target)
        return;
    FFront = target;
    target->CopyFrom(image, QRect(QPoint(0, 0), pixels));
    FShown = image;

    FSurface->SetSize(size, FScale);
    // In logical units, not pixels. It is pending state and takes effect with the new pixels at
    // the commit.
    xdg_surface_set_window_geometry(FXdgSurface.get(), 0, 0, size.width(), size.height());
    FSurface->Attach(*target, QRect(QPoint(0, 0), pixels));
    FSurface->Commit();
    FShell.Flush();
}

void LayerPopup::PointerMoved(const QPointF& local) {
    // Only noted here: PointerFrame sends it, so several moves within a frame become one event.
    FPointer = local;
    FMotionPending = true;
}

void LayerPopup::PointerFrame() {
    if (!FMotionPending)
        return;
    FMotionPending = false;
    SendMouse(QEvent::MouseMove, Qt::NoButton);
}

void LayerPopup::PointerButton(std::uint32_t code, bool pressed) {
    // Comes before SendMouse, which puts FButtons into the event. The position sent is FPointer,
    // which already includes motion still waiting for its frame.
    const Qt::MouseButton button = TrackButton(FButtons, code, pressed);
    SendMouse(pressed ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, button);
}

void LayerPopup::SendMouse(int type, Qt::MouseButton button) {
    if (!FWidget)
        return;
    // Global positions as Qt has the widget, which is what it compares.
    QMouseEvent event(static_cast<QEvent::Type>(type), FPointer, FWidget->mapToGlobal(FPointer),
                      button, FButtons, QApplication::keyboardModifiers());
    QApplication::sendEvent(FWidget, &event);
    // The widget may have hidden itself while handling the event; ScheduleDraw then finds no
    // FSurface and does nothing.
    ScheduleDraw();
}

void LayerPopup::Key(const KeyMeaning& meaning, bool pressed, bool repeated) {
    if (!FWidget)
        return;
    QKeyEvent event(pressed ? QEvent::KeyPress : QEvent::KeyRelease, meaning.key, meaning.modifiers,
                    meaning.text, repeated);
    QApplication::sendEvent(FWidget, &event);
    ScheduleDraw();
}

} // namespace lumivane
