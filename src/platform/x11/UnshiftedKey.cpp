#include "platform/x11/UnshiftedKey.h"

#include "platform/x11/X11Connection.h"
#include "platform/x11/XcbKeySymbols.h"

#include <xcb/xcb_keysyms.h>

namespace lumivane {

std::uint32_t UnshiftedKeysym(std::uint32_t keycode) {
    xcb_connection_t* connection = X11Connection();
    if (!connection || keycode > 255)
        return 0;
    // Read afresh each time: the layout may have changed since the last
    // key, and this runs once per key press in a dialog.
    const XcbKeySymbols symbols(xcb_key_symbols_alloc(connection));
    if (!symbols)
        return 0;
    return xcb_key_symbols_get_keysym(symbols.get(), static_cast<xcb_keycode_t>(keycode), 0);
}

} // namespace lumivane
