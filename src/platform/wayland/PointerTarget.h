#pragma once

#include <QPointF>
#include <Qt>
#include <cstdint>

namespace lumivane {

// Notes a press or release of `button` (a Linux input code) in the buttons
// `held`, and returns it as Qt's button.
Qt::MouseButton TrackButton(Qt::MouseButtons& held, std::uint32_t button, bool pressed);

// A surface of the program's own that the pointer can be over, as the
// compositor reports it: where it is in surface coordinates, how far it
// moved, the end of one input event, its buttons (Linux input codes).
class PointerTarget {
public:
    virtual void PointerMoved(const QPointF& local) = 0;
    virtual void PointerMovedBy(const QPointF& delta) = 0;
    virtual void PointerFrame() = 0;
    virtual void PointerButton(std::uint32_t button, bool pressed) = 0;

protected:
    ~PointerTarget() = default;
};

} // namespace lumivane
