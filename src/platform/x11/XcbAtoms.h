#pragma once

#include "platform/x11/XcbOwned.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>
#include <xcb/xcb.h>

namespace lumivane {

// The atoms of the names, XCB_ATOM_NONE for those the server cannot make.
// All requests go out before the first answer is read: one round trip.
template <std::size_t N>
std::vector<xcb_atom_t> InternAtoms(xcb_connection_t* connection, const char* const (&names)[N]) {
    std::vector<xcb_intern_atom_cookie_t> cookies;
    for (const char* name : names)
        cookies.push_back(
            xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name));
    std::vector<xcb_atom_t> atoms;
    for (const auto cookie : cookies) {
        const XcbOwned<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(connection, cookie, nullptr));
        atoms.push_back(reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE});
    }
    return atoms;
}

} // namespace lumivane
