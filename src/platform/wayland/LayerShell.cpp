/*
 * Runs the program's own Wayland connection inside Qt's event loop: binds the compositor's
 * globals, follows its outputs, routes pointer and key input to surfaces and keeps one current
 * popup. Connect makes two bounded roundtrips before it watches the socket. From then on Dispatch
 * reads events, the static callbacks in LayerShellListeners change the LayerShell they get as
 * their data, and a flush sends whatever they asked for. Output changes are only flagged by the
 * callbacks and announced at the end of a Dispatch. Once Lose has marked the connection as gone,
 * Dispatch, Flush and OpenPopup return early.
 */
#include "platform/wayland/LayerShell.h"

#include "fractional-scale-v1-client-protocol.h"
#include "platform/linux/DisplaySession.h"
#include "platform/wayland/BoundedRoundtrip.h"
#include "platform/wayland/LayerPopup.h"
#include "platform/wayland/LayerShellProtocol.h"
#include "platform/wayland/LayerSurface.h"
#include "relative-pointer-unstable-v1-client-protocol.h"
#include "viewporter-client-protocol.h"
#include "xdg-output-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

#include <QAbstractEventDispatcher>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>
#include <wayland-client.h>

namespace lumivane {

namespace {

// The versions this program speaks; a compositor may offer newer ones.
constexpr std::uint32_t kCompositorVersion = 4;
constexpr std::uint32_t kShmVersion = 1;
// Version 5 is the first in which the pointer groups its events with frame events; PointerFrames
// tests for it.
constexpr std::uint32_t kSeatVersion = 5;
// The done and scale events exist from version 2 on.
constexpr std::uint32_t kOutputVersion = 2;
constexpr std::uint32_t kLayerShellVersion = 3;
// From version 3 on a compositor need not send xdg-output's own done event. Raising this would
// leave the updates to wl_output's done.
constexpr std::uint32_t kXdgOutputVersion = 2;
constexpr std::uint32_t kWmBaseVersion = 2;

// Binds at the lower of the two versions, because asking for more than the compositor announced is
// a protocol error that ends the connection. With 6 offered and 4 wanted it binds 4; with 3
// offered and 4 wanted it binds 3, so later code must cope with the older one.
template <typename T>
T* Bind(wl_registry* registry, std::uint32_t name, const wl_interface* interface,
        std::uint32_t offered, std::uint32_t wanted) {
    return static_cast<T*>(wl_registry_bind(registry, name, interface, std::min(offered, wanted)));
}

bool Is(const char* interface, const wl_interface& known) {
    return std::strcmp(interface, known.name) == 0;
}

} // namespace

// Callbacks that libwayland calls with plain C pointers, so they are static and get their
// LayerShell through `data`. The listener tables are static too, since a proxy keeps only a
// pointer to its table.
struct LayerShellListeners {
    static void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                       std::uint32_t version) {
        auto* shell = static_cast<LayerShell*>(data);
        // Tested apart from the chain below, so that a KWin protocol sets the flag without keeping
        // the same global from being bound.
        if (IsKWinProtocol(interface))
            shell->FKWinProtocols = true;
        if (Is(interface, wl_compositor_interface))
            shell->FCompositor.reset(Bind<wl_compositor>(registry, name, &wl_compositor_interface,
                                                         version, kCompositorVersion));
        else if (Is(interface, wl_shm_interface))
            shell->FShm.reset(
                Bind<wl_shm>(registry, name, &wl_shm_interface, version, kShmVersion));
        else if (Is(interface, wl_seat_interface) && !shell->FSeat) {
            // The first seat announced is kept; later ones are passed over while it is held.
            shell->FSeat.reset(
                Bind<wl_seat>(registry, name, &wl_seat_interface, version, kSeatVersion));
            // Keeps the version really bound, not the one offered. A seat offered at 9 is stored
            // as 5 and has pointer frames; one offered at 4 is stored as 4 and has none.
            shell->FSeatVersion = std::min(version, kSeatVersion);
            wl_seat_add_listener(shell->FSeat.get(), &kSeat, shell);
        } else if (Is(interface, zwlr_layer_shell_v1_interface))
            shell->FLayerShell.reset(Bind<zwlr_layer_shell_v1>(
                registry, name, &zwlr_layer_shell_v1_interface, version, kLayerShellVersion));
        else if (Is(interface, zxdg_output_manager_v1_interface)) {
            // Globals may be announced in either order. Outputs that came before this manager get
            // their xdg-output in the loop below, and those that come after it get theirs as they
            // are added.
            shell->FXdgOutputs.reset(Bind<zxdg_output_manager_v1>(
                registry, name, &zxdg_output_manager_v1_interface, version, kXdgOutputVersion));
            for (WaylandOutput& output : shell->FOutputs)
                AddXdgOutput(shell, output);
        } else if (Is(interface, zwp_relative_pointer_manager_v1_interface))
            shell->FRelativePointers.reset(Bind<zwp_relative_pointer_manager_v1>(
                registry, name, &zwp_relative_pointer_manager_v1_interface, version, 1));
        else if (Is(interface, xdg_wm_base_interface)) {
            shell->FWmBase.reset(
                Bind<xdg_wm_base>(registry, name, &xdg_wm_base_interface, version, kWmBaseVersion));
            xdg_wm_base_add_listener(shell->FWmBase.get(), &kWmBase, shell);
        } else if (Is(interface, wp_viewporter_interface))
            shell->FViewporter.reset(
                Bind<wp_viewporter>(registry, name, &wp_viewporter_interface, version, 1));
        else if (Is(interface, wp_fractional_scale_manager_v1_interface))
            shell->FFractionalScale.reset(Bind<wp_fractional_scale_manager_v1>(
                registry, name, &wp_fractional_scale_manager_v1_interface, version, 1));
        else if (Is(interface, wl_output_interface)) {
            WaylandOutput output;
            output.name = name;
            output.output = WaylandProxy<wl_output>(
                Bind<wl_output>(registry, name, &wl_output_interface, version, kOutputVersion),
                &wl_output_destroy);
            // The listener's data is the shell, not the WaylandOutput: the vector may move its
            // elements when it grows or shrinks, and a pointer to one would dangle. Callbacks look
            // the output up by its proxy instead.
            wl_output_add_listener(output.output.get(), &kOutput, shell);
            shell->FOutputs.push_back(std::move(output));
            if (shell->FXdgOutputs)
                AddXdgOutput(shell, shell->FOutputs.back());
            shell->OutputChanged();
        }
    }

    // The compositor gives only the global's number, whatever kind it was. A number that matches
    // no output erases nothing and raises no change.
    static void GlobalRemove(void* data, wl_registry*, std::uint32_t name) {
        auto* shell = static_cast<LayerShell*>(data);
        if (std::erase_if(shell->FOutputs,
                          [name](const WaylandOutput& output) { return output.name == name; }))
            shell->OutputChanged();
    }

    // Once xdgOutput is set, OutputGeometry and OutputMode leave this output's area alone, so the
    // two sources never overwrite each other by turns.
    static void AddXdgOutput(LayerShell* shell, WaylandOutput& output) {
        output.xdgOutput = WaylandProxy<zxdg_output_v1>(
            zxdg_output_manager_v1_get_xdg_output(shell->FXdgOutputs.get(), output.output.get()),
            &zxdg_output_v1_destroy);
        zxdg_output_v1_add_listener(output.xdgOutput.get(), &kXdgOutput, shell);
    }

    // Accepts either a wl_output or a zxdg_output_v1 proxy. The result points into FOutputs and
    // holds only until an output is added or removed, so use it within the callback and do not
    // store it.
    static WaylandOutput* Find(LayerShell* shell, const void* proxy) {
        for (WaylandOutput& output : shell->FOutputs)
            if (output.output.get() == proxy || output.xdgOutput.get() == proxy)
                return &output;
        return nullptr;
    }

    // The compositor asks whether the program still answers.
    static void Ping(void*, xdg_wm_base* base, std::uint32_t serial) {
        // The answer is only queued here; the Flush at the end of Dispatch sends it.
        xdg_wm_base_pong(base, serial);
    }
    static constexpr xdg_wm_base_listener kWmBase = {.ping = Ping};

    static constexpr wl_registry_listener kRegistry = {.global = Global,
                                                       .global_remove = GlobalRemove};

    // Without xdg-output, the output's own position and mode give its area.
    static void OutputGeometry(void* data, wl_output* proxy, std::int32_t x, std::int32_t y,
                               std::int32_t, std::int32_t, std::int32_t, const char*, const char*,
                               std::int32_t) {
        auto* shell = static_cast<LayerShell*>(data);
        if (WaylandOutput* output = Find(shell, proxy); output && !output->xdgOutput) {
            output->area.x = x;
            output->area.y = y;
        }
    }
    static void OutputMode(void* data, wl_output* proxy, std::uint32_t flags, std::int32_t width,
                           std::int32_t height, std::int32_t) {
        auto* shell = static_cast<LayerShell*>(data);
        WaylandOutput* output = Find(shell, proxy);
        // A compositor may also announce modes that are not in use; only the current one may set
        // the size.
        if (output && !output->xdgOutput && (flags & WL_OUTPUT_MODE_CURRENT)) {
            output->area.width = width / std::max(1, output->scale);
            output->area.height = height / std::max(1, output->scale);
        }
    }
    // Ends a group of changes to one output. It only sets a flag, so listeners of outputsChanged
    // never see an area that is half updated by the group.
    static void OutputDone(void* data, wl_output*) {
        static_cast<LayerShell*>(data)->OutputChanged();
    }
    static void OutputScale(void* data, wl_output* proxy, std::int32_t factor) {
        if (WaylandOutput* output = Find(static_cast<LayerShell*>(data), proxy))
            output->scale = std::max(1, factor);
    }
    // Serves both name and description, which share a signature. The slots are filled because
    // libwayland aborts when an event arrives for an empty one.
    static void OutputName(void*, wl_output*, const char*) {}
    static constexpr wl_output_listener kOutput = {.geometry = OutputGeometry,
                                                   .mode = OutputMode,
                                                   .done = OutputDone,
                                                   .scale = OutputScale,
                                                   .name = OutputName,
                                                   .description = OutputName};

    static void LogicalPosition(void* data, zxdg_output_v1* proxy, std::int32_t x, std::int32_t y) {
        if (WaylandOutput* output = Find(static_cast<LayerShell*>(data), proxy)) {
            output->area.x = x;
            output->area.y = y;
        }
    }
    // The size comes in the desktop's logical pixels, so it is stored without dividing by the
    // scale. A 3840 by 2160 output shown at 1.5 arrives as 2560 by 1440, which the integer
    // wl_output scale could not express.
    static void LogicalSize(void* data, zxdg_output_v1* proxy, std::int32_t width,
                            std::int32_t height) {
        if (WaylandOutput* output = Find(static_cast<LayerShell*>(data), proxy)) {
            output->area.width = width;
            output->area.height = height;
        }
    }
    static void XdgDone(void* data, zxdg_output_v1*) {
        static_cast<LayerShell*>(data)->OutputChanged();
    }
    static void XdgName(void*, zxdg_output_v1*, const char*) {}
    static void XdgDescription(void*, zxdg_output_v1*, const char*) {}
    static constexpr zxdg_output_v1_listener kXdgOutput = {.logical_position = LogicalPosition,
                                                           .logical_size = LogicalSize,
                                                           .done = XdgDone,
                                                           .name = XdgName,
                                                           .description = XdgDescription};

    // Comes once at the start and again whenever the seat gains or loses a device, so each branch
    // first checks what is already held.
    static void Capabilities(void* data, wl_seat* seat, std::uint32_t capabilities) {
        auto* shell = static_cast<LayerShell*>(data);
        const bool pointer = capabilities & WL_SEAT_CAPABILITY_POINTER;
        if (pointer && !shell->FPointer) {
            shell->FPointer.reset(wl_seat_get_pointer(seat));
            wl_pointer_add_listener(shell->FPointer.get(), &kPointer, shell);
            // At startup the seat's events arrive after the globals have all been announced, so it
            // does not matter whether the seat or the relative pointer manager came first.
            if (shell->FRelativePointers) {
                shell->FRelativePointer.reset(zwp_relative_pointer_manager_v1_get_relative_pointer(
                    shell->FRelativePointers.get(), shell->FPointer.get()));
                zwp_relative_pointer_v1_add_listener(shell->FRelativePointer.get(), &kRelative,
                                                     shell);
            }
        } else if (!pointer && shell->FPointer) {
            // The relative pointer is made from the pointer and goes before it. The focus is
            // cleared by hand, as a released pointer sends no leave event.
            shell->FRelativePointer.reset();
            shell->FPointer.reset();
            shell->FPointerFocus = nullptr;
        }
        // A keyboard is only noted here; StartKeys asks for it when a popup opens. If it is
        // unplugged while a popup is open, StopKeys ends a running repeat whose release would
        // never come.
        shell->FSeatHasKeyboard = capabilities & WL_SEAT_CAPABILITY_KEYBOARD;
        if (!shell->FSeatHasKeyboard)
            shell->StopKeys();
    }

    // Keys reach the program only while a popup of it is open, and go to
    // that popup.
    static void Keymap(void* data, wl_keyboard*, std::uint32_t format, std::int32_t fd,
                       std::uint32_t size) {
        auto* shell = static_cast<LayerShell*>(data);
        // A received descriptor belongs to the program. It goes to FKeys with a keymap that can be
        // used and is closed otherwise, or one would leak with each keymap turned down.
        if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 && shell->FKeys)
            shell->FKeys->SetKeymap(fd, size);
        else
            close(fd);
    }
    static void KeyboardEnter(void*, wl_keyboard*, std::uint32_t, wl_surface*, wl_array*) {}
    // The release of a key still held goes to another client once the keyboard has left, so the
    // repeat would run on without this.
    static void KeyboardLeave(void* data, wl_keyboard*, std::uint32_t, wl_surface*) {
        static_cast<LayerShell*>(data)->FKeyRepeat.Stop();
    }
    static void Key(void* data, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t key,
                    std::uint32_t state) {
        auto* shell = static_cast<LayerShell*>(data);
        // Also guarantees that FKeys is set for the lines below.
        if (!shell->PopupTakesKeys())
            return;
        const bool pressed = state == WL_KEYBOARD_KEY_STATE_PRESSED;
        // The repeat starts before the key is passed on: a key that closes
        // the popup stops it again.
        if (pressed)
            shell->FKeyRepeat.Pressed(key, shell->FKeys->Repeats(key));
        else
            shell->FKeyRepeat.Released(key);
        // Keep this last: a key that closes the popup can lead to StopKeys, which deletes FKeys
        // and the keyboard before this call returns.
        shell->PassKey(key, pressed, false);
    }
    static void Modifiers(void* data, wl_keyboard*, std::uint32_t, std::uint32_t depressed,
                          std::uint32_t latched, std::uint32_t locked, std::uint32_t group) {
        if (const auto& keys = static_cast<LayerShell*>(data)->FKeys)
            keys->SetModifiers(depressed, latched, locked, group);
    }
    static void RepeatInfo(void* data, wl_keyboard*, std::int32_t rate, std::int32_t delay) {
        static_cast<LayerShell*>(data)->FKeyRepeat.SetRate(rate, delay);
    }
    static constexpr wl_keyboard_listener kKeyboard = {.keymap = Keymap,
                                                       .enter = KeyboardEnter,
                                                       .leave = KeyboardLeave,
                                                       .key = Key,
                                                       .modifiers = Modifiers,
                                                       .repeat_info = RepeatInfo};
    static void SeatName(void*, wl_seat*, const char*) {}
    static constexpr wl_seat_listener kSeat = {.capabilities = Capabilities, .name = SeatName};

    static void Enter(void* data, wl_pointer*, std::uint32_t, wl_surface* surface, wl_fixed_t x,
                      wl_fixed_t y) {
        auto* shell = static_cast<LayerShell*>(data);
        // Cleared before the search, so that a surface nobody registered leaves no focus rather
        // than the previous one.
        shell->FPointerFocus = nullptr;
        for (const auto& [known, owner] : shell->FSurfaces)
            if (known == surface)
                shell->FPointerFocus = owner;
        // The enter event carries the first position; no motion event need follow it, so the
        // target is told here.
        MovePointer(shell, x, y);
    }
    static void Leave(void* data, wl_pointer*, std::uint32_t, wl_surface*) {
        static_cast<LayerShell*>(data)->FPointerFocus = nullptr;
    }
    static void Motion(void* data, wl_pointer*, std::uint32_t, wl_fixed_t x, wl_fixed_t y) {
        MovePointer(static_cast<LayerShell*>(data), x, y);
    }
    // A seat before version 5 sends no frame events: each move is a frame
    // of its own.
    static void MovePointer(LayerShell* shell, wl_fixed_t x, wl_fixed_t y) {
        PointerTarget* focus = shell->FPointerFocus;
        if (!focus)
            return;
        // Positions are relative to the surface and come as fixed-point numbers with 8 fraction
        // bits: a raw 384 is 384 / 256 = 1.5.
        focus->PointerMoved(QPointF(wl_fixed_to_double(x), wl_fixed_to_double(y)));
        if (!shell->PointerFrames())
            focus->PointerFrame();
    }
    static void Button(void* data, wl_pointer*, std::uint32_t serial, std::uint32_t,
                       std::uint32_t button, std::uint32_t state) {
        auto* shell = static_cast<LayerShell*>(data);
        const bool pressed = state == WL_POINTER_BUTTON_STATE_PRESSED;
        // Only presses are recorded. OpenPopup hands this serial to the popup, and a release that
        // overwrote it would no longer name the press that asked for the popup.
        if (pressed)
            shell->FPressSerial = serial;
        // A press on another surface of the program closes an open popup,
        // as a press anywhere else does; it does nothing more.
        if (pressed && shell->FPopup && shell->FPopup->Shown() &&
            shell->FPointerFocus != shell->FPopup.get()) {
            // Only the press is held back; its release takes the path below to the surface in
            // focus.
            shell->FPopup->Dismiss();
            return;
        }
        if (PointerTarget* focus = shell->FPointerFocus)
            focus->PointerButton(button, pressed);
    }
    static void Axis(void*, wl_pointer*, std::uint32_t, std::uint32_t, wl_fixed_t) {}
    // Closes a group of pointer events that belong together, so a target can gather several moves
    // and act on them once.
    static void Frame(void* data, wl_pointer*) {
        if (PointerTarget* focus = static_cast<LayerShell*>(data)->FPointerFocus)
            focus->PointerFrame();
    }
    // Takes the accelerated movement; the two unnamed values at the end are the same movement
    // without acceleration. No frame is signalled here, since the pointer's own frame event covers
    // this one too.
    static void RelativeMotion(void* data, zwp_relative_pointer_v1*, std::uint32_t, std::uint32_t,
                               wl_fixed_t dx, wl_fixed_t dy, wl_fixed_t, wl_fixed_t) {
        if (PointerTarget* focus = static_cast<LayerShell*>(data)->FPointerFocus)
            focus->PointerMovedBy(QPointF(wl_fixed_to_double(dx), wl_fixed_to_double(dy)));
    }
    static constexpr zwp_relative_pointer_v1_listener kRelative = {.relative_motion =
                                                                       RelativeMotion};
    // Scrolling is not used, but these slots must be filled like the others.
    static void AxisSource(void*, wl_pointer*, std::uint32_t) {}
    static void AxisStop(void*, wl_pointer*, std::uint32_t, std::uint32_t) {}
    static void AxisDiscrete(void*, wl_pointer*, std::uint32_t, std::int32_t) {}
    static void AxisValue120(void*, wl_pointer*, std::uint32_t, std::int32_t) {}
    static constexpr wl_pointer_listener kPointer = {.enter = Enter,
                                                     .leave = Leave,
                                                     .motion = Motion,
                                                     .button = Button,
                                                     .axis = Axis,
                                                     .frame = Frame,
                                                     .axis_source = AxisSource,
                                                     .axis_stop = AxisStop,
                                                     .axis_discrete = AxisDiscrete,
                                                     .axis_value120 = AxisValue120};
};

// The LayerShell is a temporary that owns the connection, so it is closed again before the caller
// gets the answer. A display that cannot be reached counts as NotOffered, while a silent
// compositor gives NoAnswer.
LayerShellOffer LayerShell::Offered() {
    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        return LayerShellOffer::NotOffered;
    // Only the globals are looked at; nothing is watched.
    return LayerShell(display).BindGlobals();
}

// Returns null on each failure, a timeout included. Two roundtrips of at most
// kCompositorAnswerLimit each bound the wait: the first brings the globals, and the second the
// events of the objects bound during the first.
std::unique_ptr<LayerShell> LayerShell::Connect() {
    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        return nullptr;
    // Plain new, because the constructor is private and make_unique cannot reach it. The shell
    // owns the display from here on, so the early return below also disconnects.
    std::unique_ptr<LayerShell> shell(new LayerShell(display));
    // The globals, then the outputs' and the seat's first events.
    if (shell->BindGlobals() != LayerShellOffer::Offered ||
        RoundtripWithin(display, kCompositorAnswerLimit) != RoundtripResult::Answered)
        return nullptr;
    // The outputs found at startup have set this flag. The caller can already read them through
    // Outputs, so the first Dispatch should not announce them as a change.
    shell->FOutputsPending = false;
    shell->FNotifier =
        new QSocketNotifier(wl_display_get_fd(display), QSocketNotifier::Read, shell.get());
    connect(shell->FNotifier, &QSocketNotifier::activated, shell.get(), &LayerShell::Dispatch);
    // Sends what FlushBeforeWaiting put off, just before the loop goes to sleep. Without it
    // requests could sit in the buffer until an unrelated event came. The shell is the
    // connection's context, so the lambda with its bare pointer is dropped together with it.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, shell.get(),
                [shell = shell.get()] {
                    if (shell->FFlushPending)
                        shell->Flush();
                });
    return shell;
}

namespace {

// wl_display_disconnect does not send what is still buffered, so the last requests, such as those
// that destroy surfaces, are flushed first.
void Disconnect(wl_display* display) {
    wl_display_flush(display);
    wl_display_disconnect(display);
}

} // namespace

// Only the display exists yet; the other proxies start empty with the function that will destroy
// them, and a later reset fills them. Pointer and keyboard use the release requests, which tell
// the compositor too, where a plain destroy only frees the local side. Repeated keys take the same
// path as real ones, so a late repeat with no popup shown is dropped by PassKey.
LayerShell::LayerShell(wl_display* display)
    : FDisplay(display, &Disconnect), FRegistry(nullptr, &wl_registry_destroy),
      FCompositor(nullptr, &wl_compositor_destroy), FShm(nullptr, &wl_shm_destroy),
      FLayerShell(nullptr, &zwlr_layer_shell_v1_destroy),
      FXdgOutputs(nullptr, &zxdg_output_manager_v1_destroy),
      FViewporter(nullptr, &wp_viewporter_destroy),
      FFractionalScale(nullptr, &wp_fractional_scale_manager_v1_destroy),
      FRelativePointers(nullptr, &zwp_relative_pointer_manager_v1_destroy),
      FWmBase(nullptr, &xdg_wm_base_destroy), FSeat(nullptr, &wl_seat_destroy),
      FPointer(nullptr, &wl_pointer_release),
      FRelativePointer(nullptr, &zwp_relative_pointer_v1_destroy),
      FKeyboard(nullptr, &wl_keyboard_release),
      FKeyRepeat([this](std::uint32_t key) { PassKey(key, true, true); }) {}

// Global runs inside the roundtrip, once per announced global, so the members are filled when it
// returns. Compositor, shared memory and layer-shell are required. The others may stay null, and
// code using them has to check, as CanOpenPopups does for the window base and the seat.
LayerShellOffer LayerShell::BindGlobals() {
    FRegistry.reset(wl_display_get_registry(FDisplay.get()));
    wl_registry_add_listener(FRegistry.get(), &LayerShellListeners::kRegistry, this);
    switch (RoundtripWithin(FDisplay.get(), kCompositorAnswerLimit)) {
    case RoundtripResult::Answered:
        break;
    case RoundtripResult::Failed:
        return LayerShellOffer::NotOffered;
    case RoundtripResult::TimedOut:
        return LayerShellOffer::NoAnswer;
    }
    return FCompositor && FShm && FLayerShell ? LayerShellOffer::Offered
                                              : LayerShellOffer::NotOffered;
}

// Popups were built with a reference to this shell, so they go while it is still whole. The
// notifier is a child of the shell, but QObject would delete it only after the members are gone,
// and with them the connection whose descriptor it watches. After Offered it is null, and deleting
// it does nothing.
LayerShell::~LayerShell() {
    FClosedPopups.clear();
    FPopup.reset();
    // Before the connection's descriptor closes.
    delete FNotifier;
}

std::unique_ptr<DesktopSurface> LayerShell::CreateSurface(QWidget& window,
                                                          const std::string& nameSpace) {
    return std::make_unique<LayerSurface>(*this, window, nameSpace);
}

// Returns copies, in the order the outputs were announced, so the caller's list does not change
// with later events.
std::vector<OutputArea> LayerShell::OutputAreas() const {
    std::vector<OutputArea> areas;
    for (const WaylandOutput& output : FOutputs)
        areas.push_back(output.area);
    return areas;
}

// Does nothing when popups cannot be opened or the connection is lost; the caller gets no sign of
// it. `parent` must stay alive while the popup is open, since it is kept as a bare pointer and
// called when the popup closes.
void LayerShell::OpenPopup(LayerSurface& parent, zwlr_layer_surface_v1* layer, QWidget& widget,
                           const QPoint& anchor, double scale) {
    if (!CanOpenPopups() || !FConnected)
        return;
    // The widget may be the one the old popup showed, and is open again.
    if (FPopup)
        FPopup->TakeDown();
    // Comes after the old popup is down: it keeps a keyboard that is still held and makes a new
    // one if closing the old popup dropped it.
    StartKeys();
    // Elsewhere the surface takes the keyboard before the popup is made, so
    // that the compositor hands it over before the popup's grab holds the
    // keyboard where it is. KWin gives the keys to a grabbing popup itself,
    // and hands them back to the window the user was typing in when the
    // popup goes; a surface that took the keyboard it keeps active instead,
    // and the keys typed next would reach no window until a click.
    if (!FKWinProtocols)
        parent.WantKeyboard(true);
    // The new popup is built before the assignment deletes an old one still held here.
    FPopup = std::make_unique<LayerPopup>(*this, layer, widget, anchor, scale, FPressSerial);
    FPopupParent = &parent;
    // The captured pointer only tells popups apart and is never followed, so it may outlive its
    // popup.
    connect(FPopup.get(), &LayerPopup::closed, this,
            [this, popup = FPopup.get()] { PopupClosed(popup); });
}

void LayerShell::PopupClosed(const LayerPopup* popup) {
    // A popup that has already been replaced may still report its closing; acting on that would
    // take the keys from the new one.
    if (popup != FPopup.get())
        return;
    StopKeys();
    if (FPopupParent)
        FPopupParent->WantKeyboard(false);
    FPopupParent = nullptr;
    // The popup is still emitting its signal and must not be deleted under itself. Moving it out
    // empties FPopup at once, so no more keys reach it and a new popup can open, while the timer
    // deletes it from the event loop.
    FClosedPopups.push_back(std::move(FPopup));
    QTimer::singleShot(0, this, [this] { FClosedPopups.clear(); });
}

bool LayerShell::PopupTakesKeys() const {
    return FKeys && FPopup && FPopup->Shown();
}

// Shared by real keys and repeats. The check is made anew each time, because the popup may have
// gone since the key was pressed; it also guards FKeys.
void LayerShell::PassKey(std::uint32_t key, bool pressed, bool repeated) {
    if (PopupTakesKeys())
        FPopup->Key(FKeys->Meaning(key), pressed, repeated);
}

// Calling it again while a keyboard is held changes nothing. FKeys and FKeyboard are made together
// here and dropped together in StopKeys, so Keymap finds FKeys ready when the first event is
// dispatched.
void LayerShell::StartKeys() {
    if (!FSeatHasKeyboard || FKeyboard)
        return;
    // The compositor sends the keymap first, the modifiers when the keys
    // come to the program's surface.
    FKeys = std::make_unique<WaylandKeyboard>();
    FKeyboard.reset(wl_seat_get_keyboard(FSeat.get()));
    wl_keyboard_add_listener(FKeyboard.get(), &LayerShellListeners::kKeyboard, this);
}

// May be called when nothing was started. The next popup gets a new keyboard object and with it a
// fresh keymap.
void LayerShell::StopKeys() {
    FKeyRepeat.Stop();
    FKeyboard.reset();
    FKeys.reset();
}

// A popup that belongs to another surface is left open.
void LayerShell::ClosePopupOf(const LayerSurface& parent) {
    if (FPopup && FPopupParent == &parent)
        FPopup->Dismiss();
}

// Neither pointer is owned. The owner must call Unregister before it or the surface goes, or Enter
// could hand the pointer to a deleted target.
void LayerShell::Register(wl_surface* surface, PointerTarget* owner) {
    FSurfaces.emplace_back(surface, owner);
}

void LayerShell::Unregister(wl_surface* surface) {
    std::erase_if(FSurfaces, [surface, this](const auto& entry) {
        if (entry.first != surface)
            return false;
        // Clears the focus at once instead of waiting for a leave event; the next motion or button
        // would otherwise go to an owner that may be gone.
        if (FPointerFocus == entry.second)
            FPointerFocus = nullptr;
        return true;
    });
}

bool LayerShell::Flush() {
    // Cleared first, so a direct flush also settles one that was put off until the loop waits.
    FFlushPending = false;
    if (!FConnected)
        return false;
    // A full socket is sent later; only a broken connection counts.
    if (wl_display_flush(FDisplay.get()) < 0 && errno != EAGAIN) {
        Lose();
        return false;
    }
    return true;
}

// Three surfaces drawn in one turn of the loop set the flag three times and cause one flush.
// Without an event dispatcher nothing would signal the wait, so the requests are sent at once.
void LayerShell::FlushBeforeWaiting() {
    if (QAbstractEventDispatcher::instance())
        FFlushPending = true;
    else
        Flush();
}

// libwayland refuses to prepare a read while events are still queued, so the loop runs their
// listeners until the queue is empty. Only then may the socket be read, and the events just read
// are dispatched in a second step.
void LayerShell::Dispatch() {
    if (!FConnected)
        return;
    // Reads what has come without waiting, then runs the listeners.
    while (wl_display_prepare_read(FDisplay.get()) != 0)
        wl_display_dispatch_pending(FDisplay.get());
    if (wl_display_read_events(FDisplay.get()) < 0 ||
        wl_display_dispatch_pending(FDisplay.get()) < 0) {
        Lose();
        return;
    }
    // Sends what the listeners asked for in reply, such as a pong or the binding of a new output.
    Flush();
    if (FOutputsPending) {
        // Cleared before the signal, so a change noted while the receivers run is kept for the
        // next Dispatch. Two outputs that change in one read give one signal.
        FOutputsPending = false;
        emit outputsChanged();
    }
}

void LayerShell::OutputChanged() {
    // Told once all events that came together are read.
    FOutputsPending = true;
}

// Both Flush and Dispatch may find the broken connection; the check lets only the first of them
// announce it.
void LayerShell::Lose() {
    if (!FConnected)
        return;
    FConnected = false;
    // A closed socket stays readable, so an enabled notifier would fire without end. It is still
    // null if the connection fails before Connect has made it.
    if (FNotifier)
        FNotifier->setEnabled(false);
    // Not from inside a listener: the surfaces may be taken down in reply.
    QTimer::singleShot(0, this, &LayerShell::connectionLost);
}

} // namespace lumivane
