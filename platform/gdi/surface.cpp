// Surface: an owned 32-bit pixel buffer with a pixman image over it.
#include "platform/gdi/surface.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/kernel/invariant.h"

namespace layer::gdi {

namespace {

int ValidScale(int scale) {
    return std::clamp(scale, 1, Surface::kLargestScale);
}

}  // namespace

Surface::Surface(int width, int height, RowOrder order, int scale)
    : order_(order), scale_(ValidScale(scale)) {
    Allocate(std::max(width, 1) * scale_, std::max(height, 1) * scale_);
}

Surface::Surface(Lent memory, int width, int height, int scale) : scale_(ValidScale(scale)) {
    width = std::max(width, 1) * scale_;
    height = std::max(height, 1) * scale_;
    std::memset(memory.pixels, 0, static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    Adopt(PixelBuffer(memory.pixels, FreePixels(false)), width, height);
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

void Surface::Allocate(int width, int height) {
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    // Zeroed by calloc: a large buffer arrives as fresh zero pages from the system, with no
    // clearing pass over every byte and no page made resident before something draws on it.
    PixelBuffer pixels(static_cast<uint32_t*>(std::calloc(count, sizeof(uint32_t))));
    if (pixels == nullptr) {
        throw std::bad_alloc();
    }
    Adopt(std::move(pixels), width, height);
}

void Surface::Adopt(PixelBuffer pixels, int width, int height) {
    // pixman walks the rows from the top; a bottom-up buffer starts its top row at the end.
    const bool topDown = order_ == RowOrder::TopDown;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    uint32_t* topRow = topDown ? pixels.get() : pixels.get() + (count - static_cast<size_t>(width));
    pixman_image_t* image = pixman_image_create_bits(PIXMAN_x8r8g8b8, width, height, topRow,
                                                     topDown ? width * 4 : -width * 4);
    LAYER_CHECK(image != nullptr, "gdi: pixman refused a %d x %d surface", width, height);
    if (image_ != nullptr) {
        pixman_image_unref(image_);
    }
    width_ = width;
    height_ = height;
    pixels_ = std::move(pixels);
    image_ = image;
}

void Surface::MoveIntoOwnMemory() {
    if (pixels_.get_deleter().owned) {
        return;
    }
    const size_t count = static_cast<size_t>(width_) * static_cast<size_t>(height_);
    PixelBuffer own(static_cast<uint32_t*>(std::malloc(count * sizeof(uint32_t))));
    if (own == nullptr) {
        throw std::bad_alloc();
    }
    std::memcpy(own.get(), pixels_.get(), count * sizeof(uint32_t));
    Adopt(std::move(own), width_, height_);
}

void Surface::Resize(int width, int height, int scale) {
    scale = ValidScale(scale);
    if (scale != scale_) {
        scale_ = scale;
        Allocate(std::max(width, 1) * scale_, std::max(height, 1) * scale_);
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
    PixelBuffer old = std::move(pixels_);
    Allocate(width, height);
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
