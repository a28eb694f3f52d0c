/*
 * Asks the X server for the pointer's state through the first screen's root window and waits for
 * the reply, so each call costs a round trip. A failure at any step reads as no button held.
 */
#include "platform/x11/PointerButtons.h"

#include "platform/x11/X11Connection.h"
#include "platform/x11/XcbOwned.h"

#include <xcb/xcb.h>

namespace lumivane {

bool PointerButtonHeld() {
    xcb_connection_t* connection = X11Connection();
    if (!connection)
        return false;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen)
        return false;
    const XcbOwned<xcb_query_pointer_reply_t> reply(
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, screen->root), nullptr));
    if (!reply)
        return false;
    // The reply's mask also holds modifier keys. Shift with button 1 gives 0x101, which leaves
    // 0x100 here; Shift alone leaves 0.
    constexpr unsigned kButtons = XCB_KEY_BUT_MASK_BUTTON_1 | XCB_KEY_BUT_MASK_BUTTON_2 |
                                  XCB_KEY_BUT_MASK_BUTTON_3 | XCB_KEY_BUT_MASK_BUTTON_4 |
                                  XCB_KEY_BUT_MASK_BUTTON_5;
    return (reply->mask & kButtons) != 0;
}

} // namespace lumivane
