#pragma once

#include "platform/wayland/WaylandProxy.h"

#include <QRegion>
#include <QSize>

struct wl_surface;
struct wp_viewport;

namespace lumivane {

class LayerShell;
class PointerTarget;
class ShmBuffer;

// A surface of the program's own on the compositor, with a viewport where
// the compositor offers one, so that buffers drawn at any scale cover the
// surface's size. The shell sends the pointer over it to its target for as
// long as it lives; a role (layer surface, popup) is given to it by its
// owner and must go first.
class ViewedSurface {
public:
    ViewedSurface(LayerShell& shell, PointerTarget& target);
    ~ViewedSurface();
    ViewedSurface(const ViewedSurface&) = delete;
    ViewedSurface& operator=(const ViewedSurface&) = delete;

    wl_surface* Surface() const { return FSurface.get(); }
    bool HasViewport() const { return FViewport != nullptr; }

    // The surface is `size` (in the compositor's coordinates) with buffers
    // of `scale` pixels to a unit; without a viewport only whole scales
    // can be told.
    void SetSize(const QSize& size, double scale);
    // Shows `buffer` from the next commit on, `damage` (buffer pixels)
    // being what differs from the buffer shown before. The buffer is busy
    // until the compositor releases it.
    void Attach(ShmBuffer& buffer, const QRegion& damage);
    void Commit();

private:
    LayerShell& FShell;
    // Made in this order, taken down in reverse.
    WaylandProxy<wl_surface> FSurface;
    WaylandProxy<wp_viewport> FViewport{nullptr, nullptr};
    QSize FSize; // as last told
    double FScale = 0;
};

} // namespace lumivane
