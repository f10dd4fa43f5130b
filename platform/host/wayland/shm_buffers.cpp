// Shared-memory buffers: made from an anonymous memory file, released by the compositor.
#include "platform/host/wayland/shm_buffers.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace layer::host {

namespace {

// Two buffers let the program draw while the compositor shows the other; a third covers a
// compositor that holds on to both for a frame.
constexpr size_t kMostBuffers = 3;
// More changed parts than this are owed as their bounds.
constexpr size_t kMostOwedParts = 16;

// parts must not be empty, since front() is read. Gives the smallest rectangle covering all parts:
// {0,0,10,10} and {20,20,30,30} give {0,0,30,30}.
RECT Bounds(const std::vector<RECT>& parts) {
    RECT bounds = parts.front();
    for (const RECT& part : parts) {
        bounds.left = std::min(bounds.left, part.left);
        bounds.top = std::min(bounds.top, part.top);
        bounds.right = std::max(bounds.right, part.right);
        bounds.bottom = std::max(bounds.bottom, part.bottom);
    }
    return bounds;
}

}  // namespace

// The release event clears busy so Fill may reuse the buffer. data is the Buffer registered in
// Make, so the wl_buffer must be destroyed before its Buffer is freed, as Destroy does.
const wl_buffer_listener ShmBuffers::kListener = {
    [](void* data, wl_buffer*) { static_cast<Buffer*>(data)->busy = false; },
};

ShmBuffers::~ShmBuffers() {
    Clear();
}

// Destroys every buffer, including those the compositor has not yet released.
void ShmBuffers::Clear() {
    for (const std::unique_ptr<Buffer>& buffer : buffers_) {
        Destroy(*buffer);
    }
    buffers_.clear();
}

void ShmBuffers::Destroy(Buffer& buffer) {
    if (buffer.buffer != nullptr) {
        wl_buffer_destroy(buffer.buffer);
    }
    if (buffer.memory != nullptr) {
        munmap(buffer.memory, buffer.size);
    }
}

// Buffers owing everything skip the parts, because they will copy the whole surface anyway. Past
// 16 parts the list collapses to its bounds: 10 owed plus 8 new give one rectangle, copying more
// but keeping the list short.
void ShmBuffers::Changed(const std::vector<RECT>& parts) {
    for (const std::unique_ptr<Buffer>& buffer : buffers_) {
        if (buffer->owesEverything) {
            continue;
        }
        buffer->owed.insert(buffer->owed.end(), parts.begin(), parts.end());
        if (buffer->owed.size() > kMostOwedParts) {
            buffer->owed = {Bounds(buffer->owed)};
        }
    }
}

// XRGB8888 takes four bytes per pixel. The pool and the file exist only to make this one buffer
// and are let go at once; the mapping and the wl_buffer keep the memory. A new Buffer owes
// everything, so its first fill copies the whole surface.
std::unique_ptr<ShmBuffers::Buffer> ShmBuffers::Make(int width, int height) {
    auto buffer = std::make_unique<Buffer>();
    buffer->owner = this;
    buffer->width = width;
    buffer->height = height;
    const int stride = width * 4;
    buffer->size = static_cast<size_t>(stride) * static_cast<size_t>(height);
    const int file = memfd_create("quorvane-window", MFD_CLOEXEC);
    if (file < 0 || ftruncate(file, static_cast<off_t>(buffer->size)) != 0) {
        std::fprintf(stderr, "No shared memory for a window's pixels: %s\n", std::strerror(errno));
        if (file >= 0) {
            close(file);
        }
        return nullptr;
    }
    void* memory = mmap(nullptr, buffer->size, PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
    if (memory == MAP_FAILED) {
        std::fprintf(stderr, "No shared memory for a window's pixels: %s\n", std::strerror(errno));
        close(file);
        return nullptr;
    }
    buffer->memory = memory;
    wl_shm_pool* pool = wl_shm_create_pool(shm_, file, static_cast<int32_t>(buffer->size));
    buffer->buffer =
        wl_shm_pool_create_buffer(pool, 0, width, height, stride, WL_SHM_FORMAT_XRGB8888);
    wl_shm_pool_destroy(pool);
    close(file);
    wl_buffer_add_listener(buffer->buffer, &kListener, buffer.get());
    return buffer;
}

// Idle buffers of another size are dropped first. Busy ones stay and still count toward the limit
// of three until a later call finds them released. For example, after a resize with three old
// buffers busy, this returns null. With two busy, it makes one new buffer.
wl_buffer* ShmBuffers::Fill(const gdi::Surface& surface) {
    const int width = surface.Width();
    const int height = surface.Height();
    // Buffers of another size are of no more use once the compositor lets them go.
    std::erase_if(buffers_, [&](const std::unique_ptr<Buffer>& buffer) {
        const bool stale = !buffer->busy && (buffer->width != width || buffer->height != height);
        if (stale) {
            Destroy(*buffer);
        }
        return stale;
    });
    Buffer* chosen = nullptr;
    for (const std::unique_ptr<Buffer>& buffer : buffers_) {
        if (!buffer->busy && buffer->width == width && buffer->height == height) {
            chosen = buffer.get();
            break;
        }
    }
    if (chosen == nullptr) {
        if (buffers_.size() >= kMostBuffers) {
            return nullptr;
        }
        std::unique_ptr<Buffer> made = Make(width, height);
        if (made == nullptr) {
            return nullptr;
        }
        chosen = made.get();
        buffers_.push_back(std::move(made));
    }
    CopyIn(surface, *chosen);
    // The buffer is marked as the compositor's after the copy; only the release event clears the
    // mark.
    chosen->busy = true;
    return chosen->buffer;
}

// Copies only the parts the buffer owes, or the whole surface when it owes everything. Each part
// is clipped to the buffer, and a part wholly outside it is skipped. Afterwards the buffer owes
// nothing.
void ShmBuffers::CopyIn(const gdi::Surface& surface, Buffer& buffer) {
    std::vector<RECT> parts = buffer.owed;
    if (buffer.owesEverything) {
        parts = {RECT{0, 0, buffer.width, buffer.height}};
    }
    auto* target = static_cast<uint8_t*>(buffer.memory);
    const size_t targetStride = static_cast<size_t>(buffer.width) * 4;
    for (const RECT& part : parts) {
        const int left = std::max<LONG>(part.left, 0);
        const int top = std::max<LONG>(part.top, 0);
        const int right = std::min<LONG>(part.right, buffer.width);
        const int bottom = std::min<LONG>(part.bottom, buffer.height);
        if (left >= right || top >= bottom) {
            continue;
        }
        for (int row = top; row < bottom; ++row) {
            std::memcpy(target + static_cast<size_t>(row) * targetStride + left * 4u,
                        surface.Row(row) + left, static_cast<size_t>(right - left) * 4u);
        }
    }
    buffer.owed.clear();
    buffer.owesEverything = false;
}

}  // namespace layer::host
