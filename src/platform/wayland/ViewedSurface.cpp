/*
 * Wraps a wl_surface and its optional viewport, and registers it with the shell for pointer input.
 * The size and the attached buffer are pending state that the compositor applies together at
 * Commit.
 */
#include "platform/wayland/ViewedSurface.h"

#include "platform/wayland/LayerShell.h"
#include "platform/wayland/ShmBuffer.h"
#include "viewporter-client-protocol.h"

#include <algorithm>
#include <cmath>
#include <wayland-client.h>

namespace lumivane {

ViewedSurface::ViewedSurface(LayerShell& shell, PointerTarget& target)
    : FShell(shell),
      FSurface(wl_compositor_create_surface(shell.Compositor()), &wl_surface_destroy) {
    shell.Register(FSurface.get(), &target);
    if (shell.Viewporter())
        FViewport = WaylandProxy<wp_viewport>(
            wp_viewporter_get_viewport(shell.Viewporter(), FSurface.get()), &wp_viewport_destroy);
}

ViewedSurface::~ViewedSurface() {
    // This body runs before the members are destroyed, so the surface pointer is still valid as
    // the shell's key.
    FShell.Unregister(FSurface.get());
}

void ViewedSurface::SetSize(const QSize& size, double scale) {
    // The surface keeps what it was told until told otherwise.
    if (size == FSize && scale == FScale)
        return;
    FSize = size;
    FScale = scale;
    // The viewport takes the size itself and needs no scale. Without it the scale is rounded, to
    // at least 1: 1.25 becomes 1 and 1.5 becomes 2.
    if (FViewport)
        wp_viewport_set_destination(FViewport.get(), size.width(), size.height());
    else
        wl_surface_set_buffer_scale(FSurface.get(),
                                    std::max(1, static_cast<int>(std::lround(scale))));
}

void ViewedSurface::Attach(ShmBuffer& buffer, const QRegion& damage) {
    wl_surface_attach(FSurface.get(), buffer.Buffer(), 0, 0);
    for (const QRect& part : damage)
        wl_surface_damage_buffer(FSurface.get(), part.x(), part.y(), part.width(), part.height());
    // From here NextBuffer passes this buffer over while another is free.
    buffer.MarkBusy();
}

void ViewedSurface::Commit() {
    wl_surface_commit(FSurface.get());
}

} // namespace lumivane
