// Showing the layer's pixels in a window whose visual SDL cannot draw into: TrueColor visuals of
// other depths than 24, such as the 8-bit one of a palette screen and the 10 bits a channel of a
// 30-bit screen. Each presented part is converted to the visual's layout and put with XPutImage.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/api/types.h"
#include "platform/gdi/surface.h"

namespace layer::host {

// Where a TrueColor visual keeps each channel: its mask within the pixel.
struct X11ChannelMasks {
    unsigned long red = 0;
    unsigned long green = 0;
    unsigned long blue = 0;
};

// One 0x00RRGGBB pixel in the visual's layout: each 8-bit channel scaled to the bits of its mask.
unsigned long X11PixelFromRgb(uint32_t rgb, const X11ChannelMasks& masks);

class X11ImagePresenter {
  public:
    // Null when the window is not an X window or its visual keeps no colour channels (palettes
    // and grey levels).
    static std::unique_ptr<X11ImagePresenter> Create(SDL_Window* window);
    ~X11ImagePresenter();
    X11ImagePresenter(const X11ImagePresenter&) = delete;
    X11ImagePresenter& operator=(const X11ImagePresenter&) = delete;

    int Depth() const;
    // Shows the parts (device pixels, inside the surface) of the surface.
    void Present(const gdi::Surface& surface, const std::vector<RECT>& parts);

  private:
    struct Target;
    explicit X11ImagePresenter(std::unique_ptr<Target> target);
    std::unique_ptr<Target> target_;
};

}  // namespace layer::host
