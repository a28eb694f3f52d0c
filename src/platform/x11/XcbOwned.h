#pragma once

#include <cstdlib>
#include <memory>

namespace lumivane {

struct XcbFree {
    void operator()(void* memory) const { std::free(memory); }
};

// A reply, error, event or list that xcb hands over to the caller, freed
// with its owner on every path.
template <typename T> using XcbOwned = std::unique_ptr<T, XcbFree>;

} // namespace lumivane
