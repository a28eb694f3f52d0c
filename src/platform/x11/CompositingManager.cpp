/*
 * Finds out whether a compositing manager runs by asking the X server who owns the selection named
 * after the screen. With DISPLAY set to ":0.1" that is _NET_WM_CM_S1. The screen number comes from
 * the environment, not from the connection passed in.
 */
#include "platform/x11/CompositingManager.h"

#include "platform/x11/XcbOwned.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <xcb/xcb.h>

namespace lumivane {

namespace {

// The screen of a display name such as ":0", ":1.2" or "host:0.1".
int DefaultScreenNumber() {
    // The dot is looked for only after the last colon, so "my.host:0" gives screen 0 and not a
    // piece of the host name. Without DISPLAY or a dot the screen is 0 too.
    const char* display = std::getenv("DISPLAY");
    const char* colon = display ? std::strrchr(display, ':') : nullptr;
    const char* dot = colon ? std::strchr(colon, '.') : nullptr;
    return dot ? std::atoi(dot + 1) : 0;
}

bool SelectionHasOwner(xcb_connection_t* connection, const std::string& name) {
    const XcbOwned<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 1, static_cast<uint16_t>(name.size()), name.c_str()), nullptr));
    // Only-if-exists: no atom, then nobody has ever owned the selection.
    const xcb_atom_t selection = atom ? atom->atom : xcb_atom_t{XCB_ATOM_NONE};
    if (selection == XCB_ATOM_NONE)
        return false;
    const XcbOwned<xcb_get_selection_owner_reply_t> owner(xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, selection), nullptr));
    // A failed request counts as no owner.
    return owner && owner->owner != XCB_WINDOW_NONE;
}

} // namespace

bool CompositingManagerRunning(xcb_connection_t* connection) {
    return SelectionHasOwner(connection, "_NET_WM_CM_S" + std::to_string(DefaultScreenNumber()));
}

} // namespace lumivane
