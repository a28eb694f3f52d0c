/*
 * Has the server translate the window's corner (0, 0) into root coordinates, which holds however
 * many frames lie around it. The call blocks for the reply; a failed request, as for a destroyed
 * window, gives nothing.
 */
#include "platform/x11/WindowPlace.h"

#include "platform/x11/X11Connection.h"
#include "platform/x11/XcbOwned.h"

#include <xcb/xcb.h>

namespace lumivane {

std::optional<QPoint> WindowPlaceOnServer(std::uint32_t window) {
    xcb_connection_t* connection = X11Connection();
    if (!connection)
        return std::nullopt;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen)
        return std::nullopt;
    const XcbOwned<xcb_translate_coordinates_reply_t> reply(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, window, screen->root, 0, 0), nullptr));
    if (!reply)
        return std::nullopt;
    return QPoint(reply->dst_x, reply->dst_y);
}

} // namespace lumivane
