// Composing a window's paint in a memory DC and copying it to the window DC once.
#include "xp_look/offscreen_canvas.h"

#include <utility>
#include <vector>

namespace quorvane {
namespace {

// The window's rectangle less the untouched one, in up to four bands: above, left, right, below.
std::vector<RECT> PartsAround(SIZE size, const RECT& untouched) {
    // Window coordinates, with (0, 0) at the top-left of the window DC.
    const RECT whole{0, 0, size.cx, size.cy};
    RECT inside{};
    // No overlap, an empty untouched rectangle included, gives the whole window as one part.
    if (!::IntersectRect(&inside, &whole, &untouched)) {
        return {whole};
    }
    std::vector<RECT> parts;
    // The above and below bands span the full width, while the left and right bands span only the
    // untouched rows, so no pixel is copied twice. Example: size 100x50 with untouched {2, 20, 98,
    // 48} gives {0,0,100,20}, {0,20,2,48}, {98,20,100,48} and {0,48,100,50}.
    const RECT candidates[] = {{0, 0, size.cx, inside.top},
                               {0, inside.top, inside.left, inside.bottom},
                               {inside.right, inside.top, size.cx, inside.bottom},
                               {0, inside.bottom, size.cx, size.cy}};
    for (const RECT& part : candidates) {
        // Empty bands are dropped, such as the top band when the untouched rectangle starts at row
        // 0.
        if (part.right > part.left && part.bottom > part.top) {
            parts.push_back(part);
        }
    }
    return parts;
}

void CopyParts(HDC target, HDC source, const std::vector<RECT>& parts) {
    for (const RECT& part : parts) {
        ::BitBlt(target, part.left, part.top, part.right - part.left, part.bottom - part.top,
                 source, part.left, part.top, SRCCOPY);
    }
}

}  // namespace

// Any failure leaves the memory DC null, so Ready is false. The destructor releases whatever was
// made before the failure.
OffscreenCanvas::OffscreenCanvas(HWND window, Start start) : window_(window) {
    RECT outer{};
    if (!::GetWindowRect(window, &outer)) {
        return;
    }
    // GetWindowRect includes the non-client area, which matches the origin of GetWindowDC.
    size_ = {outer.right - outer.left, outer.bottom - outer.top};
    if (size_.cx <= 0 || size_.cy <= 0) {
        return;
    }
    windowDc_ = ::GetWindowDC(window);
    if (windowDc_ == nullptr) {
        return;
    }
    HDC memoryDc = ::CreateCompatibleDC(windowDc_);
    bitmap_ =
        memoryDc != nullptr ? ::CreateCompatibleBitmap(windowDc_, size_.cx, size_.cy) : nullptr;
    if (bitmap_ == nullptr) {
        // memoryDc_ is not set yet, so the destructor would not delete this DC; it is deleted
        // here.
        if (memoryDc != nullptr) {
            ::DeleteDC(memoryDc);
        }
        return;
    }
    memoryDc_ = memoryDc;
    previousBitmap_ = ::SelectObject(memoryDc_, bitmap_);
    // Blank copies nothing in, so every pixel that is later copied to the screen must be painted
    // first.
    if (start == Start::CopyOfScreen) {
        ::BitBlt(memoryDc_, 0, 0, size_.cx, size_.cy, windowDc_, 0, 0, SRCCOPY);
    }
}

// The bitmap is selected out before the DC is deleted, and only then deleted itself. After
// TakeBitmap, bitmap_ is null and the caller owns the bitmap.
OffscreenCanvas::~OffscreenCanvas() {
    if (memoryDc_ != nullptr) {
        ::SelectObject(memoryDc_, previousBitmap_);
        ::DeleteDC(memoryDc_);
    }
    if (bitmap_ != nullptr) {
        ::DeleteObject(bitmap_);
    }
    if (windowDc_ != nullptr) {
        ::ReleaseDC(window_, windowDc_);
    }
}

void OffscreenCanvas::CopyToScreen() {
    if (Ready()) {
        ::BitBlt(windowDc_, 0, 0, size_.cx, size_.cy, memoryDc_, 0, 0, SRCCOPY);
    }
}

// Deleting the memory DC frees the bitmap to be selected into another DC. Ready is false
// afterwards, so CopyToScreen must come first, as PaintPushButtonNow does.
HBITMAP OffscreenCanvas::TakeBitmap() {
    if (!Ready()) {
        return nullptr;
    }
    ::SelectObject(memoryDc_, previousBitmap_);
    ::DeleteDC(memoryDc_);
    memoryDc_ = nullptr;
    return std::exchange(bitmap_, nullptr);
}

// Copying in and out with the same rectangle leaves the untouched part of the window exactly as
// the window drew it.
void OffscreenCanvas::CopyFromScreenExcept(const RECT& untouched) {
    if (Ready()) {
        CopyParts(memoryDc_, windowDc_, PartsAround(size_, untouched));
    }
}

void OffscreenCanvas::CopyToScreenExcept(const RECT& untouched) {
    if (Ready()) {
        CopyParts(windowDc_, memoryDc_, PartsAround(size_, untouched));
    }
}

}  // namespace quorvane
