// The pixel buffers of one window in memory shared with the compositor. A buffer the compositor
// still reads from is not drawn into; each buffer remembers which parts of the window changed
// since it was last brought up to date, so that only those are copied into it.
#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/api/types.h"
#include "platform/gdi/surface.h"

namespace layer::host {

class ShmBuffers {
  public:
    explicit ShmBuffers(wl_shm* shm) : shm_(shm) {}
    ShmBuffers(const ShmBuffers&) = delete;
    ShmBuffers& operator=(const ShmBuffers&) = delete;
    ~ShmBuffers();

    // The parts (device pixels) of the surface changed: every buffer owes them.
    void Changed(const std::vector<RECT>& parts);
    // A buffer of the surface's device size that holds all its pixels, ready to be attached; it
    // counts as the compositor's until the compositor releases it. Null when every buffer is still
    // the compositor's and no more may be made, or memory for one cannot be had (said on stderr).
    wl_buffer* Fill(const gdi::Surface& surface);
    // Lets every buffer go, as when the window is hidden.
    void Clear();

  private:
    struct Buffer {
        ShmBuffers* owner = nullptr;
        wl_buffer* buffer = nullptr;
        void* memory = nullptr;
        size_t size = 0;
        int width = 0;
        int height = 0;
        bool busy = false;
        bool owesEverything = true;
        std::vector<RECT> owed;  // device pixels
    };

    std::unique_ptr<Buffer> Make(int width, int height);
    static void Destroy(Buffer& buffer);
    static void CopyIn(const gdi::Surface& surface, Buffer& buffer);

    static const wl_buffer_listener kListener;

    wl_shm* shm_;
    std::vector<std::unique_ptr<Buffer>> buffers_;
};

}  // namespace layer::host
