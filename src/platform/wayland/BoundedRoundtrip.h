#pragma once

#include <chrono>

struct wl_display;

namespace lumivane {

enum class RoundtripResult {
    Answered, // the compositor handled every request sent so far
    Failed,   // the connection broke
    TimedOut, // no answer within the limit
};

// wl_display_roundtrip with a limit: a compositor that hangs while the
// session starts must not hang the program with it. Events that arrive are
// dispatched as a roundtrip dispatches them.
RoundtripResult RoundtripWithin(wl_display* display, std::chrono::milliseconds limit);

} // namespace lumivane
