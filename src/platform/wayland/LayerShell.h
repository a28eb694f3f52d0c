#pragma once

#include "platform/DesktopSurface.h"
#include "platform/wayland/KeyRepeat.h"
#include "platform/wayland/OutputPlacement.h"
#include "platform/wayland/WaylandKeyboard.h"
#include "platform/wayland/WaylandProxy.h"

#include <QObject>
#include <QPointF>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QSocketNotifier;
class QWidget;
struct wl_compositor;
struct wl_display;
struct wl_keyboard;
struct wl_output;
struct wl_pointer;
struct wl_registry;
struct wl_seat;
struct wl_shm;
struct wl_surface;
struct wp_fractional_scale_manager_v1;
struct wp_viewporter;
struct xdg_wm_base;
struct zwp_relative_pointer_manager_v1;
struct zwp_relative_pointer_v1;
struct zwlr_layer_shell_v1;
struct zwlr_layer_surface_v1;
struct zxdg_output_manager_v1;
struct zxdg_output_v1;

namespace lumivane {

class LayerPopup;
class LayerSurface;
class PointerTarget;

// One output of the compositor, with its place on the desktop.
struct WaylandOutput {
    std::uint32_t name = 0; // the global's name
    WaylandProxy<wl_output> output{nullptr, nullptr};
    // When the compositor offers xdg-output.
    WaylandProxy<zxdg_output_v1> xdgOutput{nullptr, nullptr};
    OutputArea area; // logical: the desktop's pixels
    int scale = 1;   // wl_output's integer scale
};

enum class LayerShellOffer {
    Offered,
    NotOffered, // no compositor, or one without layer-shell
    NoAnswer,   // the compositor did not answer in time
};

// How long the program waits for the compositor to answer while it starts:
// one that hangs then must not hang the program with it.
inline constexpr std::chrono::seconds kCompositorAnswerLimit{2};

// The program's own connection to a Wayland compositor that offers the
// layer-shell protocol: the clock windows become layer surfaces on it,
// placed by the program and above ordinary windows. It runs in Qt's event
// loop beside whatever platform Qt itself draws the dialogs on, routes the
// pointer to the surfaces, and follows the outputs. When the compositor
// goes away it says so once and does nothing more.
class LayerShell : public QObject {
    Q_OBJECT
public:
    // Whether the compositor of WAYLAND_DISPLAY offers layer-shell; asked
    // before Qt starts, on a short connection of its own.
    static LayerShellOffer Offered();
    // Null when there is no compositor or it lacks layer-shell.
    static std::unique_ptr<LayerShell> Connect();
    ~LayerShell() override;

    // A surface for `window`, which gets its pointer input as mouse events.
    // `nameSpace` tells the compositor what the surface is for.
    std::unique_ptr<DesktopSurface> CreateSurface(QWidget& window, const std::string& nameSpace);

    bool Connected() const { return FConnected; }
    // The compositor offers KWin's own protocols: it is KWin.
    bool OffersKWinProtocols() const { return FKWinProtocols; }
    const std::vector<WaylandOutput>& Outputs() const { return FOutputs; }
    std::vector<OutputArea> OutputAreas() const;

    // For the surfaces.
    wl_display* Display() const { return FDisplay.get(); }
    wl_compositor* Compositor() const { return FCompositor.get(); }
    wl_shm* Shm() const { return FShm.get(); }
    zwlr_layer_shell_v1* Shell() const { return FLayerShell.get(); }
    wp_viewporter* Viewporter() const { return FViewporter.get(); }
    wp_fractional_scale_manager_v1* FractionalScale() const { return FFractionalScale.get(); }
    xdg_wm_base* WmBase() const { return FWmBase.get(); }
    wl_seat* Seat() const { return FSeat.get(); }
    void Register(wl_surface* surface, PointerTarget* owner);
    void Unregister(wl_surface* surface);

    // Popups: one at a time, on a surface that was just pressed (the
    // compositor ties a popup to the press that asked for it).
    bool CanOpenPopups() const { return FWmBase && FSeat; }
    void OpenPopup(LayerSurface& parent, zwlr_layer_surface_v1* layer, QWidget& widget,
                   const QPoint& anchor, double scale);
    // Takes down the popup open on `parent`, if there is one.
    void ClosePopupOf(const LayerSurface& parent);
    // Sends what was asked for; false once the connection is gone.
    bool Flush();
    // Sends what was asked for before the program next waits for events,
    // so that the surfaces drawn in one go leave together.
    void FlushBeforeWaiting();

signals:
    // The compositor went away (or broke the connection).
    void connectionLost();
    // Outputs came, went or changed their place, size or scale.
    void outputsChanged();

private:
    explicit LayerShell(wl_display* display);
    LayerShellOffer BindGlobals();
    void Dispatch();
    void Lose();
    void OutputChanged();
    void PopupClosed(const LayerPopup* popup);
    // Whether the pointer's events come in frames.
    bool PointerFrames() const { return FSeatVersion >= 5; }
    bool PopupTakesKeys() const;
    // A key (or its repeat) goes to the open popup, if one is shown.
    void PassKey(std::uint32_t key, bool pressed, bool repeated);
    void StartKeys();
    void StopKeys();

    // Listeners reach the private members through these.
    friend struct LayerShellListeners;

    // Declared in the order they are made; they go in reverse, the
    // connection last.
    WaylandProxy<wl_display> FDisplay;
    WaylandProxy<wl_registry> FRegistry;
    WaylandProxy<wl_compositor> FCompositor;
    WaylandProxy<wl_shm> FShm;
    WaylandProxy<zwlr_layer_shell_v1> FLayerShell;
    WaylandProxy<zxdg_output_manager_v1> FXdgOutputs;
    WaylandProxy<wp_viewporter> FViewporter;
    WaylandProxy<wp_fractional_scale_manager_v1> FFractionalScale;
    WaylandProxy<zwp_relative_pointer_manager_v1> FRelativePointers;
    WaylandProxy<xdg_wm_base> FWmBase;
    WaylandProxy<wl_seat> FSeat;
    std::uint32_t FSeatVersion = 0;
    WaylandProxy<wl_pointer> FPointer;
    // The pointer's moves, also while a press holds the pointer to a
    // surface that the program moves meanwhile.
    WaylandProxy<zwp_relative_pointer_v1> FRelativePointer;
    // The keyboard, asked for only while a popup is open: reading the
    // keymap costs time and memory the clock otherwise never needs.
    bool FSeatHasKeyboard = false;
    WaylandProxy<wl_keyboard> FKeyboard;
    std::unique_ptr<WaylandKeyboard> FKeys;
    KeyRepeat FKeyRepeat;
    std::vector<WaylandOutput> FOutputs;
    std::vector<std::pair<wl_surface*, PointerTarget*>> FSurfaces;
    PointerTarget* FPointerFocus = nullptr;
    std::uint32_t FPressSerial = 0; // of the last button press
    std::unique_ptr<LayerPopup> FPopup;
    LayerSurface* FPopupParent = nullptr;
    // Closed popups, deleted once the calls that closed them have returned.
    std::vector<std::unique_ptr<LayerPopup>> FClosedPopups;
    QSocketNotifier* FNotifier = nullptr;
    bool FConnected = true;
    bool FKWinProtocols = false;
    bool FOutputsPending = false;
    bool FFlushPending = false;
};

} // namespace lumivane
