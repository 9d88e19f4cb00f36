#pragma once
// One picture the compositor can show: 32-bit premultiplied pixels in memory shared with it. It is
// the compositor's to read from the moment it is attached until it says it is done (busy until
// then), so a window keeps two or three and draws into whichever is free.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/region.h"

struct wl_buffer;
struct wl_shm;

namespace rc::platform::wayland {

class ShmBuffer {
public:
    // Nothing when the memory cannot be had.
    static std::unique_ptr<ShmBuffer> create(wl_shm* shm, int width, int height);
    ~ShmBuffer();
    ShmBuffer(const ShmBuffer&) = delete;
    ShmBuffer& operator=(const ShmBuffer&) = delete;

    wl_buffer* buffer() const { return buffer_; }
    int width() const { return width_; }
    int height() const { return height_; }
    std::uint32_t* row(int y) const { return pixels_ + std::ptrdiff_t(y) * width_; }

    bool busy = false;
    // What changed in the window since this buffer was last brought up to date.
    std::vector<PixelRect> stale;
    // The compositor is done with it.
    std::function<void()> on_release;

private:
    ShmBuffer() = default;

    wl_buffer* buffer_ = nullptr;
    std::uint32_t* pixels_ = nullptr;
    std::size_t bytes_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace rc::platform::wayland
