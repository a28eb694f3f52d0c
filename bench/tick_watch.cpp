// Watches the clock windows' shapes and prints, for every change, the wall
// clock time at which the X server reported it. The clock reshapes a window
// whenever its text changes, so for "HH:nn:ss" these are the moments the
// seconds changed on screen. Usage: tick_watch SECONDS WINDOW-ID...
#include "platform/x11/XcbOwned.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <xcb/shape.h>
#include <xcb/xcb.h>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: tick_watch SECONDS WINDOW-ID...\n");
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection))
        return 1;
    const xcb_query_extension_reply_t* shape = xcb_get_extension_data(connection, &xcb_shape_id);
    if (!shape || !shape->present)
        return 1;
    for (int i = 2; i < argc; ++i)
        xcb_shape_select_input(connection,
                               static_cast<xcb_window_t>(std::strtoul(argv[i], nullptr, 0)), 1);
    xcb_flush(connection);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(std::atoi(argv[1]));
    pollfd fd{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (std::chrono::steady_clock::now() < end) {
        poll(&fd, 1, 100);
        while (
            const lumivane::XcbOwned<xcb_generic_event_t> event{xcb_poll_for_event(connection)}) {
            if ((event->response_type & 0x7F) == shape->first_event + XCB_SHAPE_NOTIFY) {
                const auto* notify = reinterpret_cast<xcb_shape_notify_event_t*>(event.get());
                const auto now = std::chrono::system_clock::now().time_since_epoch();
                std::printf("%u %.6f\n", notify->affected_window,
                            std::chrono::duration<double>(now).count());
            }
        }
        std::fflush(stdout);
    }
    xcb_disconnect(connection);
    return 0;
}
