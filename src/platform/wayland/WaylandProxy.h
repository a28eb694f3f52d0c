#pragma once

#include <memory>

namespace lumivane {

// Owns one Wayland proxy and destroys it with the given request (such as
// wl_buffer_destroy), so that what the program makes on the compositor goes
// away with its owner.
template <typename T> using WaylandProxy = std::unique_ptr<T, void (*)(T*)>;

} // namespace lumivane
