#pragma once

#include "platform/wayland/PointerTarget.h"
#include "platform/wayland/ShmBuffer.h"
#include "platform/wayland/ViewedSurface.h"
#include "platform/wayland/WaylandProxy.h"

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <vector>

struct xdg_popup;
struct xdg_surface;
struct zwlr_layer_surface_v1;

namespace lumivane {

class LayerShell;
struct KeyMeaning;

// A popup widget of Qt's (the menu), kept off screen by Qt, shown as a
// popup of a layer surface: the compositor places it at a point of that
// surface, moved or turned over to stay on the output, above everything,
// and takes it down on a press outside the program's surfaces. The widget
// gets the pointer and the keys as ordinary Qt events, and is drawn again
// whenever it may have changed. Once the widget hides, the popup is gone
// from the compositor and says `closed`.
class LayerPopup final : public QObject, public PointerTarget {
    Q_OBJECT
public:
    // `anchor`: the point of the parent in its surface coordinates;
    // `serial`: that of the press that asked for the popup.
    LayerPopup(LayerShell& shell, zwlr_layer_surface_v1* parent, QWidget& widget,
               const QPoint& anchor, double scale, std::uint32_t serial);
    ~LayerPopup() override;

    bool Shown() const { return FSurface != nullptr; }
    // Hides the widget, which takes the popup down.
    void Dismiss();
    // Takes the popup down, leaving the widget as it is.
    void TakeDown();
    void Key(const KeyMeaning& meaning, bool pressed, bool repeated = false);

    void PointerMoved(const QPointF& local) override;
    void PointerMovedBy(const QPointF&) override {}
    void PointerFrame() override;
    void PointerButton(std::uint32_t button, bool pressed) override;

    // For the listeners.
    void Configure(std::uint32_t serial);

signals:
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSize LogicalSize() const;
    void ScheduleDraw();
    void Draw();
    void SendMouse(int type, Qt::MouseButton button);
    void DestroyObjects();

    LayerShell& FShell;
    QPointer<QWidget> FWidget;
    double FScale;
    // Made in this order, taken down in reverse.
    std::unique_ptr<ViewedSurface> FSurface;
    WaylandProxy<xdg_surface> FXdgSurface{nullptr, nullptr};
    WaylandProxy<xdg_popup> FPopup{nullptr, nullptr};
    bool FConfigured = false;
    bool FDrawPending = false;
    QImage FShown; // what the compositor has
    std::vector<std::unique_ptr<ShmBuffer>> FBuffers;
    ShmBuffer* FFront = nullptr; // the one last attached
    QPointF FPointer;            // widget coordinates
    bool FMotionPending = false;
    Qt::MouseButtons FButtons;
};

} // namespace lumivane
