#include "platform/wayland/LayerSurface.h"

#include "fractional-scale-v1-client-protocol.h"
#include "platform/wayland/LayerShell.h"
#include "platform/wayland/LayerShellProtocol.h"
#include "platform/wayland/OutputPlacement.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <wayland-client.h>

namespace lumivane {

namespace {

// fractional-scale sends the scale in 120ths.
constexpr double kFractionalDenominator = 120.0;

void Configure(void* data, zwlr_layer_surface_v1*, std::uint32_t serial, std::uint32_t,
               std::uint32_t) {
    static_cast<LayerSurface*>(data)->Configure(serial);
}
void Closed(void* data, zwlr_layer_surface_v1*) {
    static_cast<LayerSurface*>(data)->Closed();
}
const zwlr_layer_surface_v1_listener kLayerListener = {.configure = Configure, .closed = Closed};

void PreferredScale(void* data, wp_fractional_scale_v1*, std::uint32_t scale) {
    static_cast<LayerSurface*>(data)->PreferredScale(scale / kFractionalDenominator);
}
const wp_fractional_scale_v1_listener kFractionalListener = {.preferred_scale = PreferredScale};

void MoveDone(void* data, wl_callback* callback, std::uint32_t) {
    static_cast<LayerSurface*>(data)->MoveDone(callback);
}
const wl_callback_listener kMoveListener = {.done = MoveDone};

} // namespace

LayerSurface::LayerSurface(LayerShell& shell, QWidget& window, std::string nameSpace)
    : FShell(shell), FWindow(window), FNameSpace(std::move(nameSpace)) {
    // Qt's window is never shown; Qt neither paints nor keeps its pixels.
    window.setAttribute(Qt::WA_PaintOnScreen);
    window.setAttribute(Qt::WA_DontShowOnScreen);
    FOutputsWatch = QObject::connect(&shell, &LayerShell::outputsChanged, &window, [this] {
        // The output may be gone or have moved, resized or changed its scale.
        Commit();
    });
}

LayerSurface::~LayerSurface() {
    QObject::disconnect(FOutputsWatch);
    DestroyRole();
    FBuffers.clear();
    FShell.Flush();
}

QPoint LayerSurface::Position() const {
    return FWindowPosition + FOrigin;
}

QSize LayerSurface::LogicalSize() const {
    // The window's own size, not the image's divided by the scale: at a
    // fractional scale that would be rounded and stretch the image.
    return QSize(std::max(1, FLogicalSize.width()), std::max(1, FLogicalSize.height()));
}

void LayerSurface::Place(const QPoint& windowPosition) {
    if (windowPosition == FWindowPosition)
        return;
    FWindowPosition = windowPosition;
    Commit();
}

void LayerSurface::Draw(const SurfaceImage& image, const QRect& area,
                        const std::vector<QRect>& changed, const ShapeChange& shape) {
    if (shape.replaced)
        FShape.Set(shape.shape);
    for (const ShapePatch& patch : shape.patches)
        FShape.Update(patch.area, patch.rects);
    if (!FWindowShown || changed.empty())
        return;
    QRegion region;
    for (const QRect& part : changed)
        region += part.translated(-image.Visible().topLeft());
    Show(image.Image(), area, region);
}

void LayerSurface::Shown(const SurfaceImage& image, const QRect& area) {
    FWindowShown = true;
    Show(image.Image(), area, QRect(QPoint(0, 0), image.Image().size()));
}

void LayerSurface::Hidden() {
    FWindowShown = false;
    Hide();
}

void LayerSurface::Show(const QImage& image, const QRect& area, const QRegion& changed) {
    if (image.isNull() || image.size().isEmpty()) {
        Hide();
        return;
    }
    const QRect whole(QPoint(0, 0), image.size());
    QRegion fresh = changed & whole;
    if (image.size() != FImageSize) {
        FBuffers.clear();
        FFront = nullptr;
        FImageSize = image.size();
        fresh = whole;
    }
    FOrigin = area.topLeft();
    FLogicalSize = area.size();
    for (const auto& buffer : FBuffers)
        buffer->MissChange(fresh);
    ShmBuffer* target = NextBuffer(FBuffers, FFront, FShell.Shm(), FImageSize);
    if (!target)
        return;
    target->CopyFrom(image, QRegion());
    FFront = target;
    FAttachPending = true;
    FDamage += fresh;
    FShown = true;
    Commit();
}

void LayerSurface::Hide() {
    if (!FShown)
        return;
    FShown = false;
    DestroyRole();
    FShell.Flush();
}

void LayerSurface::CreateRole(wl_output* output) {
    FOutput = output;
    FRole = std::make_unique<LayerRole>(FShell, *this);
    wl_surface* surface = FRole->surface.Surface();
    if (FShell.FractionalScale() && FRole->surface.HasViewport()) {
        FRole->fractional = WaylandProxy<wp_fractional_scale_v1>(
            wp_fractional_scale_manager_v1_get_fractional_scale(FShell.FractionalScale(), surface),
            &wp_fractional_scale_v1_destroy);
        wp_fractional_scale_v1_add_listener(FRole->fractional.get(), &kFractionalListener, this);
    }
    zwlr_layer_surface_v1* layer = zwlr_layer_shell_v1_get_layer_surface(
        FShell.Shell(), surface, FOutput, ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY, FNameSpace.c_str());
    FRole->layer = WaylandProxy<zwlr_layer_surface_v1>(layer, &zwlr_layer_surface_v1_destroy);
    zwlr_layer_surface_v1_add_listener(layer, &kLayerListener, this);
    zwlr_layer_surface_v1_set_anchor(layer, ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP |
                                                ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT);
    // Neither pushed aside by panels nor pushing ordinary windows aside.
    zwlr_layer_surface_v1_set_exclusive_zone(layer, -1);
    zwlr_layer_surface_v1_set_keyboard_interactivity(layer, FWantsKeyboard ? 1 : 0);
    const QSize size = LogicalSize();
    zwlr_layer_surface_v1_set_size(layer, static_cast<std::uint32_t>(size.width()),
                                   static_cast<std::uint32_t>(size.height()));
    // The first commit carries no buffer; the configure event answers it.
    FConfigured = false;
    FShape.SendWhole();
    FAttachPending = FFront != nullptr;
    FDamage = QRect(QPoint(0, 0), FImageSize);
    FCommittedPosition = FConfirmedPosition = QPoint(INT32_MIN, INT32_MIN);
    FRole->surface.Commit();
    FShell.Flush();
}

void LayerSurface::DestroyRole() {
    // A popup goes before the surface it stands on.
    if (FRole)
        FShell.ClosePopupOf(*this);
    FMoves.clear();
    FRole.reset();
    FOutput = nullptr;
    FConfigured = false;
    FButtons = Qt::NoButton;
}

void LayerSurface::Configure(std::uint32_t serial) {
    zwlr_layer_surface_v1_ack_configure(FRole->layer.get(), serial);
    FConfigured = true;
    Commit();
}

void LayerSurface::Closed() {
    // The compositor will show it no more (its output went away): a new
    // one is made on an output that is there.
    DestroyRole();
    Commit();
}

void LayerSurface::PreferredScale(double scale) {
    FPreferredScale = scale;
    UseScale(scale);
}

void LayerSurface::UseScale(double scale) {
    if (scale <= 0 || scale == FScale)
        return;
    FScale = scale;
    if (FScaleChanged)
        FScaleChanged();
}

void LayerSurface::Commit() {
    if (!FShown || !FFront || !FShell.Connected())
        return;
    const std::vector<OutputArea> outputs = FShell.OutputAreas();
    const QPoint position = Position();
    const OutputPlace place = PlaceOnOutputs(position.x(), position.y(), outputs);
    wl_output* output = place.output >= 0
                            ? FShell.Outputs()[static_cast<std::size_t>(place.output)].output.get()
                            : nullptr;
    if (FRole && output != FOutput)
        DestroyRole();
    if (!FRole) {
        CreateRole(output);
        return;
    }
    if (!FConfigured)
        return;
    // Without fractional scaling the output's whole-number scale counts,
    // drawn at that many pixels to a window pixel.
    if (FPreferredScale <= 0 && place.output >= 0)
        UseScale(FShell.Outputs()[static_cast<std::size_t>(place.output)].scale);

    zwlr_layer_surface_v1* layer = FRole->layer.get();
    ViewedSurface& surface = FRole->surface;
    // The surface keeps what it was told: only changes are sent (a size
    // sent again has sway lay out every layer surface of the output anew).
    const QSize size = LogicalSize();
    if (size != FRole->size) {
        FRole->size = size;
        zwlr_layer_surface_v1_set_size(layer, static_cast<std::uint32_t>(size.width()),
                                       static_cast<std::uint32_t>(size.height()));
    }
    const QPoint margin(place.left, place.top);
    if (margin != FRole->margin) {
        FRole->margin = margin;
        zwlr_layer_surface_v1_set_margin(layer, place.top, 0, 0, place.left);
    }
    surface.SetSize(size, FScale);
    SendInputRegion();
    if (FAttachPending) {
        surface.Attach(*FFront, FDamage);
        FAttachPending = false;
        FDamage = QRegion();
    }
    surface.Commit();
    if (position != FCommittedPosition) {
        FCommittedPosition = position;
        wl_callback* callback = wl_display_sync(FShell.Display());
        wl_callback_add_listener(callback, &kMoveListener, this);
        FMoves.emplace_back(WaylandProxy<wl_callback>(callback, &wl_callback_destroy), position);
    }
    FShell.FlushBeforeWaiting();
}

void LayerSurface::SendInputRegion() {
    FShape.Place(FScale, FOrigin.x(), FOrigin.y());
    const RegionChange change = FShape.TakeChange();
    if (change.IsEmpty())
        return;
    // The region object is kept, and changed in place after the first
    // time: the surface takes a copy of it at each set_input_region.
    if (change.whole)
        FRole->region = WaylandProxy<wl_region>(wl_compositor_create_region(FShell.Compositor()),
                                                &wl_region_destroy);
    wl_region* region = FRole->region.get();
    for (const ShapeRect& r : change.subtract)
        wl_region_subtract(region, r.x, r.y, r.width, r.height);
    for (const ShapeRect& r : change.add)
        wl_region_add(region, r.x, r.y, r.width, r.height);
    wl_surface_set_input_region(FRole->surface.Surface(), region);
}

void LayerSurface::MoveDone(wl_callback* callback) {
    // Answers come in the order asked: the earlier ones are done too.
    while (!FMoves.empty()) {
        const bool answered = FMoves.front().first.get() == callback;
        const QPoint position = FMoves.front().second;
        FMoves.pop_front();
        if (answered) {
            FConfirmedPosition = position;
            return;
        }
    }
}

bool LayerSurface::HoldsPopups() const {
    return FRole && FConfigured && FShell.CanOpenPopups();
}

void LayerSurface::OpenPopup(QWidget& popup, const QPoint& globalPosition) {
    if (!HoldsPopups())
        return;
    // The point in surface coordinates, kept on the surface as the
    // compositor requires.
    const QSize size = LogicalSize();
    const QPoint local = globalPosition - Position();
    const QPoint anchor(std::clamp(local.x(), 0, size.width() - 1),
                        std::clamp(local.y(), 0, size.height() - 1));
    FShell.OpenPopup(*this, FRole->layer.get(), popup, anchor, FScale);
}

void LayerSurface::WantKeyboard(bool wanted) {
    if (wanted == FWantsKeyboard)
        return;
    FWantsKeyboard = wanted;
    if (!FRole)
        return;
    // Layer-shell before version 4 knows only all keys or none; a popup
    // open for a moment has all of them.
    zwlr_layer_surface_v1_set_keyboard_interactivity(FRole->layer.get(), wanted ? 1 : 0);
    FRole->surface.Commit();
    FShell.Flush();
}

void LayerSurface::PointerMoved(const QPointF& local) {
    FLocal = local;
    FMotionPending = true;
}

void LayerSurface::PointerMovedBy(const QPointF& delta) {
    FMovedSincePress += delta;
    FRelativeSincePress = true;
}

void LayerSurface::PointerFrame() {
    if (!FMotionPending || FConfirmedPosition.x() == INT32_MIN)
        return;
    FMotionPending = false;
    // A pointer that reports only places (a tablet, a virtual machine's or
    // a remote desktop's pointer) moves no relative amount: then the
    // surface coordinates count, which such compositors keep up to date.
    FPointer = FButtons != Qt::NoButton && FRelativeSincePress
                   ? FPressPointer + FMovedSincePress
                   : QPointF(FConfirmedPosition) + FLocal;
    SendMouse(QEvent::MouseMove, Qt::NoButton);
}

void LayerSurface::PointerButton(std::uint32_t code, bool pressed) {
    if (pressed && FButtons == Qt::NoButton) {
        FPressPointer = FPointer;
        FMovedSincePress = QPointF();
        FRelativeSincePress = false;
    }
    const Qt::MouseButton button = TrackButton(FButtons, code, pressed);
    SendMouse(pressed ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, button);
}

void LayerSurface::SendMouse(int type, Qt::MouseButton button) {
    const QPointF local = FPointer - QPointF(FWindow.pos());
    QMouseEvent event(static_cast<QEvent::Type>(type), local, local, FPointer, button, FButtons,
                      QApplication::keyboardModifiers());
    QApplication::sendEvent(&FWindow, &event);
}

} // namespace lumivane
