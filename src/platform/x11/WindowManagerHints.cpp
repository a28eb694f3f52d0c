#include "platform/x11/WindowManagerHints.h"

#include "platform/x11/X11Connection.h"

#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <xcb/xcb.h>

namespace lumivane {

namespace {

// The window states asked for, first the property that holds them. All
// requests go out before the first answer is read: one round trip.
std::vector<xcb_atom_t> StateAtoms(xcb_connection_t* connection) {
    static constexpr const char* kNames[] = {
        "_NET_WM_STATE", "_NET_WM_STATE_ABOVE", "_NET_WM_STATE_SKIP_TASKBAR",
        "_NET_WM_STATE_SKIP_PAGER", "_NET_WM_STATE_STAYS_ON_TOP"};
    std::vector<xcb_intern_atom_cookie_t> cookies;
    for (const char* name : kNames)
        cookies.push_back(
            xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name));
    std::vector<xcb_atom_t> atoms;
    for (const auto cookie : cookies) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
        atoms.push_back(reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE});
        std::free(reply);
    }
    return atoms;
}

} // namespace

void AddStayOnTopStates(QWidget& window) {
    xcb_connection_t* connection = X11Connection();
    const auto id = static_cast<xcb_window_t>(window.winId());
    if (!connection)
        return;
    // An unmapped window sets its initial states through the property;
    // the window manager reads it when the window is mapped.
    std::vector<xcb_atom_t> atoms = StateAtoms(connection);
    const xcb_atom_t wmState = atoms.front();
    if (wmState == XCB_ATOM_NONE)
        return;
    std::vector<xcb_atom_t> states;
    for (auto atom = atoms.begin() + 1; atom != atoms.end(); ++atom)
        if (*atom != XCB_ATOM_NONE)
            states.push_back(*atom);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, wmState, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(states.size()), states.data());
    xcb_flush(connection);
}

void RaiseWithoutActivating(QWidget& window) {
    xcb_connection_t* connection = X11Connection();
    if (!connection) {
        window.raise();
        return;
    }
    const uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(connection, static_cast<xcb_window_t>(window.winId()),
                         XCB_CONFIG_WINDOW_STACK_MODE, &above);
    xcb_flush(connection);
}

} // namespace lumivane
