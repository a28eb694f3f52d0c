/*
 * Keeps a live list of the compositor's outputs, each with its position and name, over a Wayland
 * connection of its own. Connect registers the listeners and waits for the first answers; after
 * that a socket notifier calls Dispatch whenever the compositor has sent something, which needs a
 * running Qt event loop. The listeners find the record that belongs to a proxy and write into it,
 * and NameAt only reads the records. The listeners hold a plain pointer to the object, so it has
 * to stay at one address for as long as its proxies live.
 */
#include "platform/wayland/WaylandOutputNames.h"

#include "platform/wayland/BoundedRoundtrip.h"
#include "xdg-output-unstable-v1-client-protocol.h"

#include <QSocketNotifier>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <wayland-client.h>

namespace lumivane {

namespace {

// wl_output names its output from version 4 on, xdg-output from version 2.
constexpr std::uint32_t kOutputVersion = 4;
constexpr std::uint32_t kXdgOutputVersion = 2;
constexpr std::chrono::seconds kAnswerLimit{2};

void Disconnect(wl_display* display) {
    wl_display_disconnect(display);
}

} // namespace

// The callbacks behind libwayland's C listener tables; the data pointer is the WaylandOutputNames
// object in each of them. libwayland aborts when an event arrives whose table entry is null, so
// events of no interest get empty functions. Binding a higher version of an interface means adding
// entries for the events it brings.
struct WaylandOutputNamesListeners {
    static void Global(void* data, wl_registry* registry, std::uint32_t global,
                       const char* interface, std::uint32_t version) {
        auto* names = static_cast<WaylandOutputNames*>(data);
        // An older manager is passed over because its outputs would carry no names; wl_output then
        // serves alone.
        if (std::strcmp(interface, zxdg_output_manager_v1_interface.name) == 0 &&
            version >= kXdgOutputVersion) {
            names->FXdgOutputs.reset(static_cast<zxdg_output_manager_v1*>(wl_registry_bind(
                registry, global, &zxdg_output_manager_v1_interface, kXdgOutputVersion)));
            // Globals come in no fixed order. Outputs announced before the manager get their
            // xdg-output here, later ones in the branch below.
            for (auto& output : names->FOutputs)
                names->AddXdgOutput(*output);
        } else if (std::strcmp(interface, wl_output_interface.name) == 0) {
            auto output = std::make_unique<WaylandOutputNames::Output>();
            // Kept because the registry reports a removal by this number alone.
            output->global = global;
            // Binding above the announced version is a protocol error, and above 4 the listener
            // table would lack entries. An output at version 3 is bound at 3 and sends no name
            // itself; one at version 5 is bound at 4.
            output->output = WaylandProxy<wl_output>(
                static_cast<wl_output*>(wl_registry_bind(registry, global, &wl_output_interface,
                                                         std::min(version, kOutputVersion))),
                &wl_output_destroy);
            // The data is the whole list, not this record, so handlers look the record up by
            // proxy. The record may join the list after this call, since events are delivered only
            // in a later dispatch.
            wl_output_add_listener(output->output.get(), &kOutput, names);
            if (names->FXdgOutputs)
                names->AddXdgOutput(*output);
            names->FOutputs.push_back(std::move(output));
        }
    }
    static void GlobalRemove(void* data, wl_registry*, std::uint32_t global) {
        // Removals of other kinds of globals arrive here too and match nothing. Erasing a record
        // destroys its xdg-output before its wl_output, as members go in reverse order.
        std::erase_if(static_cast<WaylandOutputNames*>(data)->FOutputs,
                      [global](const auto& output) { return output->global == global; });
    }
    static constexpr wl_registry_listener kRegistry = {.global = Global,
                                                       .global_remove = GlobalRemove};

    // Without xdg-output the output's own position and name serve.
    static void Geometry(void* data, wl_output* proxy, std::int32_t x, std::int32_t y, std::int32_t,
                         std::int32_t, std::int32_t, const char*, const char*, std::int32_t) {
        auto* output = static_cast<WaylandOutputNames*>(data)->Find(proxy);
        // A later geometry event must not overwrite the logical position, which can differ from
        // this one on a scaled desktop.
        if (output && !output->xdgOutput) {
            output->x = x;
            output->y = y;
        }
    }
    static void Mode(void*, wl_output*, std::uint32_t, std::int32_t, std::int32_t, std::int32_t) {}
    static void Done(void*, wl_output*) {}
    static void Scale(void*, wl_output*, std::int32_t) {}
    // Writes the same field as XdgName; where both events come, the later one stands.
    static void Name(void* data, wl_output* proxy, const char* name) {
        if (auto* output = static_cast<WaylandOutputNames*>(data)->Find(proxy))
            output->name = name;
    }
    static void Description(void*, wl_output*, const char*) {}
    static constexpr wl_output_listener kOutput = {.geometry = Geometry,
                                                   .mode = Mode,
                                                   .done = Done,
                                                   .scale = Scale,
                                                   .name = Name,
                                                   .description = Description};

    // xdg-output gives the place in the desktop's logical pixels, the
    // coordinates XWayland's monitors have too.
    static void LogicalPosition(void* data, zxdg_output_v1* proxy, std::int32_t x, std::int32_t y) {
        if (auto* output = static_cast<WaylandOutputNames*>(data)->Find(proxy)) {
            output->x = x;
            output->y = y;
        }
    }
    static void LogicalSize(void*, zxdg_output_v1*, std::int32_t, std::int32_t) {}
    static void XdgDone(void*, zxdg_output_v1*) {}
    static void XdgName(void* data, zxdg_output_v1* proxy, const char* name) {
        if (auto* output = static_cast<WaylandOutputNames*>(data)->Find(proxy))
            output->name = name;
    }
    static void XdgDescription(void*, zxdg_output_v1*, const char*) {}
    static constexpr zxdg_output_v1_listener kXdgOutput = {.logical_position = LogicalPosition,
                                                           .logical_size = LogicalSize,
                                                           .done = XdgDone,
                                                           .name = XdgName,
                                                           .description = XdgDescription};
};

// Waits for at most two round trips, each with its own limit, so a compositor that does not
// respond yields null instead of blocking for good.
std::unique_ptr<WaylandOutputNames> WaylandOutputNames::Connect() {
    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        return nullptr;
    // From here on the object owns the connection, so the early return below also disconnects.
    std::unique_ptr<WaylandOutputNames> names(new WaylandOutputNames(display));
    names->FRegistry.reset(wl_display_get_registry(display));
    wl_registry_add_listener(names->FRegistry.get(), &WaylandOutputNamesListeners::kRegistry,
                             names.get());
    // The globals, then the outputs' first events.
    for (int pass = 0; pass < 2; ++pass)
        if (RoundtripWithin(display, kAnswerLimit) != RoundtripResult::Answered)
            return nullptr;
    names->FNotifier =
        std::make_unique<QSocketNotifier>(wl_display_get_fd(display), QSocketNotifier::Read);
    // The plain pointer in the lambda stays valid because the object owns the notifier and
    // destroys it first.
    QObject::connect(names->FNotifier.get(), &QSocketNotifier::activated, names->FNotifier.get(),
                     [raw = names.get()] { raw->Dispatch(); });
    return names;
}

// The registry and manager start out null but with their destroy functions set, so a later reset
// needs only the pointer. A null pointer never reaches the destroy function.
WaylandOutputNames::WaylandOutputNames(wl_display* display)
    : FDisplay(display, &Disconnect), FRegistry(nullptr, &wl_registry_destroy),
      FXdgOutputs(nullptr, &zxdg_output_manager_v1_destroy) {}

WaylandOutputNames::~WaylandOutputNames() {
    // Before the connection's descriptor closes.
    FNotifier.reset();
    // The other members follow in reverse order of declaration: the manager, the registry, and the
    // connection last, since destroying a proxy needs a live connection.
    FOutputs.clear();
}

// The corner has to match exactly. With outputs at (0, 0) and (1920, 0), asking for (1920, 0)
// gives the second name and (1919, 0) gives an empty string. Of mirrored outputs that share a
// corner, the first named one in the list answers.
std::string WaylandOutputNames::NameAt(int x, int y) const {
    for (const auto& output : FOutputs)
        if (output->x == x && output->y == y && !output->name.empty())
            return output->name;
    return {};
}

void WaylandOutputNames::Dispatch() {
    // Preparing to read fails while events are still queued, so the queue is emptied first. Once
    // it succeeds, the read below must follow, as other readers of the connection would wait for
    // it.
    while (wl_display_prepare_read(FDisplay.get()) != 0)
        wl_display_dispatch_pending(FDisplay.get());
    // Reading only queues the events; the second call runs the listeners.
    if (wl_display_read_events(FDisplay.get()) < 0 ||
        wl_display_dispatch_pending(FDisplay.get()) < 0) {
        // The compositor went away: the names known last stay.
        FNotifier->setEnabled(false);
        // With the notifier left on, a closed socket would stay readable and wake the event loop
        // without end.
        return;
    }
    // Listeners may have made requests, such as binding an output just plugged in. These wait in
    // the client's buffer until flushed, and the answers with the name would not come.
    wl_display_flush(FDisplay.get());
}

// Needs the manager and the output's own proxy in place, which both callers in the registry
// listener see to.
void WaylandOutputNames::AddXdgOutput(Output& output) {
    output.xdgOutput = WaylandProxy<zxdg_output_v1>(
        zxdg_output_manager_v1_get_xdg_output(FXdgOutputs.get(), output.output.get()),
        &zxdg_output_v1_destroy);
    zxdg_output_v1_add_listener(output.xdgOutput.get(), &WaylandOutputNamesListeners::kXdgOutput,
                                this);
}

// Takes an untyped pointer so that one search serves both kinds of proxy. Null means that no
// record holds the proxy, and callers then drop the event.
WaylandOutputNames::Output* WaylandOutputNames::Find(const void* proxy) {
    for (auto& output : FOutputs)
        if (output->output.get() == proxy || output->xdgOutput.get() == proxy)
            return output.get();
    return nullptr;
}

} // namespace lumivane
