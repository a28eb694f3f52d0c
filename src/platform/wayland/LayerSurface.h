#pragma once

#include "platform/DesktopSurface.h"
#include "platform/wayland/InputShape.h"
#include "platform/wayland/PointerTarget.h"
#include "platform/wayland/ShmBuffer.h"
#include "platform/wayland/ViewedSurface.h"
#include "platform/wayland/WaylandProxy.h"

#include <QMetaObject>
#include <QPoint>
#include <QPointF>
#include <QSize>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

class QWidget;
struct wl_callback;
struct wl_output;
struct wl_region;
struct wp_fractional_scale_v1;
struct zwlr_layer_surface_v1;

namespace lumivane {

class LayerShell;

// A clock window as a layer surface: on the overlay layer, above ordinary
// windows; anchored to the top-left corner of the output that holds its
// place, with margins giving the place; never given the keyboard; taking the
// pointer only on its shape. Its pixels come from shared-memory buffers, of
// which only the changed parts are copied and damaged.
//
// Hidden, or when its output goes away, the layer surface is taken down and
// made anew when it is next shown or placed.
class LayerSurface final : public DesktopSurface, public PointerTarget {
public:
    LayerSurface(LayerShell& shell, QWidget& window, std::string nameSpace);
    ~LayerSurface() override;
    LayerSurface(const LayerSurface&) = delete;
    LayerSurface& operator=(const LayerSurface&) = delete;

    // Always with an alpha channel: the compositor blends every surface.
    bool Translucent() const override { return true; }
    void Draw(const SurfaceImage& image, const QRect& area, const std::vector<QRect>& changed,
              const ShapeChange& shape) override;
    void Shown(const SurfaceImage& image, const QRect& area) override;
    void Hidden() override;
    void Place(const QPoint& windowPosition) override;
    double Scale() const override { return FScale; }
    // Placed in the compositor's coordinates.
    bool PlacedInQtCoordinates() const override { return false; }
    void OnScaleChanged(std::function<void()> changed) override {
        FScaleChanged = std::move(changed);
    }

    bool HoldsPopups() const override;
    void OpenPopup(QWidget& popup, const QPoint& globalPosition) override;
    // While a popup of it is open, the surface has the keyboard, which the
    // shell hands to the popup.
    void WantKeyboard(bool wanted);

    void PointerMoved(const QPointF& local) override;
    void PointerMovedBy(const QPointF& delta) override;
    void PointerFrame() override;
    void PointerButton(std::uint32_t button, bool pressed) override;

    // For the listeners.
    void Configure(std::uint32_t serial);
    void Closed();
    void PreferredScale(double scale);
    void MoveDone(wl_callback* callback);

private:
    // Shows `image` (premultiplied ARGB32), drawn at Scale() for `area`,
    // the part of the window (window pixels) it covers; only `changed`
    // (image pixels, relative to the image) differs from what was shown
    // before for the same area and image size. An empty image shows nothing.
    void Show(const QImage& image, const QRect& area, const QRegion& changed);
    void Hide();
    // Where the surface's top-left corner lies on the desktop.
    QPoint Position() const;
    QSize LogicalSize() const;
    void CreateRole(wl_output* output);
    void DestroyRole();
    // Sends the surface's state (place, size, shape, pixels) when it can.
    void Commit();
    void SendInputRegion();
    void UseScale(double scale);
    void SendMouse(int type, Qt::MouseButton button);

    LayerShell& FShell;
    QWidget& FWindow;
    const std::string FNameSpace;
    QMetaObject::Connection FOutputsWatch;

    // The objects of the layer surface on the compositor, made together
    // and taken down together (in reverse order) when it is hidden or its
    // output goes.
    struct LayerRole {
        LayerRole(LayerShell& shell, PointerTarget& target) : surface(shell, target) {}
        ViewedSurface surface;
        WaylandProxy<wp_fractional_scale_v1> fractional{nullptr, nullptr};
        WaylandProxy<zwlr_layer_surface_v1> layer{nullptr, nullptr};
        // As last sent.
        WaylandProxy<wl_region> region{nullptr, nullptr}; // the input region
        QSize size;
        QPoint margin{INT32_MIN, INT32_MIN};
    };
    std::unique_ptr<LayerRole> FRole;
    wl_output* FOutput = nullptr; // the output the layer surface stands on
    bool FConfigured = false;
    bool FShown = false;
    bool FWindowShown = false; // between Shown() and Hidden()
    bool FWantsKeyboard = false;

    std::vector<std::unique_ptr<ShmBuffer>> FBuffers;
    ShmBuffer* FFront = nullptr; // the newest pixels
    bool FAttachPending = false;
    QRegion FDamage; // image pixels not yet committed
    QSize FImageSize;

    // Only the letters' shape takes the pointer.
    InputShape FShape; // window coordinates times the scale

    QPoint FWindowPosition;
    QPoint FOrigin;     // where the image's area starts in the window
    QSize FLogicalSize; // the area's size: the surface's
    double FScale = 1.0;
    double FPreferredScale = 0.0; // from fractional-scale; 0 until told
    std::function<void()> FScaleChanged;

    // Places sent but not yet known to be applied: pointer positions arrive
    // relative to where the compositor has the surface.
    std::deque<std::pair<WaylandProxy<wl_callback>, QPoint>> FMoves;
    QPoint FCommittedPosition;
    QPoint FConfirmedPosition;
    Qt::MouseButtons FButtons;
    QPointF FPointer; // on the desktop
    // While a button is held, compositors differ in what surface
    // coordinates mean for a surface that moves (some keep those of the
    // press), so the pointer's place is its place at the press plus its
    // relative moves since, where the compositor reports them.
    QPointF FLocal;
    bool FMotionPending = false;
    QPointF FPressPointer;
    QPointF FMovedSincePress;
    bool FRelativeSincePress = false;
};

} // namespace lumivane
