#pragma once

#include "platform/wayland/WaylandProxy.h"

#include <QImage>
#include <QRegion>
#include <QSize>
#include <memory>
#include <vector>
#include <wayland-client.h>

namespace lumivane {

// One ARGB8888 (premultiplied) buffer in shared memory that the compositor
// reads the surface's pixels from. It is busy from its attachment until the
// compositor releases it, and meanwhile must not be written.
class ShmBuffer {
public:
    // Null when the shared memory cannot be had.
    static std::unique_ptr<ShmBuffer> Create(wl_shm* shm, const QSize& size);
    ~ShmBuffer();
    ShmBuffer(const ShmBuffer&) = delete;
    ShmBuffer& operator=(const ShmBuffer&) = delete;

    QSize Size() const { return FImage.size(); }
    bool Busy() const { return FBusy; }
    wl_buffer* Buffer() const { return FBuffer.get(); }

    // Brings the buffer up to `image` (of the same size): the areas that
    // changed since it was last written, and `changed`.
    void CopyFrom(const QImage& image, const QRegion& changed);
    // What changed in the image while the buffer was not written.
    void MissChange(const QRegion& changed) { FStale += changed; }
    // Attached to the surface: busy until the compositor releases it.
    void MarkBusy() { FBusy = true; }

private:
    ShmBuffer(void* memory, std::size_t bytes, wl_buffer* buffer, const QSize& size);

    void* FMemory;
    std::size_t FBytes;
    WaylandProxy<wl_buffer> FBuffer;
    QImage FImage; // wraps the shared memory
    QRegion FStale;
    bool FBusy = false;
};

// The buffer to write the next frame into: a free one the compositor does
// not show, else the shown one if the compositor has let it go, else a new
// one (up to three: one shown, one being replaced, one spare while the
// compositor is slow to release), else the oldest one not shown, which at
// worst shows one frame mixed. Null when none can be had.
ShmBuffer* NextBuffer(std::vector<std::unique_ptr<ShmBuffer>>& buffers, ShmBuffer* front,
                      wl_shm* shm, const QSize& size);

} // namespace lumivane
