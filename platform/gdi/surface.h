// A 32-bit pixel buffer (0x00RRGGBB per pixel, the layout of a 32-bit top-down DIB) that windows,
// bitmaps and DIB sections draw into, backed by a pixman image. A surface has a scale: each
// logical pixel the program addresses covers scale x scale device pixels of the buffer.
#pragma once

#include <pixman.h>

#include <cstdint>
#include <memory>

#include "platform/api/types.h"

namespace layer::gdi {

class Surface {
  public:
    // How rows lie in memory: top row first (windows, compatible bitmaps, top-down DIBs) or bottom
    // row first (bottom-up DIBs, whose callers expect the last row at the lowest address).
    enum class RowOrder { TopDown, BottomUp };

    // The largest scale a surface may have.
    static constexpr int kLargestScale = 4;

    // A surface of width x height logical pixels at a scale (1 to kLargestScale), all black.
    // Sizes below 1 give a 1 x 1 surface. Throws std::bad_alloc when there is no memory for it.
    Surface(int width, int height, RowOrder order = RowOrder::TopDown, int scale = 1);
    // A top-down surface, all black, in memory that someone else owns and lends for as long as it
    // keeps it (a window's framebuffer): width x height logical pixels at the scale, rows of
    // Stride() bytes. Drawing lands there directly. The surface never frees lent memory; the
    // lender calls MoveIntoOwnMemory() before it lets the memory go.
    struct Lent {
        uint32_t* pixels;
    };
    Surface(Lent memory, int width, int height, int scale);
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    ~Surface();

    // The buffer's size in device pixels.
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The size the program sees: the device size divided by the scale.
    int LogicalWidth() const { return width_ / scale_; }
    int LogicalHeight() const { return height_ / scale_; }
    int Scale() const { return scale_; }
    RowOrder Order() const { return order_; }
    // Bytes from one row to the next one below it: negative for bottom-up surfaces.
    int Stride() const { return order_ == RowOrder::TopDown ? width_ * 4 : -width_ * 4; }
    // The top row; step through the rows with Row() or Stride().
    uint32_t* Pixels() { return Row(0); }
    const uint32_t* Pixels() const { return Row(0); }
    uint32_t* Row(int y) { return pixels_.get() + RowOffset(y); }
    const uint32_t* Row(int y) const { return pixels_.get() + RowOffset(y); }
    // The buffer as it lies in memory (what a DIB section hands its caller).
    void* Bits() { return pixels_.get(); }
    pixman_image_t* Image() const { return image_; }

    // Copies the pixels from lent memory into memory of the surface's own. Without memory for
    // them the surface lets go of the lent memory all the same and keeps only a placeholder pixel
    // (IsPlaceholder), which clips all drawing away until the next Resize finds memory.
    void MoveIntoOwnMemory() noexcept;
    bool DrawsInto(const void* memory) const { return pixels_.get() == memory; }
    bool IsPlaceholder() const;

    // Changes the logical size; the pixels that still fit keep their values, new ones are black.
    // A surface in lent memory moves into memory of its own. Throws std::bad_alloc when there is
    // no memory for the new size, and then stays as it was.
    void Resize(int width, int height);
    // Changes the logical size and the scale; a new scale starts from black.
    void Resize(int width, int height, int scale);

    // One device pixel; 0 outside the surface.
    uint32_t PixelAt(int x, int y) const;
    void SetPixelAt(int x, int y, uint32_t pixel);

  private:
    // Frees the pixels unless they are lent.
    struct FreePixels {
        FreePixels() : owned(true) {}
        explicit FreePixels(bool ownedPixels) : owned(ownedPixels) {}
        void operator()(uint32_t* pixels) const;
        bool owned;
    };
    using PixelBuffer = std::unique_ptr<uint32_t[], FreePixels>;

    // A black buffer of width x height device pixels; throws std::bad_alloc without memory for it.
    static PixelBuffer AllocatePixels(int width, int height);
    // A pixman image over the buffer in the surface's row order; throws std::bad_alloc without
    // memory for it.
    pixman_image_t* CreateImage(uint32_t* pixels, int width, int height) const;
    void Allocate(int width, int height);  // device pixels
    // Makes the buffer the surface's pixels, with the image over them.
    void Adopt(PixelBuffer pixels, pixman_image_t* image, int width, int height);
    void BecomePlaceholder() noexcept;
    ptrdiff_t RowOffset(int y) const {
        const int memoryRow = order_ == RowOrder::TopDown ? y : height_ - 1 - y;
        return static_cast<ptrdiff_t>(memoryRow) * width_;
    }

    RowOrder order_ = RowOrder::TopDown;
    int width_ = 0;
    int height_ = 0;
    int scale_ = 1;
    PixelBuffer pixels_;
    pixman_image_t* image_ = nullptr;
};

// COLORREF is 0x00BBGGRR; a surface pixel is 0x00RRGGBB.
inline uint32_t PixelFromColorRef(COLORREF color) {
    return ((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu);
}
inline COLORREF ColorRefFromPixel(uint32_t pixel) {
    return ((pixel & 0xFFu) << 16) | (pixel & 0xFF00u) | ((pixel >> 16) & 0xFFu);
}

}  // namespace layer::gdi
