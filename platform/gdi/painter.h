// Painter: the pixel work behind every drawing call of one DC. It takes logical coordinates, moves
// them by the DC origin and touches only pixels inside the DC's effective clip. The origin and the
// clip are in the surface's logical pixels; on a surface of scale s every logical pixel is an
// s x s block of device pixels, and the painter does its pixel work on those.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/gdi/device_context.h"

namespace layer::gdi {

class Painter {
  public:
    explicit Painter(const DeviceContext& dc);

    // False for a DC that has no target or nothing left to draw in.
    bool CanDraw() const { return surface_ != nullptr && !clip_.IsEmpty(); }

    // Fills a logical rectangle with one pixel value (through pixman).
    void Fill(const RECT& rect, uint32_t pixel);
    // Combines a logical rectangle with a pen colour by a binary raster operation.
    void Combine(const RECT& rect, uint32_t pen, int rop2);
    // Combines a logical rectangle with a pattern colour by a ternary raster operation that does
    // not read a source.
    void CombinePattern(const RECT& rect, uint32_t pattern, DWORD rop);

    bool IsVisible(LONG x, LONG y) const;
    // The pixel at a logical point (the top-left device pixel of its block); only valid where
    // IsVisible.
    uint32_t PixelAt(LONG x, LONG y) const;
    // Writes or combines one logical pixel (its whole block of device pixels) if it is visible.
    void Plot(LONG x, LONG y, uint32_t pixel);
    void PlotRop2(LONG x, LONG y, uint32_t pen, int rop2);

    // Calls visit(deviceRect) for each part of a logical rectangle that lies inside the clip,
    // in device pixels of the target.
    template <typename Visit>
    void ForEachVisiblePart(const RECT& rect, Visit visit) const {
        if (!CanDraw()) {
            return;
        }
        const RECT surfaceRect = ToSurface(rect);
        if (IsRectEmpty(surfaceRect)) {
            return;
        }
        for (const RECT& part : clip_.Rects()) {
            const RECT visible = IntersectRects(part, surfaceRect);
            if (!IsRectEmpty(visible)) {
                visit(ScaleToDevice(visible));
            }
        }
    }

    Surface& Target() const { return *surface_; }
    // Where logical (0, 0) lies, in the surface's logical pixels.
    POINT Origin() const { return origin_; }
    // The clip in the surface's logical pixels.
    const Region& Clip() const { return clip_; }
    // Device pixels per logical pixel each way.
    int Scale() const { return scale_; }
    // Logical to surface coordinates (moved by the origin, still logical), kept inside the range
    // pixman can address.
    RECT ToSurface(const RECT& rect) const;
    // Surface coordinates to device pixels.
    RECT ScaleToDevice(const RECT& rect) const {
        return RECT{rect.left * scale_, rect.top * scale_, rect.right * scale_,
                    rect.bottom * scale_};
    }

  private:
    // Calls visit(column, row) for each device pixel of the s x s block of a logical pixel.
    template <typename Visit>
    void ForEachDevicePixel(LONG x, LONG y, Visit visit) const {
        const LONG left = (x + origin_.x) * scale_;
        const LONG top = (y + origin_.y) * scale_;
        for (LONG row = top; row < top + scale_; ++row) {
            for (LONG column = left; column < left + scale_; ++column) {
                visit(column, row);
            }
        }
    }

    Surface* surface_;
    const Region& clip_;
    POINT origin_;
    int scale_;
};

}  // namespace layer::gdi
