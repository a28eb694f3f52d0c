/*
 * Sends a sync request and dispatches events until its callback answers or a deadline passes. Each
 * pass of RoundtripWithin keeps libwayland's order for reading: prepare, flush, wait in
 * WaitForEvents, read or cancel, then dispatch, which is where Done sets the flag that ends the
 * loop.
 */
#include "platform/wayland/BoundedRoundtrip.h"

#include <cerrno>
#include <cstdint>
#include <memory>
#include <poll.h>
#include <wayland-client.h>

namespace lumivane {

namespace {

void Done(void* data, wl_callback*, std::uint32_t) {
    *static_cast<bool*>(data) = true;
}

constexpr wl_callback_listener kDone = {.done = Done};

enum class Wait { Readable, DeadlinePassed, Broken };

// Waits until the connection's descriptor can be read.
Wait WaitForEvents(wl_display* display, std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        // Worked out anew on each pass, so that polls interrupted by signals do not stretch the
        // limit. Less than a millisecond left, say 0.7 ms, is cut to 0 and counts as passed.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return Wait::DeadlinePassed;
        pollfd watched{wl_display_get_fd(display), POLLIN, 0};
        const int ready = poll(&watched, 1, static_cast<int>(left.count()));
        if (ready > 0)
            return Wait::Readable;
        if (ready < 0 && errno != EINTR)
            return Wait::Broken;
    }
}

} // namespace

RoundtripResult RoundtripWithin(wl_display* display, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    bool answered = false;
    // Declared after `answered` and so destroyed before it: an answer that comes after a timeout
    // cannot write to a flag that is gone.
    const std::unique_ptr<wl_callback, decltype(&wl_callback_destroy)> sync(
        wl_display_sync(display), &wl_callback_destroy);
    if (!sync)
        return RoundtripResult::Failed;
    wl_callback_add_listener(sync.get(), &kDone, &answered);
    while (!answered) {
        // Preparing fails while events are still queued. They are dispatched first, and as one of
        // them may be the answer, the loop condition is checked again.
        if (wl_display_prepare_read(display) != 0) {
            if (wl_display_dispatch_pending(display) < 0)
                return RoundtripResult::Failed;
            continue;
        }
        // A full socket buffer (EAGAIN) drains while the compositor reads;
        // anything else is a broken connection.
        if (wl_display_flush(display) < 0 && errno != EAGAIN) {
            // A prepared read must be finished or cancelled, or other threads reading this display
            // would wait for it.
            wl_display_cancel_read(display);
            return RoundtripResult::Failed;
        }
        if (const Wait wait = WaitForEvents(display, deadline); wait != Wait::Readable) {
            wl_display_cancel_read(display);
            return wait == Wait::DeadlinePassed ? RoundtripResult::TimedOut
                                                : RoundtripResult::Failed;
        }
        if (wl_display_read_events(display) < 0 || wl_display_dispatch_pending(display) < 0)
            return RoundtripResult::Failed;
    }
    return RoundtripResult::Answered;
}

} // namespace lumivane
