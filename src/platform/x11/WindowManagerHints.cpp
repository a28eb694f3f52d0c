/*
 * Tells the window manager how to treat a window, mostly by writing properties on the widget's
 * native X window. The functions share one pattern: get the connection, look up the atoms, send
 * the request and flush. Without an X11 connection they change nothing, except that raising falls
 * back to Qt. Property writes replace the whole value, so a function that means to keep part of
 * the old one has to read it first. None of them waits to learn whether the window manager
 * complied.
 */
#include "platform/x11/WindowManagerHints.h"

#include "platform/x11/X11Connection.h"
#include "platform/x11/XcbAtoms.h"
#include "platform/x11/XcbOwned.h"

#include <QWidget>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>
#include <xcb/xcb.h>

namespace lumivane {

namespace {

// The window states asked for, first the property that holds them. Sticky:
// on every workspace, also those added later.
std::vector<xcb_atom_t> StateAtoms(xcb_connection_t* connection) {
    // The order matters: AddStayOnTopStates takes the first atom as the property and the rest as
    // its values.
    static constexpr const char* kNames[] = {"_NET_WM_STATE",
                                             "_NET_WM_STATE_ABOVE",
                                             "_NET_WM_STATE_SKIP_TASKBAR",
                                             "_NET_WM_STATE_SKIP_PAGER",
                                             "_NET_WM_STATE_STAYS_ON_TOP",
                                             "_NET_WM_STATE_STICKY"};
    return InternAtoms(connection, kNames);
}

// What _NET_WM_DESKTOP says for a window on every workspace.
constexpr uint32_t kAllDesktops = 0xFFFFFFFF;

// Writes a single 32-bit value, as the format 32 and the count 1 say.
void SetCardinal(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                 uint32_t value) {
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, XCB_ATOM_CARDINAL, 32,
                        1, &value);
}

// Reads at most 256 units of 32 bits, that is 1024 bytes, and leaves the property in place. The
// result is null when the request fails, as for a window that no longer exists. A missing property
// gives format 0, and one of another type comes back without its value, so callers check format
// and length before they read.
XcbOwned<xcb_get_property_reply_t> Property(xcb_connection_t* connection, xcb_window_t window,
                                            xcb_atom_t property, xcb_atom_t type) {
    return XcbOwned<xcb_get_property_reply_t>(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, 256), nullptr));
}

// The name the running window manager gives itself (_NET_WM_NAME of the
// window that _NET_SUPPORTING_WM_CHECK names), such as "KWin"; empty
// without a window manager that says.
std::string WindowManagerName(xcb_connection_t* connection) {
    static constexpr const char* kNames[] = {"_NET_SUPPORTING_WM_CHECK", "_NET_WM_NAME",
                                             "UTF8_STRING"};
    const std::vector<xcb_atom_t> atoms = InternAtoms(connection, kNames);
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    if (!screens.rem)
        return {};
    const auto child = Property(connection, screens.data->root, atoms[0], XCB_ATOM_WINDOW);
    // The window id may be read only when the value holds at least one whole 32-bit item.
    if (!child || child->format != 32 || xcb_get_property_value_length(child.get()) < 4)
        return {};
    const xcb_window_t window =
        *static_cast<const xcb_window_t*>(xcb_get_property_value(child.get()));
    // The check property can outlive the window manager that set it. Its window is then gone, the
    // request fails and the name stays empty.
    const auto name = Property(connection, window, atoms[1], atoms[2]);
    if (!name || name->format != 8)
        return {};
    // The value carries no closing zero byte, so its length has to come from the reply.
    return std::string(static_cast<const char*>(xcb_get_property_value(name.get())),
                       static_cast<std::size_t>(xcb_get_property_value_length(name.get())));
}

// KWin 6 hides every window but docks and the desktop while it shows the
// desktop, windows set to stay above too; KWin 5 takes docks the same way.
bool KeepsOnlyDocksForDesktop(const std::string& windowManagerName) {
    return windowManagerName == "KWin";
}

void SetAtom(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
             xcb_atom_t value) {
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, XCB_ATOM_ATOM, 32, 1,
                        &value);
}

} // namespace

void AddStayOnTopStates(QWidget& window) {
    xcb_connection_t* connection = X11Connection();
    // winId() creates the native window if the widget has none yet, which gives the property a
    // window to be set on before the first show.
    const auto id = static_cast<xcb_window_t>(window.winId());
    if (!connection)
        return;
    // An unmapped window sets its initial states through the property;
    // the window manager reads it when the window is mapped.
    std::vector<xcb_atom_t> atoms = StateAtoms(connection);
    const xcb_atom_t wmState = atoms.front();
    if (wmState == XCB_ATOM_NONE)
        return;
    // States whose atom is None are left out, so one that is unavailable does not keep the others
    // from being set.
    std::vector<xcb_atom_t> states;
    for (auto atom = atoms.begin() + 1; atom != atoms.end(); ++atom)
        if (*atom != XCB_ATOM_NONE)
            states.push_back(*atom);
    // Replaces the full list: a state set earlier by other means is lost unless it is among these.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, wmState, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(states.size()), states.data());
    // xcb only buffers requests. Without the flush the property might reach the server after the
    // window is mapped, too late to count as its initial state.
    xcb_flush(connection);
}

void ShowOnEveryWorkspace(QWidget& window) {
    xcb_connection_t* connection = X11Connection();
    if (!connection)
        return;
    static constexpr const char* kNames[] = {"_NET_WM_DESKTOP"};
    const xcb_atom_t desktop = InternAtoms(connection, kNames).front();
    if (desktop == XCB_ATOM_NONE)
        return;
    SetCardinal(connection, static_cast<xcb_window_t>(window.winId()), desktop, kAllDesktops);
    xcb_flush(connection);
}

// False also covers a missing connection or atom, in which case the window type stays as it was.
bool KeepThroughShowingDesktop(QWidget& window) {
    xcb_connection_t* connection = X11Connection();
    if (!connection)
        return false;
    const bool dock = KeepsOnlyDocksForDesktop(WindowManagerName(connection));
    // Written every time: the window manager may have been replaced since
    // the window was last shown.
    static constexpr const char* kNames[] = {"_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_DOCK",
                                             "_NET_WM_WINDOW_TYPE_NORMAL"};
    const std::vector<xcb_atom_t> atoms = InternAtoms(connection, kNames);
    // The ordinary type is written out rather than left unset, so that a window made a dock under
    // KWin stops being one under another window manager.
    const xcb_atom_t type = dock ? atoms[1] : atoms[2];
    if (atoms[0] == XCB_ATOM_NONE || type == XCB_ATOM_NONE)
        return false;
    SetAtom(connection, static_cast<xcb_window_t>(window.winId()), atoms[0], type);
    xcb_flush(connection);
    return dock;
}

// Edits the list of protocols instead of clearing it. The others have to survive: without
// WM_DELETE_WINDOW, for one, a window manager may end the program's connection when the user
// closes the window.
void DeclineKeyboardFocus(QWidget& window) {
    xcb_connection_t* connection = X11Connection();
    if (!connection)
        return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    static constexpr const char* kNames[] = {"WM_PROTOCOLS", "WM_TAKE_FOCUS"};
    const std::vector<xcb_atom_t> atoms = InternAtoms(connection, kNames);
    const xcb_atom_t protocols = atoms[0];
    const xcb_atom_t takeFocus = atoms[1];
    if (protocols == XCB_ATOM_NONE || takeFocus == XCB_ATOM_NONE)
        return;
    const XcbOwned<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, id, protocols, XCB_ATOM_ATOM, 0, 64), nullptr));
    // A window without the property gives format 0 and has nothing to withdraw.
    if (!reply || reply->format != 32)
        return;
    const auto* announced = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    // The length is in bytes and an atom takes four, so 12 bytes are three atoms.
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    std::vector<xcb_atom_t> kept;
    for (int i = 0; i < count; ++i)
        if (announced[i] != takeFocus)
            kept.push_back(announced[i]);
    // Nothing was removed, so a repeated call ends here without a write.
    if (static_cast<int>(kept.size()) == count)
        return;
    // From WM_DELETE_WINDOW, WM_TAKE_FOCUS and _NET_WM_PING, for example, the first and last are
    // written back in their old order.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, protocols, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(kept.size()), kept.data());
    xcb_flush(connection);
}

void RaiseWithoutActivating(QWidget& window) {
    xcb_connection_t* connection = X11Connection();
    if (!connection) {
        window.raise();
        return;
    }
    // Only the stacking mode is named in the request, so position and size stay untouched. With no
    // sibling window given, above means the top of the whole stack.
    const uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(connection, static_cast<xcb_window_t>(window.winId()),
                         XCB_CONFIG_WINDOW_STACK_MODE, &above);
    xcb_flush(connection);
}

} // namespace lumivane
