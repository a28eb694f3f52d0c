#pragma once

#include <memory>
#include <xcb/xcb_keysyms.h>

namespace lumivane {

struct XcbKeySymbolsFree {
    void operator()(xcb_key_symbols_t* symbols) const { xcb_key_symbols_free(symbols); }
};

// The keyboard mapping as read from the server at one moment.
using XcbKeySymbols = std::unique_ptr<xcb_key_symbols_t, XcbKeySymbolsFree>;

} // namespace lumivane
