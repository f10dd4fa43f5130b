// The pointer's shapes, from the desktop's cursor theme (XCURSOR_THEME and XCURSOR_SIZE, as every
// Wayland program reads them), drawn at the host's scale where the theme has images that fit it.
#pragma once

#include <wayland-client.h>

#include "platform/host/host.h"

struct wl_cursor_theme;

namespace layer::host {

class CursorImages {
  public:
    CursorImages(wl_compositor* compositor, wl_shm* shm, int scale);
    CursorImages(const CursorImages&) = delete;
    CursorImages& operator=(const CursorImages&) = delete;
    ~CursorImages();

    // Shows the shape for the pointer that entered a window with the serial. Without a theme the
    // compositor's shape stays.
    void Show(wl_pointer* pointer, uint32_t serial, Cursor cursor);

  private:
    // The theme at a scale, loaded on first use; null when it cannot be.
    wl_cursor_theme* Theme(int scale);

    wl_compositor* compositor_;
    wl_shm* shm_;
    int scale_;
    wl_surface* surface_ = nullptr;
    wl_cursor_theme* scaledTheme_ = nullptr;
    wl_cursor_theme* plainTheme_ = nullptr;
    bool scaledTried_ = false;
    bool plainTried_ = false;
};

}  // namespace layer::host
