#pragma once

#include <Qt>
#include <cstdint>

namespace lumivane {

// The Qt key of an XKB key symbol: the named keys a menu or dialog reacts
// to, and letters and digits by their upper-case character, as Qt names
// them. Qt::Key_unknown for the rest, which still carry their text.
Qt::Key QtKeyOfKeysym(std::uint32_t keysym);

} // namespace lumivane
