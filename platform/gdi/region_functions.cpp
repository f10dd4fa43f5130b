// The region and clipping functions of gdi32: HRGN objects and their algebra (pixman's, through
// Region), and the application clip region of a DC, kept in device units relative to its origin.
#include <algorithm>

#include "platform/api/kernel32.h"
#include "platform/gdi/object_table.h"
#include "platform/kernel/failed_call.h"

using namespace layer::gdi;

namespace {

RegionObject* FindRegion(HRGN region) {
    return Objects().FindAs<RegionObject>(region, ObjectKind::Region);
}

// Region functions put the corners of a rectangle in order before they use it.
RECT OrderedRect(LONG left, LONG top, LONG right, LONG bottom) {
    return RECT{std::min(left, right), std::min(top, bottom), std::max(left, right),
                std::max(top, bottom)};
}

int Complexity(const Region& region) {
    if (region.IsEmpty()) {
        return NULLREGION;
    }
    return region.Rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// The area a DC may draw in, in its own coordinates: where the clip starts from when the
// application has set none.
Region DrawableArea(const DeviceContext& dc) {
    if (dc.Target() == nullptr) {
        return Region();
    }
    Region area(0, 0, dc.Target()->LogicalWidth(), dc.Target()->LogicalHeight());
    area.Offset(-dc.Origin().x, -dc.Origin().y);
    return area;
}

Region CurrentClip(const DeviceContext& dc) {
    return dc.State().hasClipRegion ? dc.State().clipRegion : DrawableArea(dc);
}

int SetClip(DeviceContext& dc, Region clip) {
    dc.State().hasClipRegion = true;
    dc.State().clipRegion = std::move(clip);
    dc.InvalidateClip();
    return Complexity(dc.EffectiveClip());
}

}  // namespace

// The corners are put in order first, so (10, 20, 0, 5) gives the rectangle 0,5 to 10,20. Any
// exception thrown while the region or its table entry is made returns null through FailedCall.
HRGN WINAPI CreateRectRgn(int left, int top, int right, int bottom) try {
    return static_cast<HRGN>(Objects().Add(
        std::make_unique<RegionObject>(Region(OrderedRect(left, top, right, bottom)))));
} catch (...) {
    return layer::FailedCall<HRGN>(nullptr);
}

HRGN WINAPI CreateRectRgnIndirect(const RECT* rect) try {
    // Only a null pointer is refused here; any rectangle, inverted or empty, goes on to
    // CreateRectRgn.
    if (rect == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
} catch (...) {
    return layer::FailedCall<HRGN>(nullptr);
}

int WINAPI CombineRgn(HRGN destination, HRGN source1, HRGN source2, int mode) try {
    RegionObject* target = FindRegion(destination);
    RegionObject* first = FindRegion(source1);
    if (target == nullptr || first == nullptr) {
        return ERROR;
    }
    // RGN_COPY reads only the first source, so source2 is never looked up and may be any handle.
    if (mode == RGN_COPY) {
        target->region = first->region;
        return Complexity(target->region);
    }
    RegionObject* second = FindRegion(source2);
    // The check relies on RGN_AND through RGN_DIFF being consecutive values, with RGN_COPY already
    // handled above.
    if (second == nullptr || mode < RGN_AND || mode > RGN_DIFF) {
        return ERROR;
    }
    // Work on a copy: the destination may also be one of the sources.
    Region result = first->region;
    switch (mode) {
        case RGN_AND:
            result.Intersect(second->region);
            break;
        case RGN_OR:
            result.Union(second->region);
            break;
        case RGN_XOR:
            result.Xor(second->region);
            break;
        case RGN_DIFF:
            result.Subtract(second->region);
            break;
    }
    // Assigned only after the whole operation succeeds, so an exception leaves the destination as
    // it was.
    target->region = std::move(result);
    return Complexity(target->region);
} catch (...) {
    return layer::FailedCall<int>(0);
}

BOOL WINAPI SetRectRgn(HRGN region, int left, int top, int right, int bottom) try {
    RegionObject* object = FindRegion(region);
    if (object == nullptr) {
        return FALSE;
    }
    // Inverted corners are ordered here too, so SetRectRgn and CreateRectRgn describe the same
    // area for the same four values.
    object->region.SetRect(OrderedRect(left, top, right, bottom));
    return TRUE;
} catch (...) {
    return layer::FailedCall<BOOL>(FALSE);
}

int WINAPI OffsetRgn(HRGN region, int dx, int dy) try {
    RegionObject* object = FindRegion(region);
    if (object == nullptr) {
        return ERROR;
    }
    // The region is moved in place and its shape is kept, so the complexity returned is the same
    // one it had before.
    object->region.Offset(dx, dy);
    return Complexity(object->region);
} catch (...) {
    return layer::FailedCall<int>(0);
}

BOOL WINAPI PtInRegion(HRGN region, int x, int y) try {
    RegionObject* object = FindRegion(region);
    // An unknown handle answers FALSE, the same as a point outside the region.
    return object != nullptr && object->region.Contains(x, y) ? TRUE : FALSE;
} catch (...) {
    return layer::FailedCall<BOOL>(FALSE);
}

BOOL WINAPI RectInRegion(HRGN region, const RECT* rect) try {
    RegionObject* object = FindRegion(region);
    if (object == nullptr || rect == nullptr) {
        return FALSE;
    }
    // Ordering makes an inverted rectangle test the same area as its ordered form.
    const RECT ordered = OrderedRect(rect->left, rect->top, rect->right, rect->bottom);
    return object->region.Intersects(ordered) ? TRUE : FALSE;
} catch (...) {
    return layer::FailedCall<BOOL>(FALSE);
}

BOOL WINAPI EqualRgn(HRGN region1, HRGN region2) try {
    RegionObject* first = FindRegion(region1);
    RegionObject* second = FindRegion(region2);
    if (first == nullptr || second == nullptr) {
        return ERROR;
    }
    return first->region == second->region ? TRUE : FALSE;
} catch (...) {
    return layer::FailedCall<BOOL>(FALSE);
}

int WINAPI GetRgnBox(HRGN region, LPRECT rect) try {
    RegionObject* object = FindRegion(region);
    if (object == nullptr || rect == nullptr) {
        return ERROR;
    }
    *rect = object->region.Bounds();
    return Complexity(object->region);
} catch (...) {
    return layer::FailedCall<int>(0);
}

int WINAPI SelectClipRgn(HDC dc, HRGN region) try {
    // RGN_COPY through ExtSelectClipRgn, so a null region here also removes the application clip.
    return ExtSelectClipRgn(dc, region, RGN_COPY);
} catch (...) {
    return layer::FailedCall<int>(0);
}

int WINAPI ExtSelectClipRgn(HDC dc, HRGN region, int mode) try {
    DeviceContext* context = CheckedDC(dc);
    if (context == nullptr) {
        return ERROR;
    }
    if (region == nullptr) {
        // Without a region only RGN_COPY means something: it takes the clip away.
        if (mode != RGN_COPY) {
            return ERROR;
        }
        // The stored region is cleared as well as flagged off, so CurrentClip falls back to the
        // drawable area.
        context->State().hasClipRegion = false;
        context->State().clipRegion.Clear();
        context->InvalidateClip();
        return Complexity(context->EffectiveClip());
    }
    RegionObject* object = FindRegion(static_cast<HRGN>(region));
    if (object == nullptr || mode < RGN_AND || mode > RGN_COPY) {
        // Only this failure sets a last error; a bad DC, or a null region with another mode,
        // returns ERROR without one.
        SetLastError(object == nullptr ? ERROR_INVALID_HANDLE : ERROR_INVALID_PARAMETER);
        return ERROR;
    }
    // Only RGN_COPY starts from the region itself. Every other mode starts from the current clip,
    // which is the drawable area when none is set: a 100 x 50 target with origin (10, 5) gives
    // -10,-5 to 90,45, and RGN_OR then adds to that area rather than to an empty one.
    Region clip = mode == RGN_COPY ? object->region : CurrentClip(*context);
    switch (mode) {
        case RGN_AND:
            clip.Intersect(object->region);
            break;
        case RGN_OR:
            clip.Union(object->region);
            break;
        case RGN_XOR:
            clip.Xor(object->region);
            break;
        case RGN_DIFF:
            clip.Subtract(object->region);
            break;
        default:
            break;
    }
    return SetClip(*context, std::move(clip));
} catch (...) {
    return layer::FailedCall<int>(0);
}

int WINAPI IntersectClipRect(HDC dc, int left, int top, int right, int bottom) try {
    DeviceContext* context = CheckedDC(dc);
    if (context == nullptr) {
        return ERROR;
    }
    // With no clip set yet, the first IntersectClipRect is bounded by the drawable area, not by
    // the rectangle alone.
    Region clip = CurrentClip(*context);
    clip.Intersect(OrderedRect(left, top, right, bottom));
    return SetClip(*context, std::move(clip));
} catch (...) {
    return layer::FailedCall<int>(0);
}

int WINAPI ExcludeClipRect(HDC dc, int left, int top, int right, int bottom) try {
    DeviceContext* context = CheckedDC(dc);
    if (context == nullptr) {
        return ERROR;
    }
    // Subtracting from the drawable area when no clip is set leaves everything outside the
    // rectangle drawable.
    Region clip = CurrentClip(*context);
    clip.Subtract(OrderedRect(left, top, right, bottom));
    return SetClip(*context, std::move(clip));
} catch (...) {
    return layer::FailedCall<int>(0);
}

int WINAPI GetClipBox(HDC dc, LPRECT rect) try {
    DeviceContext* context = CheckedDC(dc);
    if (context == nullptr || rect == nullptr) {
        return ERROR;
    }
    // The box is read from EffectiveClip and not from the stored region, so it can differ from
    // what GetClipRgn copies out.
    const Region& clip = context->EffectiveClip();
    const RECT bounds = clip.Bounds();
    *rect = clip.IsEmpty() ? RECT{0, 0, 0, 0}
                           : OffsetRectBy(bounds, -context->Origin().x, -context->Origin().y);
    return Complexity(clip);
} catch (...) {
    return layer::FailedCall<int>(0);
}

int WINAPI GetClipRgn(HDC dc, HRGN region) try {
    DeviceContext* context = CheckedDC(dc);
    RegionObject* object = FindRegion(region);
    if (context == nullptr || object == nullptr) {
        return -1;
    }
    // Without an application clip the region object is left untouched and 0 is returned, as
    // distinct from -1 for a bad handle.
    if (!context->State().hasClipRegion) {
        return 0;
    }
    // The stored region is copied as it is kept, with no origin offset.
    object->region = context->State().clipRegion;
    return 1;
} catch (...) {
    return layer::FailedCall<int>(-1);
}
