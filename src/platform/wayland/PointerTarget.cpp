#include "platform/wayland/PointerTarget.h"

#include <linux/input-event-codes.h>

namespace lumivane {

Qt::MouseButton QtButton(std::uint32_t button) {
    switch (button) {
    case BTN_LEFT:
        return Qt::LeftButton;
    case BTN_RIGHT:
        return Qt::RightButton;
    case BTN_MIDDLE:
        return Qt::MiddleButton;
    case BTN_SIDE:
        return Qt::BackButton;
    case BTN_EXTRA:
        return Qt::ForwardButton;
    default:
        return Qt::ExtraButton4;
    }
}

} // namespace lumivane
