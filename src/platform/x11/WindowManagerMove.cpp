/*
 * Passes a window drag to the window manager by the _NET_WM_MOVERESIZE message.
 * WindowManagerMovesWindows reads from the root window whether the message is supported;
 * StartWindowManagerMove sends it without checking that again. Its true result means only that the
 * request went out, so callers that need the move to happen ask the first function beforehand.
 */
#include "platform/x11/WindowManagerMove.h"

#include "platform/x11/X11Connection.h"
#include "platform/x11/XcbAtoms.h"
#include "platform/x11/XcbOwned.h"

#include <algorithm>
#include <vector>
#include <xcb/xcb.h>

namespace lumivane {

namespace {

// The root window of this screen serves both functions: the window manager lists its features
// there and listens there for requests.
const xcb_screen_t* FirstScreen(xcb_connection_t* connection) {
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
}

// What data.l[2] asks for: a move with the pointer.
constexpr uint32_t kMoveWithPointer = 8;
// What data.l[4] says: the request comes from an ordinary program.
constexpr uint32_t kFromApplication = 1;

} // namespace

bool WindowManagerMovesWindows() {
    xcb_connection_t* connection = X11Connection();
    const xcb_screen_t* screen = connection ? FirstScreen(connection) : nullptr;
    if (!screen)
        return false;
    static constexpr const char* kNames[] = {"_NET_SUPPORTED", "_NET_WM_MOVERESIZE"};
    const std::vector<xcb_atom_t> names = InternAtoms(connection, kNames);
    const xcb_atom_t supported = names[0];
    const xcb_atom_t moveResize = names[1];
    const XcbOwned<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, screen->root, supported, XCB_ATOM_ATOM, 0, 1024), nullptr));
    // An atom of None would name no feature, so it is ruled out before the search.
    if (!reply || reply->format != 32 || moveResize == XCB_ATOM_NONE)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    // The length is in bytes, four to an atom. The request above asks for up to 1024 atoms, so a
    // list of 80 atoms comes back as 320 bytes.
    const auto count = static_cast<std::size_t>(xcb_get_property_value_length(reply.get())) / 4;
    // An empty list makes both ends equal, and the answer is false.
    return std::find(atoms, atoms + count, moveResize) != atoms + count;
}

bool StartWindowManagerMove(std::uint32_t window, const QPoint& rootPressPosition,
                            std::uint32_t button) {
    xcb_connection_t* connection = X11Connection();
    const xcb_screen_t* screen = connection ? FirstScreen(connection) : nullptr;
    if (!screen)
        return false;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    // Format 32 makes the data five 32-bit values, filled below in the order the protocol sets: x,
    // y, direction, button and source.
    message.format = 32;
    // Names the window to move, although the event itself is sent to the root window.
    message.window = window;
    static constexpr const char* kMoveResize[] = {"_NET_WM_MOVERESIZE"};
    message.type = InternAtoms(connection, kMoveResize).front();
    message.data.data32[0] = static_cast<uint32_t>(rootPressPosition.x());
    message.data.data32[1] = static_cast<uint32_t>(rootPressPosition.y());
    message.data.data32[2] = kMoveWithPointer;
    message.data.data32[3] = button;
    message.data.data32[4] = kFromApplication;
    // The press gave the program the pointer; the window manager can only
    // take it once the program lets go.
    xcb_ungrab_pointer(connection, XCB_CURRENT_TIME);
    // Events sent to the root window with these two masks reach the client that manages its
    // children, which is the window manager.
    xcb_send_event(connection, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    // Sends the release of the pointer and the message together. The server handles one client's
    // requests in order, so the pointer is free by the time the window manager sees the message.
    xcb_flush(connection);
    return true;
}

} // namespace lumivane
