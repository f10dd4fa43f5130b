// Converting and putting images through Xlib. X11's headers stay in this folder.
#include "platform/host/x11/image_presenter.h"

#include "platform/host/x11/sdl_window.h"
#include <X11/Xutil.h>

#include <algorithm>
#include <bit>
#include <cstdlib>

namespace layer::host {

namespace {

// An 8-bit channel value in `bits` bits, rounded to the nearest level.
unsigned long ScaleChannel(uint32_t value, int bits) {
    if (bits <= 0) {
        return 0;
    }
    const unsigned long largest = (1ul << bits) - 1;
    // Adding 127 before dividing rounds to the nearest level: for 5 bits, 255 gives 31 and 128
    // gives (3968 + 127) / 255 = 16.
    return (value * largest + 127) / 255;
}

unsigned long PlaceChannel(uint32_t value, unsigned long mask) {
    if (mask == 0) {
        return 0;
    }
    // The shift is the position of the mask's lowest set bit and the width its number of set bits;
    // the final & keeps the scaled value inside the mask.
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    return (ScaleChannel(value, bits) << shift) & mask;
}

}  // namespace

// The top byte of rgb is ignored; each channel is placed on its own and the three are ORed
// together.
unsigned long X11PixelFromRgb(uint32_t rgb, const X11ChannelMasks& masks) {
    return PlaceChannel((rgb >> 16) & 0xFF, masks.red) |
           PlaceChannel((rgb >> 8) & 0xFF, masks.green) | PlaceChannel(rgb & 0xFF, masks.blue);
}

// The X resources one presenter draws with; the graphics context is created in Create and freed in
// the destructor.
struct X11ImagePresenter::Target {
    Display* display = nullptr;
    Window window = 0;
    Visual* visual = nullptr;
    int depth = 0;
    X11ChannelMasks masks;
    GC gc = nullptr;
};

std::unique_ptr<X11ImagePresenter> X11ImagePresenter::Create(SDL_Window* window) {
    const std::optional<X11Target> x11 = X11TargetOf(window);
    if (!x11) {
        return nullptr;
    }
    auto target = std::make_unique<Target>();
    target->display = x11->display;
    target->window = x11->window;
    XWindowAttributes attributes;
    // XGetWindowAttributes returns zero on failure, which makes Create give null like a window
    // without X behind it.
    if (XGetWindowAttributes(target->display, target->window, &attributes) == 0 ||
        attributes.visual == nullptr) {
        return nullptr;
    }
    XVisualInfo wanted{};
    wanted.visualid = XVisualIDFromVisual(attributes.visual);
    int count = 0;
    // Matching on the visual's ID alone gives the entry for this one visual, whose class decides
    // whether it has channel masks.
    XVisualInfo* found = XGetVisualInfo(target->display, VisualIDMask, &wanted, &count);
    // A DirectColor visual counts too: SDL gives it a colour map that passes every level through.
    const bool trueColor = found != nullptr && count > 0 &&
                           (found[0].c_class == TrueColor || found[0].c_class == DirectColor);
    if (found != nullptr) {
        XFree(found);
    }
    if (!trueColor) {
        return nullptr;
    }
    target->visual = attributes.visual;
    target->depth = attributes.depth;
    target->masks = X11ChannelMasks{attributes.visual->red_mask, attributes.visual->green_mask,
                                    attributes.visual->blue_mask};
    target->gc = XCreateGC(target->display, target->window, 0, nullptr);
    return std::unique_ptr<X11ImagePresenter>(new X11ImagePresenter(std::move(target)));
}

X11ImagePresenter::X11ImagePresenter(std::unique_ptr<Target> target) : target_(std::move(target)) {}

X11ImagePresenter::~X11ImagePresenter() {
    XFreeGC(target_->display, target_->gc);
}

int X11ImagePresenter::Depth() const {
    return target_->depth;
}

void X11ImagePresenter::Present(const gdi::Surface& surface, const std::vector<RECT>& parts) {
    Target& target = *target_;
    for (const RECT& part : parts) {
        const int left = std::max<int>(part.left, 0);
        const int top = std::max<int>(part.top, 0);
        // Parts are clipped to the surface on every side, and parts that end up empty are skipped.
        const int width = std::min<int>(part.right, surface.Width()) - left;
        const int height = std::min<int>(part.bottom, surface.Height()) - top;
        if (width <= 0 || height <= 0) {
            continue;
        }
        // With a null data pointer and zero bytes per line, Xlib works out the row length for the
        // depth and 32-bit padding; the pixels are allocated just after to that length.
        XImage* image = XCreateImage(target.display, target.visual, target.depth, ZPixmap, 0,
                                     nullptr, width, height, 32, 0);
        if (image == nullptr) {
            continue;
        }
        // malloc and not new, because XDestroyImage releases the data with free.
        image->data = static_cast<char*>(
            std::malloc(static_cast<size_t>(image->bytes_per_line) * static_cast<size_t>(height)));
        if (image->data == nullptr) {
            XDestroyImage(image);
            continue;
        }
        for (int y = 0; y < height; ++y) {
            const uint32_t* row = surface.Row(top + y) + left;
            for (int x = 0; x < width; ++x) {
                // XPutPixel writes each converted pixel in whatever depth and byte order the image
                // has.
                XPutPixel(image, x, y, X11PixelFromRgb(row[x], target.masks));
            }
        }
        // The part goes to the same position in the window as it has on the surface.
        XPutImage(target.display, target.window, target.gc, image, 0, 0, left, top,
                  static_cast<unsigned>(width), static_cast<unsigned>(height));
        XDestroyImage(image);  // frees the pixels too
    }
    // One flush after all parts sends the queued images to the server without waiting for a reply.
    XFlush(target.display);
}

}  // namespace layer::host
