/*
 * Creates a picture's shared memory and the compositor's buffer over it, and frees both. create
 * maps an unnamed file into the program and hands the same file to the compositor as a pool
 * holding one buffer. It then drops the pool and the file, which the mapping and the buffer keep
 * alive. The release listener clears busy and calls on_release.
 */
#include "platform/wayland/shm_buffer.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

namespace rc::platform::wayland {

std::unique_ptr<ShmBuffer> ShmBuffer::create(wl_shm* shm, int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    std::unique_ptr<ShmBuffer> b(new ShmBuffer);
    b->width_ = width;
    b->height_ = height;
    // Four bytes a pixel, counted in size_t before any product is taken: 1000 × 1000 gives
    // 4,000,000 bytes.
    b->bytes_ = std::size_t(width) * std::size_t(height) * 4;
    // An unnamed file: nothing is left behind in the file system, whatever ends the program.
    const int fd = memfd_create("roundclock-window", MFD_CLOEXEC);
    if (fd < 0) return nullptr;
    if (ftruncate(fd, off_t(b->bytes_)) != 0) {
        close(fd);
        return nullptr;
    }
    void* memory = mmap(nullptr, b->bytes_, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (memory == MAP_FAILED) {
        close(fd);
        return nullptr;
    }
    b->pixels_ = static_cast<std::uint32_t*>(memory);
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd, std::int32_t(b->bytes_));
    b->buffer_ = wl_shm_pool_create_buffer(pool, 0, width, height, width * 4, WL_SHM_FORMAT_ARGB8888);
    wl_shm_pool_destroy(pool);
    close(fd);
    // The listener is static, so it outlives every buffer. Its data is the ShmBuffer itself, so
    // the ShmBuffer must outlive its wl_buffer, which the destructor destroys first.
    static constexpr wl_buffer_listener released{[](void* data, wl_buffer*) {
        auto* self = static_cast<ShmBuffer*>(data);
        self->busy = false;
        if (self->on_release) self->on_release();
    }};
    wl_buffer_add_listener(b->buffer_, &released, b.get());
    // A new buffer holds nothing drawn yet, so the whole of it is stale, and the first copy into
    // it fills it entirely.
    b->stale.push_back({0, 0, width, height});
    return b;
}

ShmBuffer::~ShmBuffer() {
    if (buffer_) wl_buffer_destroy(buffer_);
    if (pixels_) munmap(pixels_, bytes_);
}

}  // namespace rc::platform::wayland
