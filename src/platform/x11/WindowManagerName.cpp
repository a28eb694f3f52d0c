/*
 * Asks the X server for the window manager's name in two steps: a property on the root window
 * gives a second window, and that window's own name property holds the answer. Each request waits
 * for its reply before the next goes out, so a call costs up to five round trips. Whatever is
 * absent or of the wrong format ends in an empty string.
 */
#include "platform/x11/WindowManagerName.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace lumivane {

namespace {

using PropertyReply = std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    // The 1 asks only for an atom that already exists: a name nobody has used gives XCB_ATOM_NONE
    // and adds nothing to the server.
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 1, static_cast<uint16_t>(std::strlen(name)), name),
            nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

PropertyReply Property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                       xcb_atom_t type) {
    // The 256 counts 32-bit words, so at most 1024 bytes of a value come back.
    return PropertyReply(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, property, type, 0, 256), nullptr),
        &std::free);
}

} // namespace

std::string WindowManagerName(xcb_connection_t* connection) {
    const xcb_atom_t check = Atom(connection, "_NET_SUPPORTING_WM_CHECK");
    const xcb_atom_t name = Atom(connection, "_NET_WM_NAME");
    const xcb_atom_t utf8 = Atom(connection, "UTF8_STRING");
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    if (check == XCB_ATOM_NONE || name == XCB_ATOM_NONE || utf8 == XCB_ATOM_NONE || !screens.rem)
        return {};
    const PropertyReply child = Property(connection, screens.data->root, check, XCB_ATOM_WINDOW);
    // The length is in bytes, and one window id takes 4. A property that is not set has format 0
    // and stops here.
    if (!child || child->format != 32 || xcb_get_property_value_length(child.get()) < 4)
        return {};
    const xcb_window_t window =
        *static_cast<const xcb_window_t*>(xcb_get_property_value(child.get()));
    const PropertyReply reply = Property(connection, window, name, utf8);
    if (!reply || reply->format != 8)
        return {};
    return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                       static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
}

bool KeepsOnlyDocksForDesktop(const std::string& windowManagerName) {
    return windowManagerName == "KWin";
}

} // namespace lumivane
