/*
 * Makes shared-memory pixel buffers and chooses which one takes the next frame. The program draws
 * through a QImage laid over the same memory that the compositor reads. Each buffer gathers in
 * FStale the areas it has missed, so with several in turn CopyFrom can bring any of them up to
 * date without copying the whole image. The busy flag, set on attaching and cleared by the release
 * event, steers NextBuffer.
 */
#include "platform/wayland/ShmBuffer.h"

#include "common/ProgramIdentity.h"
#include "platform/linux/FileDescriptor.h"

#include <QPainter>
#include <cstdint>
#include <limits>
#include <sys/mman.h>
#include <unistd.h>

namespace lumivane {

namespace {

// The data pointer is the buffer's own FBusy, so the object must stay at one address while its
// wl_buffer lives.
const wl_buffer_listener kBufferListener = {
    .release = [](void* data, wl_buffer*) { *static_cast<bool*>(data) = false; },
};

} // namespace

std::unique_ptr<ShmBuffer> ShmBuffer::Create(wl_shm* shm, const QSize& size) {
    if (size.isEmpty())
        return nullptr;
    const std::int64_t stride = std::int64_t{size.width()} * 4;
    const std::int64_t bytes = stride * size.height();
    // The pool's size is passed as a signed 32-bit number. An image of 30000 by 20000 would need
    // 2,400,000,000 bytes and gets null.
    if (bytes > std::numeric_limits<std::int32_t>::max())
        return nullptr;
    const FileDescriptor fd(memfd_create(kProgramFolderName, MFD_CLOEXEC));
    // A new memfd is empty; it needs its full length before the mapping can be written.
    if (fd.Get() < 0 || ftruncate(fd.Get(), bytes) != 0)
        return nullptr;
    void* memory = mmap(nullptr, static_cast<std::size_t>(bytes), PROT_READ | PROT_WRITE,
                        MAP_SHARED, fd.Get(), 0);
    if (memory == MAP_FAILED)
        return nullptr;
    // The buffer keeps the memory; the pool and the descriptor go at the end.
    const WaylandProxy<wl_shm_pool> pool(
        wl_shm_create_pool(shm, fd.Get(), static_cast<std::int32_t>(bytes)), &wl_shm_pool_destroy);
    wl_buffer* buffer =
        wl_shm_pool_create_buffer(pool.get(), 0, size.width(), size.height(),
                                  static_cast<std::int32_t>(stride), WL_SHM_FORMAT_ARGB8888);
    return std::unique_ptr<ShmBuffer>(
        new ShmBuffer(memory, static_cast<std::size_t>(bytes), buffer, size));
}

ShmBuffer::ShmBuffer(void* memory, std::size_t bytes, wl_buffer* buffer, const QSize& size)
    : FMemory(memory), FBytes(bytes), FBuffer(buffer, &wl_buffer_destroy),
      // ARGB8888 is a 32-bit word per pixel in the machine's byte order, as
      // the premultiplied QImage keeps them.
      FImage(static_cast<uchar*>(memory), size.width(), size.height(), size.width() * 4,
             QImage::Format_ARGB32_Premultiplied),
      FStale(QRect(QPoint(0, 0), size)) {
    wl_buffer_add_listener(buffer, &kBufferListener, &FBusy);
}

ShmBuffer::~ShmBuffer() {
    // The wl_buffer goes before the memory it stands for is unmapped.
    FBuffer.reset();
    munmap(FMemory, FBytes);
}

void ShmBuffer::CopyFrom(const QImage& image, const QRegion& changed) {
    // LayerSurface reports changes to its buffers through MissChange first and passes an empty
    // region here, so FStale alone decides what is copied.
    FStale += changed;
    // MissChange does not clip, and the row copies below must stay inside the mapping.
    const QRegion stale = FStale & QRect(QPoint(0, 0), FImage.size());
    if (image.format() == QImage::Format_ARGB32_Premultiplied) {
        for (const QRect& part : stale)
            for (int y = part.top(); y <= part.bottom(); ++y)
                std::copy_n(reinterpret_cast<const std::uint32_t*>(image.constScanLine(y)) +
                                part.left(),
                            part.width(),
                            reinterpret_cast<std::uint32_t*>(FImage.scanLine(y)) + part.left());
    } else {
        QPainter painter(&FImage);
        // Source replaces the old pixels, alpha included; the default mode would blend the new
        // ones over them.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        for (const QRect& part : stale)
            painter.drawImage(part, image, part);
    }
    FStale = QRegion();
}

ShmBuffer* NextBuffer(std::vector<std::unique_ptr<ShmBuffer>>& buffers, ShmBuffer* front,
                      wl_shm* shm, const QSize& size) {
    constexpr std::size_t kMaxBuffers = 3;
    for (const auto& buffer : buffers)
        if (!buffer->Busy() && buffer.get() != front)
            return buffer.get();
    // The front buffer is also free when its frame was drawn but not yet attached; it is then
    // simply drawn over.
    if (front && !front->Busy())
        return front;
    if (buffers.size() < kMaxBuffers)
        if (std::unique_ptr<ShmBuffer> made = ShmBuffer::Create(shm, size)) {
            buffers.push_back(std::move(made));
            return buffers.back().get();
        }
    for (const auto& buffer : buffers)
        if (buffer.get() != front)
            return buffer.get();
    return nullptr;
}

} // namespace lumivane
