// Update regions, WM_PAINT scheduling and the Win32 painting functions: InvalidateRect,
// ValidateRect, GetUpdateRect, UpdateWindow, RedrawWindow, BeginPaint and EndPaint.
#include "platform/kernel/failed_call.h"
#include "platform/user/paint_scheduler.h"

#include <algorithm>
#include <cstring>

#include "platform/api/gdi32.h"
#include "platform/api/kernel32.h"
#include "platform/gdi/object_table.h"
#include "platform/user/message_filter.h"
#include "platform/user/top_level_display.h"
#include "platform/user/visible_region.h"
#include "platform/user/window.h"
#include "platform/user/window_dc.h"

namespace layer::user {

namespace {

// Gives the client area with its origin at 0,0: a clientRect of 10,30,210,130 gives 0,0,200,100.
RECT ClientSize(const Window& window) {
    return RECT{0, 0, window.clientRect.right - window.clientRect.left,
                window.clientRect.bottom - window.clientRect.top};
}

// A window needs WM_PAINT when it has invalid area, an internal paint request or a frame still to
// redraw.
bool NeedsPaint(const Window& window) {
    return !window.updateRegion.IsEmpty() || window.internalPaint || window.framePending;
}

// Depth-first: a hidden window hides its whole subtree, and a window is tested before its
// children, so a parent is painted before the children drawn over it.
HWND SearchTree(HWND handle, HWND filter) {
    Window* window = LookupWindow(handle);
    if (window == nullptr || (window->style & WS_VISIBLE) == 0) {
        return nullptr;
    }
    if (NeedsPaint(*window)) {
        MSG probe{};
        probe.hwnd = handle;
        probe.message = WM_PAINT;
        // Only the window part of the filter is tested here; the caller checks the message range
        // afterwards.
        if (MatchesFilter(probe, filter, 0, 0)) {
            return handle;
        }
    }
    // Back to front, so that a transparent window paints after the siblings below it.
    for (auto it = window->children.rbegin(); it != window->children.rend(); ++it) {
        if (HWND found = SearchTree(*it, filter)) {
            return found;
        }
    }
    return nullptr;
}

// Sends WM_PAINT synchronously, and only when something is pending and IsReallyVisible accepts the
// window.
void SendPaint(HWND handle) {
    Window* window = LookupWindow(handle);
    if (window == nullptr || !NeedsPaint(*window) || !IsReallyVisible(*window)) {
        return;
    }
    SendMessageA(handle, WM_PAINT, 0, 0);
}

}  // namespace

// Top-level windows are searched in TopLevelOrder, and the first window found is the only one
// offered, so each retrieval carries at most one WM_PAINT.
HWND FindWindowNeedingPaint(HWND filter) {
    std::vector<HWND> order = WindowTable::Instance().TopLevelOrder();
    for (HWND top : order) {
        if (HWND found = SearchTree(top, filter)) {
            return found;
        }
    }
    return nullptr;
}

// The region is in the window's client coordinates, and null means the whole client area; it is
// clipped to the client size, so the update region never reaches beyond it.
void ChangeUpdateRegion(HWND handle, const gdi::Region* region, UINT flags) {
    Window* window = LookupWindow(handle);
    // A window that IsReallyVisible rejects gains no update area from this call, and neither do
    // its children.
    if (window == nullptr || !IsReallyVisible(*window)) {
        return;
    }
    gdi::Region area = region != nullptr ? *region : gdi::Region(ClientSize(*window));
    area.Intersect(ClientSize(*window));
    if (flags & RDW_INVALIDATE) {
        window->updateRegion.Union(area);
        if (flags & RDW_ERASE) {
            window->erasePending = true;
        }
        if (flags & RDW_FRAME) {
            window->framePending = true;
        }
    } else if (flags & RDW_VALIDATE) {
        window->updateRegion.Subtract(area);
        // The pending erase is dropped on RDW_NOERASE, or when nothing is left to paint.
        if ((flags & RDW_NOERASE) || window->updateRegion.IsEmpty()) {
            window->erasePending = false;
        }
        if (flags & RDW_NOFRAME) {
            window->framePending = false;
        }
    }
    if (flags & RDW_INTERNALPAINT) {
        window->internalPaint = true;
    }
    if (flags & RDW_NOINTERNALPAINT) {
        window->internalPaint = false;
    }
    // Children follow with RDW_ALLCHILDREN, or when the window does not clip them and
    // RDW_NOCHILDREN is absent.
    bool children = (flags & RDW_ALLCHILDREN) != 0 ||
                    ((flags & RDW_NOCHILDREN) == 0 && (window->style & WS_CLIPCHILDREN) == 0);
    if (!children) {
        return;
    }
    // Children take the request before it was clipped to this window's client size.
    gdi::Region full = region != nullptr ? *region : gdi::Region(ClientSize(*window));
    std::vector<HWND> childList = window->children;
    for (HWND child : childList) {
        Window* record = LookupWindow(child);
        if (record == nullptr || (record->style & WS_VISIBLE) == 0 ||
            !full.Intersects(record->windowRect)) {
            continue;
        }
        gdi::Region part = full;
        // Moves the region into the child's client coordinates: with the child at left 50 and its
        // client area 2 further in, a parent x of 60 becomes 60 - (50 + 2) = 8.
        part.Offset(-(record->windowRect.left + record->clientRect.left),
                    -(record->windowRect.top + record->clientRect.top));
        // RDW_NOCHILDREN is dropped so that each descendant decides by its own WS_CLIPCHILDREN,
        // while RDW_ALLCHILDREN is kept and reaches the whole subtree.
        ChangeUpdateRegion(child, &part, flags & ~RDW_NOCHILDREN);
    }
}

void EraseNow(HWND handle, bool children) {
    Window* window = LookupWindow(handle);
    if (window == nullptr || !IsReallyVisible(*window)) {
        return;
    }
    if (window->framePending) {
        window->framePending = false;
        SendMessageA(handle, WM_NCPAINT, 1, 0);
        // The window is looked up again after the send because the procedure may have destroyed
        // it, which would leave the old pointer dangling.
        window = LookupWindow(handle);
    }
    if (window != nullptr && window->erasePending) {
        window->erasePending = false;
        // The update region is kept for WM_PAINT; this copy is moved into surface coordinates so
        // the erase is clipped to the invalid area.
        gdi::Region update = window->updateRegion;
        RECT client = SurfaceClientRect(*window);
        update.Offset(client.left, client.top);
        HDC dc = AcquireWindowDC(*window, false, (window->style & WS_CLIPCHILDREN) != 0,
                                 (window->style & WS_CLIPSIBLINGS) != 0, &update);
        if (dc != nullptr) {
            SendMessageA(handle, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
            ReleaseWindowDC(handle, dc);
        }
    }
    if (!children || (window = LookupWindow(handle)) == nullptr) {
        return;
    }
    std::vector<HWND> childList = window->children;
    // Children are visited last to first, the same order SearchTree uses.
    for (auto it = childList.rbegin(); it != childList.rend(); ++it) {
        EraseNow(*it, true);
    }
}

void UpdateNow(HWND handle, bool children) {
    // The parent is painted before its children, so the children draw over it.
    SendPaint(handle);
    Window* window = LookupWindow(handle);
    if (!children || window == nullptr) {
        return;
    }
    std::vector<HWND> childList = window->children;
    for (auto it = childList.rbegin(); it != childList.rend(); ++it) {
        UpdateNow(*it, true);
    }
}

}  // namespace layer::user

using namespace layer::user;

namespace {

// The region behind an HRGN, or null when the handle is not a live region.
const layer::gdi::Region* RegionOf(HRGN handle) {
    auto* object = layer::gdi::Objects().FindAs<layer::gdi::RegionObject>(
        handle, layer::gdi::ObjectKind::Region);
    return object != nullptr ? &object->region : nullptr;
}

}  // namespace

BOOL WINAPI RedrawWindow(HWND handle, const RECT* updateRect, HRGN updateRegion, UINT flags) try {
    Window* window = LookupWindowOrFail(handle);
    if (window == nullptr) {
        return FALSE;
    }
    // Only these flags change update state; a call carrying just RDW_UPDATENOW or RDW_ERASENOW
    // paints what is already pending.
    if (flags & (RDW_INVALIDATE | RDW_VALIDATE | RDW_INTERNALPAINT | RDW_NOINTERNALPAINT)) {
        // A region takes precedence over a rectangle; neither means the whole client area.
        if (updateRegion != nullptr) {
            const layer::gdi::Region* region = RegionOf(updateRegion);
            if (region == nullptr) {
                SetLastError(ERROR_INVALID_HANDLE);
                return FALSE;
            }
            ChangeUpdateRegion(handle, region, flags);
        } else if (updateRect != nullptr) {
            layer::gdi::Region region(*updateRect);
            ChangeUpdateRegion(handle, &region, flags);
        } else {
            ChangeUpdateRegion(handle, nullptr, flags);
        }
    }
    // The windows painted now are the ones the flags affect: the children too when asked for,
    // or when the window does not clip them and they are not excluded.
    if ((window = LookupWindowOrFail(handle)) == nullptr) {
        return FALSE;
    }
    bool children = (flags & RDW_ALLCHILDREN) != 0 ||
                    ((flags & RDW_NOCHILDREN) == 0 && (window->style & WS_CLIPCHILDREN) == 0);
    if (flags & RDW_UPDATENOW) {
        EraseNow(handle, children);
        UpdateNow(handle, children);
        TopLevelDisplay::Instance().PresentSoon();
    } else if (flags & RDW_ERASENOW) {
        EraseNow(handle, children);
    }
    return TRUE;
} catch (...) {
    return layer::FailedCall<BOOL>(FALSE);
}

BOOL WINAPI InvalidateRgn(HWND handle, HRGN region, BOOL erase) try {
    if (region == nullptr) {
        // A null region reaches RedrawWindow as null, which invalidates the whole client area.
        return RedrawWindow(handle, nullptr, nullptr, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
    }
    return RedrawWindow(handle, nullptr, region, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
} catch (...) {
    return layer::FailedCall<BOOL>(FALSE);
}

BOOL WINAPI ValidateRgn(HWND handle, HRGN region) try {
    // RDW_NOCHILDREN limits validation to this window, even when it does not clip its children.
    return RedrawWindow(handle, nullptr, region, RDW_VALIDATE | RDW_NOCHILDREN);
} catch (...) {
    return layer::FailedCall<BOOL>(FALSE);
}

int WINAPI GetUpdateRgn(HWND handle, HRGN region, BOOL erase) try {
    Window* window = LookupWindowOrFail(handle);
    if (window == nullptr) {
        return ERROR;
    }
    auto* object = layer::gdi::Objects().FindAs<layer::gdi::RegionObject>(
        region, layer::gdi::ObjectKind::Region);
    if (object == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return ERROR;
    }
    // Replaces the caller's region contents with the update region, in client coordinates.
    object->region = window->updateRegion;
    if (erase && !object->region.IsEmpty()) {
        EraseNow(handle, false);
    }
    size_t boxes = object->region.Rects().size();
    // Classified by box count: 0 gives NULLREGION, 1 gives SIMPLEREGION, more give COMPLEXREGION.
    return boxes == 0 ? NULLREGION : boxes == 1 ? SIMPLEREGION : COMPLEXREGION;
} catch (...) {
    return layer::FailedCall<int>(0);
}

BOOL WINAPI InvalidateRect(HWND handle, const RECT* rect, BOOL erase) try {
    if (handle == nullptr) {
        // The whole desktop: every top-level window repaints.
        for (HWND top : WindowTable::Instance().TopLevelOrder()) {
            // Each window is invalidated with erase, frame and all children; the result of each
            // call is ignored and TRUE is returned.
            RedrawWindow(top, nullptr, nullptr,
                         RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        }
        return TRUE;
    }
    return RedrawWindow(handle, rect, nullptr, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
} catch (...) {
    return layer::FailedCall<BOOL>(FALSE);
}

BOOL WINAPI ValidateRect(HWND handle, const RECT* rect) try {
    return RedrawWindow(handle, rect, nullptr, RDW_VALIDATE | RDW_NOCHILDREN);
} catch (...) {
    return layer::FailedCall<BOOL>(FALSE);
}

BOOL WINAPI UpdateWindow(HWND handle) try {
    // Nothing is invalidated, so only areas already pending are painted; RDW_ALLCHILDREN takes the
    // paint through the whole subtree, even under WS_CLIPCHILDREN.
    return RedrawWindow(handle, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
} catch (...) {
    return layer::FailedCall<BOOL>(FALSE);
}

BOOL WINAPI GetUpdateRect(HWND handle, LPRECT rect, BOOL erase) try {
    Window* window = LookupWindowOrFail(handle);
    if (window == nullptr) {
        return FALSE;
    }
    // The bounds are empty when nothing is invalid; the return value is computed the same way
    // whether or not rect is null.
    RECT bounds = window->updateRegion.Bounds();
    if (rect != nullptr) {
        *rect = bounds;
    }
    if (erase && !layer::gdi::IsRectEmpty(bounds)) {
        EraseNow(handle, false);
    }
    return layer::gdi::IsRectEmpty(bounds) ? FALSE : TRUE;
} catch (...) {
    return layer::FailedCall<BOOL>(FALSE);
}

HDC WINAPI BeginPaint(HWND handle, LPPAINTSTRUCT paint) try {
    Window* window = LookupWindowOrFail(handle);
    if (window == nullptr || paint == nullptr) {
        if (window != nullptr) {
            SetLastError(ERROR_INVALID_PARAMETER);
        }
        return nullptr;
    }
    // The frame is drawn before the update state is taken, and the window is looked up again
    // afterwards in case the procedure destroyed it.
    if (window->framePending) {
        window->framePending = false;
        SendMessageA(handle, WM_NCPAINT, 1, 0);
        if ((window = LookupWindowOrFail(handle)) == nullptr) {
            return nullptr;
        }
    }
    layer::gdi::Region update = window->updateRegion;
    bool erase = window->erasePending;
    // Clearing this state here is what stops Retrieve from offering WM_PAINT for this window
    // again; painting stays set until EndPaint.
    window->updateRegion.Clear();
    window->erasePending = false;
    window->internalPaint = false;
    window->painting = true;

    RECT client = SurfaceClientRect(*window);
    layer::gdi::Region clip = update;
    clip.Offset(client.left, client.top);
    // The DC is clipped to the update area moved into surface coordinates, so drawing outside that
    // area has no effect.
    HDC dc = AcquireWindowDC(*window, false, (window->style & WS_CLIPCHILDREN) != 0,
                             (window->style & WS_CLIPSIBLINGS) != 0, &clip);
    std::memset(paint, 0, sizeof(*paint));
    paint->hdc = dc;
    paint->rcPaint = update.Bounds();
    if (erase && dc != nullptr) {
        LRESULT erased = SendMessageA(handle, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        // fErase is set when the erase handler returned 0, telling the caller that the background
        // was not erased.
        paint->fErase = erased == 0;
    }
    return dc;
} catch (...) {
    return layer::FailedCall<HDC>(nullptr);
}

BOOL WINAPI EndPaint(HWND handle, const PAINTSTRUCT* paint) try {
    if (paint == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (Window* window = LookupWindow(handle)) {
        window->painting = false;
    }
    // The DC is released even when the window no longer exists.
    ReleaseWindowDC(nullptr, paint->hdc);
    return TRUE;
} catch (...) {
    return layer::FailedCall<BOOL>(FALSE);
}
