/*
 * Translates Linux button codes to Qt's and keeps the caller's set of held buttons in step with
 * presses and releases.
 */
#include "platform/wayland/PointerTarget.h"

#include <linux/input-event-codes.h>

namespace lumivane {

namespace {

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

} // namespace

Qt::MouseButton TrackButton(Qt::MouseButtons& held, std::uint32_t button, bool pressed) {
    const Qt::MouseButton qtButton = QtButton(button);
    // The set changes before the caller sends its mouse event, so a press is already in it and a
    // release already out.
    if (pressed)
        held |= qtButton;
    else
        held &= ~qtButton;
    return qtButton;
}

} // namespace lumivane
