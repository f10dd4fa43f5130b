// Surface: an owned 32-bit pixel buffer with a pixman image over it.
#include "platform/gdi/surface.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/kernel/memory_headroom.h"

namespace layer::gdi {

namespace {

int ValidScale(int scale) {
    return std::clamp(scale, 1, Surface::kLargestScale);
}

// The one pixel, and the image over it, of every surface that lost its memory. Made with the first
// surface, so that a surface that exists can always fall back to it.
uint32_t placeholderPixel = 0;
pixman_image_t* placeholderImage = nullptr;

void MakePlaceholder() {
    if (placeholderImage == nullptr) {
        placeholderImage =
            pixman_image_create_bits(PIXMAN_x8r8g8b8, 1, 1, &placeholderPixel, sizeof(uint32_t));
        if (placeholderImage == nullptr) {
            throw std::bad_alloc();
        }
    }
}

}  // namespace

Surface::Surface(int width, int height, RowOrder order, int scale)
    : order_(order), scale_(ValidScale(scale)) {
    MakePlaceholder();
    Allocate(std::max(width, 1) * scale_, std::max(height, 1) * scale_);
}

Surface::Surface(Lent memory, int width, int height, int scale) : scale_(ValidScale(scale)) {
    MakePlaceholder();
    width = std::max(width, 1) * scale_;
    height = std::max(height, 1) * scale_;
    std::memset(memory.pixels, 0, static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    pixman_image_t* image = CreateImage(memory.pixels, width, height);
    Adopt(PixelBuffer(memory.pixels, FreePixels(false)), image, width, height);
}

Surface::~Surface() {
    if (image_ != nullptr) {
        pixman_image_unref(image_);
    }
}

void Surface::FreePixels::operator()(uint32_t* pixels) const {
    if (owned) {
        std::free(pixels);
    }
}

Surface::PixelBuffer Surface::AllocatePixels(int width, int height) {
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    // Zeroed by calloc: a large buffer arrives as fresh zero pages from the system, with no
    // clearing pass over every byte and no page made resident before something draws on it.
    PixelBuffer pixels(
        MemoryRefused() ? nullptr : static_cast<uint32_t*>(std::calloc(count, sizeof(uint32_t))));
    if (pixels == nullptr) {
        throw std::bad_alloc();
    }
    return pixels;
}

pixman_image_t* Surface::CreateImage(uint32_t* pixels, int width, int height) const {
    // pixman walks the rows from the top; a bottom-up buffer starts its top row at the end.
    const bool topDown = order_ == RowOrder::TopDown;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    uint32_t* topRow = topDown ? pixels : pixels + (count - static_cast<size_t>(width));
    // pixman refuses only for want of memory for the image's record: the sizes are valid.
    pixman_image_t* image = pixman_image_create_bits(PIXMAN_x8r8g8b8, width, height, topRow,
                                                     topDown ? width * 4 : -width * 4);
    if (image == nullptr) {
        throw std::bad_alloc();
    }
    return image;
}

void Surface::Allocate(int width, int height) {
    PixelBuffer pixels = AllocatePixels(width, height);
    pixman_image_t* image = CreateImage(pixels.get(), width, height);
    Adopt(std::move(pixels), image, width, height);
}

void Surface::Adopt(PixelBuffer pixels, pixman_image_t* image, int width, int height) {
    if (image_ != nullptr) {
        pixman_image_unref(image_);
    }
    width_ = width;
    height_ = height;
    pixels_ = std::move(pixels);
    image_ = image;
}

void Surface::BecomePlaceholder() noexcept {
    Adopt(PixelBuffer(&placeholderPixel, FreePixels(false)), pixman_image_ref(placeholderImage), 1,
          1);
}

bool Surface::IsPlaceholder() const {
    return pixels_.get() == &placeholderPixel;
}

void Surface::MoveIntoOwnMemory() noexcept {
    if (pixels_.get_deleter().owned || IsPlaceholder()) {
        return;
    }
    try {
        PixelBuffer own = AllocatePixels(width_, height_);
        const size_t count = static_cast<size_t>(width_) * static_cast<size_t>(height_);
        std::memcpy(own.get(), pixels_.get(), count * sizeof(uint32_t));
        pixman_image_t* image = CreateImage(own.get(), width_, height_);
        Adopt(std::move(own), image, width_, height_);
    } catch (const std::bad_alloc&) {
        // The lender takes its memory back now; drawing must not land there afterwards.
        BecomePlaceholder();
    }
}

void Surface::Resize(int width, int height, int scale) {
    scale = ValidScale(scale);
    if (scale != scale_) {
        Allocate(std::max(width, 1) * scale, std::max(height, 1) * scale);
        scale_ = scale;
        return;
    }
    Resize(width, height);
}

void Surface::Resize(int width, int height) {
    width = std::max(width, 1) * scale_;
    height = std::max(height, 1) * scale_;
    if (width == width_ && height == height_) {
        return;
    }
    const int oldWidth = width_;
    const int oldHeight = height_;
    // The new buffer first: without memory for it the surface stays as it was.
    PixelBuffer pixels = AllocatePixels(width, height);
    pixman_image_t* image = CreateImage(pixels.get(), width, height);
    PixelBuffer old = std::move(pixels_);
    Adopt(std::move(pixels), image, width, height);
    const int keepWidth = std::min(oldWidth, width);
    const int keepHeight = std::min(oldHeight, height);
    for (int y = 0; y < keepHeight; ++y) {
        const int oldRow = order_ == RowOrder::TopDown ? y : oldHeight - 1 - y;
        std::memcpy(Row(y), old.get() + static_cast<ptrdiff_t>(oldRow) * oldWidth,
                    static_cast<size_t>(keepWidth) * 4);
    }
}

uint32_t Surface::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return 0;
    }
    return Row(y)[x] & 0x00FFFFFFu;
}

void Surface::SetPixelAt(int x, int y, uint32_t pixel) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    Row(y)[x] = pixel & 0x00FFFFFFu;
}

}  // namespace layer::gdi
