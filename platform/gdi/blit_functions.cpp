// BitBlt and StretchBlt: copying and combining pixels between DCs (or within one), clipped to
// the destination DC.
#include <pixman.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/api/kernel32.h"
#include "platform/gdi/object_table.h"
#include "platform/gdi/painter.h"
#include "platform/gdi/raster_operation.h"
#include "platform/gdi/stock_objects.h"
#include "platform/kernel/failed_call.h"

using namespace layer::gdi;

namespace {

// A copy of the source pixels a blit reads, taken before the destination changes, so that
// overlapping source and destination areas in one surface come out as if copied at once.
struct SourceCopy {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    std::vector<bool> present;  // false where the source rectangle leaves its surface

    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    bool Has(int x, int y) const { return present[static_cast<size_t>(y) * width + x]; }
};

// Reads width x height source pixels starting at a logical point of the source DC; with a
// scale, destination pixel (x, y) reads source pixel (x * sourceWidth / width, ...).
SourceCopy CopySource(const DeviceContext& source, int sourceX, int sourceY, int sourceWidth,
                      int sourceHeight, int width, int height) {
    SourceCopy copy;
    copy.width = width;
    copy.height = height;
    copy.pixels.assign(static_cast<size_t>(width) * height, 0);
    copy.present.assign(static_cast<size_t>(width) * height, false);
    const Surface* surface = source.Target();
    const POINT origin = source.Origin();
    for (int y = 0; y < height; ++y) {
        const int64_t fromY = int64_t{sourceY} + origin.y + int64_t{y} * sourceHeight / height;
        if (fromY < 0 || fromY >= surface->Height()) {
            continue;
        }
        const uint32_t* row = surface->Row(static_cast<int>(fromY));
        for (int x = 0; x < width; ++x) {
            const int64_t fromX = int64_t{sourceX} + origin.x + int64_t{x} * sourceWidth / width;
            if (fromX < 0 || fromX >= surface->Width()) {
                continue;
            }
            copy.pixels[static_cast<size_t>(y) * width + x] = row[fromX] & kColorBits;
            copy.present[static_cast<size_t>(y) * width + x] = true;
        }
    }
    return copy;
}

// SRCCOPY without stretching between surfaces of one scale, through pixman. Within one surface
// the source part goes to a scratch image first, so that overlapping areas copy as if at once,
// then into each visible part. wanted is in the destination's logical surface pixels.
void CopyThroughPixman(Painter& painter, const DeviceContext& from, int x, int y, int sourceX,
                       int sourceY, const RECT& logicalWanted) {
    const int scale = painter.Scale();
    const RECT wanted = painter.ScaleToDevice(logicalWanted);
    // Destination device point (dx, dy) reads source device point (dx + shiftX, dy + shiftY).
    const int64_t shiftX =
        (int64_t{sourceX} + from.Origin().x - (int64_t{x} + painter.Origin().x)) * scale;
    const int64_t shiftY =
        (int64_t{sourceY} + from.Origin().y - (int64_t{y} + painter.Origin().y)) * scale;
    const Surface& source = *from.Target();
    const RECT readable{
        static_cast<LONG>(std::clamp<int64_t>(-shiftX, INT32_MIN / 2, INT32_MAX / 2)),
        static_cast<LONG>(std::clamp<int64_t>(-shiftY, INT32_MIN / 2, INT32_MAX / 2)),
        static_cast<LONG>(
            std::clamp<int64_t>(source.Width() - shiftX, INT32_MIN / 2, INT32_MAX / 2)),
        static_cast<LONG>(
            std::clamp<int64_t>(source.Height() - shiftY, INT32_MIN / 2, INT32_MAX / 2))};
    const RECT area = IntersectRects(wanted, readable);
    if (IsRectEmpty(area)) {
        return;
    }
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (&source != &painter.Target()) {
        // Two surfaces cannot overlap: each visible part is copied straight across.
        for (const RECT& part : painter.Clip().Rects()) {
            const RECT visible = IntersectRects(painter.ScaleToDevice(part), area);
            if (!IsRectEmpty(visible)) {
                pixman_image_composite32(
                    PIXMAN_OP_SRC, source.Image(), nullptr, painter.Target().Image(),
                    static_cast<int32_t>(visible.left + shiftX),
                    static_cast<int32_t>(visible.top + shiftY), 0, 0, visible.left, visible.top,
                    visible.right - visible.left, visible.bottom - visible.top);
            }
        }
        return;
    }
    pixman_image_t* scratch = pixman_image_create_bits(PIXMAN_x8r8g8b8, width, height, nullptr, 0);
    if (scratch == nullptr) {
        return;
    }
    pixman_image_composite32(PIXMAN_OP_SRC, source.Image(), nullptr, scratch,
                             static_cast<int32_t>(area.left + shiftX),
                             static_cast<int32_t>(area.top + shiftY), 0, 0, 0, 0, width, height);
    for (const RECT& part : painter.Clip().Rects()) {
        const RECT visible = IntersectRects(painter.ScaleToDevice(part), area);
        if (!IsRectEmpty(visible)) {
            pixman_image_composite32(PIXMAN_OP_SRC, scratch, nullptr, painter.Target().Image(),
                                     visible.left - area.left, visible.top - area.top, 0, 0,
                                     visible.left, visible.top, visible.right - visible.left,
                                     visible.bottom - visible.top);
        }
    }
    pixman_image_unref(scratch);
}

// For each device pixel along one axis of the destination part, the source device pixel it reads:
// the destination pixel's place inside the blit, stretched to the source extent and taken at the
// source's scale. Every logical pixel becomes a block of a larger scale, and a smaller scale reads
// the top-left pixel of each block.
std::vector<int64_t> SourceIndices(LONG partStart, LONG partEnd, int64_t destinationStart,
                                   int destinationScale, int64_t extent, int64_t sourceStart,
                                   int sourceScale, int64_t sourceExtent) {
    std::vector<int64_t> indices;
    indices.reserve(static_cast<size_t>(partEnd - partStart));
    for (LONG device = partStart; device < partEnd; ++device) {
        const int64_t inside = int64_t{device} - destinationStart * destinationScale;
        // 128 bits: a stretch between far-apart extents must not overflow.
        const __int128 stretched =
            __int128{inside} * sourceScale * sourceExtent / (__int128{destinationScale} * extent);
        indices.push_back(sourceStart * sourceScale + static_cast<int64_t>(stretched));
    }
    return indices;
}

// Any blit where a scale is not 1: each destination device pixel reads the source device pixel
// that SourceIndices names. The source is copied first, so overlapping areas of one surface come
// out as if copied at once.
void BlitAcrossScales(Painter& painter, const DeviceContext& from, int x, int y, int width,
                      int height, int sourceX, int sourceY, int sourceWidth, int sourceHeight,
                      DWORD rop, uint32_t pattern, const RECT& logicalWanted) {
    const RECT wanted = painter.ScaleToDevice(logicalWanted);
    const Surface& source = *from.Target();
    const std::vector<int64_t> columns =
        SourceIndices(wanted.left, wanted.right, int64_t{x} + painter.Origin().x, painter.Scale(),
                      width, int64_t{sourceX} + from.Origin().x, source.Scale(), sourceWidth);
    const std::vector<int64_t> rows =
        SourceIndices(wanted.top, wanted.bottom, int64_t{y} + painter.Origin().y, painter.Scale(),
                      height, int64_t{sourceY} + from.Origin().y, source.Scale(), sourceHeight);
    SourceCopy copy;
    copy.width = wanted.right - wanted.left;
    copy.height = wanted.bottom - wanted.top;
    copy.pixels.assign(static_cast<size_t>(copy.width) * copy.height, 0);
    copy.present.assign(static_cast<size_t>(copy.width) * copy.height, false);
    for (int row = 0; row < copy.height; ++row) {
        const int64_t fromY = rows[static_cast<size_t>(row)];
        if (fromY < 0 || fromY >= source.Height()) {
            continue;
        }
        const uint32_t* pixels = source.Row(static_cast<int>(fromY));
        for (int column = 0; column < copy.width; ++column) {
            const int64_t fromX = columns[static_cast<size_t>(column)];
            if (fromX < 0 || fromX >= source.Width()) {
                continue;
            }
            const size_t index = static_cast<size_t>(row) * copy.width + column;
            copy.pixels[index] = pixels[fromX] & kColorBits;
            copy.present[index] = true;
        }
    }
    Surface& surface = painter.Target();
    for (const RECT& part : painter.Clip().Rects()) {
        const RECT visible = IntersectRects(painter.ScaleToDevice(part), wanted);
        for (LONG row = visible.top; row < visible.bottom; ++row) {
            uint32_t* pixels = surface.Row(row);
            for (LONG column = visible.left; column < visible.right; ++column) {
                const int copyX = column - wanted.left;
                const int copyY = row - wanted.top;
                if (!copy.Has(copyX, copyY)) {
                    continue;
                }
                pixels[column] = rop == SRCCOPY ? copy.At(copyX, copyY)
                                                : ApplyRop3(rop, pattern, copy.At(copyX, copyY),
                                                            pixels[column] & kColorBits);
            }
        }
    }
}

BOOL Blit(HDC destination, int x, int y, int width, int height, HDC source, int sourceX,
          int sourceY, int sourceWidth, int sourceHeight, DWORD rop) {
    DeviceContext* target = LookupDC(destination);
    if (target == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (!Rop3UsesSource(rop)) {
        return PatBlt(destination, x, y, width, height, rop);
    }
    DeviceContext* from = LookupDC(source);
    if (from == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // Mirroring blits (negative extents) are not part of the layer.
    if (width < 0 || height < 0 || sourceWidth < 0 || sourceHeight < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    Painter painter(*target);
    if (width == 0 || height == 0 || !painter.CanDraw() || from->Target() == nullptr) {
        return TRUE;
    }
    // Only the part of the destination inside the clip is read from the source.
    const RECT wanted = IntersectRects(painter.ToSurface(RECT{x, y, x + width, y + height}),
                                       painter.Clip().Bounds());
    if (IsRectEmpty(wanted)) {
        return TRUE;
    }
    const bool sameScale = from->Target()->Scale() == painter.Scale();
    if (rop == SRCCOPY && sourceWidth == width && sourceHeight == height && sameScale) {
        CopyThroughPixman(painter, *from, x, y, sourceX, sourceY, wanted);
        return TRUE;
    }
    uint32_t pattern = 0;
    if (Rop3UsesPattern(rop)) {
        const BrushObject* brush = ResolveBrush(target->State().brush);
        if (brush == nullptr || brush->brush.lbStyle == BS_NULL) {
            return TRUE;
        }
        pattern = PixelFromColorRef(brush->brush.lbColor);
    }
    if (painter.Scale() != 1 || from->Target()->Scale() != 1) {
        BlitAcrossScales(painter, *from, x, y, width, height, sourceX, sourceY, sourceWidth,
                         sourceHeight, rop, pattern, wanted);
        return TRUE;
    }
    const int offsetX = wanted.left - (x + painter.Origin().x);
    const int offsetY = wanted.top - (y + painter.Origin().y);
    const int partWidth = wanted.right - wanted.left;
    const int partHeight = wanted.bottom - wanted.top;
    // The copy starts at the source pixel that matches the first destination pixel drawn.
    const int64_t scaledX = int64_t{offsetX} * sourceWidth / width;
    const int64_t scaledY = int64_t{offsetY} * sourceHeight / height;
    const SourceCopy copy =
        sourceWidth == width && sourceHeight == height
            ? CopySource(*from, sourceX + offsetX, sourceY + offsetY, partWidth, partHeight,
                         partWidth, partHeight)
            : CopySource(*from, static_cast<int>(sourceX + scaledX),
                         static_cast<int>(sourceY + scaledY),
                         static_cast<int>(int64_t{partWidth} * sourceWidth / width),
                         static_cast<int>(int64_t{partHeight} * sourceHeight / height), partWidth,
                         partHeight);

    Surface& surface = painter.Target();
    for (const RECT& part : painter.Clip().Rects()) {
        const RECT visible = IntersectRects(part, wanted);
        if (IsRectEmpty(visible)) {
            continue;
        }
        for (LONG row = visible.top; row < visible.bottom; ++row) {
            uint32_t* pixels = surface.Row(row);
            const int copyY = row - wanted.top;
            for (LONG column = visible.left; column < visible.right; ++column) {
                const int copyX = column - wanted.left;
                if (!copy.Has(copyX, copyY)) {
                    continue;
                }
                pixels[column] = rop == SRCCOPY ? copy.At(copyX, copyY)
                                                : ApplyRop3(rop, pattern, copy.At(copyX, copyY),
                                                            pixels[column] & kColorBits);
            }
        }
    }
    return TRUE;
}

}  // namespace

BOOL WINAPI BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX,
                   int sourceY, DWORD rop) try {
    return Blit(destination, x, y, width, height, source, sourceX, sourceY, width, height, rop);
} catch (...) {
    return layer::FailedCall<BOOL>(FALSE);
}

BOOL WINAPI StretchBlt(HDC destination, int x, int y, int width, int height, HDC source,
                       int sourceX, int sourceY, int sourceWidth, int sourceHeight, DWORD rop) try {
    return Blit(destination, x, y, width, height, source, sourceX, sourceY, sourceWidth,
                sourceHeight, rop);
} catch (...) {
    return layer::FailedCall<BOOL>(FALSE);
}
