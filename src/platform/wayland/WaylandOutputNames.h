#pragma once

#include "platform/wayland/WaylandProxy.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QSocketNotifier;
struct wl_display;
struct wl_output;
struct wl_registry;
struct zxdg_output_manager_v1;
struct zxdg_output_v1;

namespace lumivane {

// The names the Wayland compositor gives its outputs (such as "HDMI-A-1"),
// by the place of each on the desktop, followed while the program runs.
// XWayland before version 23 names its monitors "XWAYLAND0", "XWAYLAND1",
// ... in the order it learns of them, so a monitor unplugged and plugged in
// again comes back under another name; the compositor's own name stays.
class WaylandOutputNames {
public:
    // Null when no compositor answers.
    static std::unique_ptr<WaylandOutputNames> Connect();
    ~WaylandOutputNames();

    // The name of the output whose top-left corner is at that place of the
    // desktop; empty when none is known there.
    std::string NameAt(int x, int y) const;

private:
    struct Output {
        std::uint32_t global = 0;
        WaylandProxy<wl_output> output{nullptr, nullptr};
        WaylandProxy<zxdg_output_v1> xdgOutput{nullptr, nullptr};
        std::string name;
        int x = 0;
        int y = 0;
    };

    explicit WaylandOutputNames(wl_display* display);
    void Dispatch();
    void AddXdgOutput(Output& output);
    Output* Find(const void* proxy);

    friend struct WaylandOutputNamesListeners;

    WaylandProxy<wl_display> FDisplay;
    WaylandProxy<wl_registry> FRegistry;
    WaylandProxy<zxdg_output_manager_v1> FXdgOutputs;
    std::vector<std::unique_ptr<Output>> FOutputs;
    std::unique_ptr<QSocketNotifier> FNotifier;
};

} // namespace lumivane
