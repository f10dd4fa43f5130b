// Placing, stacking and showing windows: SetWindowPos with WM_WINDOWPOSCHANGING, WM_NCCALCSIZE
// and WM_WINDOWPOSCHANGED; MoveWindow; ShowWindow with WM_SHOWWINDOW; the rectangle and
// coordinate functions.
#include <algorithm>
#include <cstdint>

#include "platform/api/kernel32.h"
#include "platform/kernel/failed_call.h"
#include "platform/user/focus_activation.h"
#include "platform/user/input_router.h"
#include "platform/user/paint_scheduler.h"
#include "platform/user/top_level_display.h"
#include "platform/user/window.h"
#include "platform/user/window_leaving.h"

namespace layer::user {

namespace {

// Moves a window within its siblings; true when the order changed.
bool Restack(Window& window, HWND insertAfter) {
    // The order is copied before any change so the result can compare before and after; a
    // top-level window is placed by PlaceTopLevel and its list is read again.
    std::vector<HWND> before = SiblingList(window);
    if (window.parent == nullptr) {
        PlaceTopLevel(window, insertAfter);
        return SiblingList(window) != before;
    }
    std::vector<HWND>& siblings = SiblingList(window);
    std::erase(siblings, window.handle);
    // HWND_BOTTOM appends, so the front of the list is the top of the stack; TOP, TOPMOST and
    // NOTOPMOST all put a child at the front.
    if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
        siblings.insert(siblings.begin(), window.handle);
    } else if (insertAfter == HWND_BOTTOM) {
        siblings.push_back(window.handle);
    } else {
        auto after = std::find(siblings.begin(), siblings.end(), insertAfter);
        // A handle not among the remaining siblings, including the window itself, puts it at the
        // front. Example: siblings [A,B,C], window B, insertAfter A: erasing gives [A,C], A is at
        // 0, B goes in at 1, giving [A,B,C] again, so Restack returns false.
        siblings.insert(after == siblings.end() ? siblings.begin() : after + 1, window.handle);
    }
    return siblings != before;
}

// The area a window covered in its parent, in the parent's client coordinates, repaints.
void ExposeInParent(const Window& window, const RECT& rect) {
    if (window.parent == nullptr) {
        return;
    }
    // RDW_ALLCHILDREN also reaches the siblings that lay under the uncovered area.
    gdi::Region exposed(rect);
    ChangeUpdateRegion(window.parent, &exposed, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// Points are 32-bit and wrap around as they do on Windows, without undefined behaviour.
LONG WrappingSum(LONG value, int64_t offset) {
    // The sum is made in 64 bits and cut to 32. Example: 0x7FFFFFFF + 1 gives 0x80000000, which
    // reads back as -2147483648.
    return static_cast<LONG>(static_cast<uint32_t>(static_cast<int64_t>(value) + offset));
}

}  // namespace

}  // namespace layer::user

using namespace layer::user;

BOOL WINAPI SetWindowPos(HWND handle, HWND insertAfter, int x, int y, int width, int height,
                         UINT flags) try {
    Window* window = LookupWindowOrFail(handle);
    if (window == nullptr) {
        return FALSE;
    }
    // A real insertAfter handle is checked only when the z-order may change, and it has to share
    // the moving window's parent.
    if (insertAfter != HWND_TOP && insertAfter != HWND_BOTTOM && insertAfter != HWND_TOPMOST &&
        insertAfter != HWND_NOTOPMOST && (flags & SWP_NOZORDER) == 0) {
        Window* after = LookupWindowOrFail(insertAfter);
        if (after == nullptr) {
            return FALSE;
        }
        if (after->parent != window->parent) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
    }
    TopLevelDisplay::PresentGroup group;
    bool visible = (window->style & WS_VISIBLE) != 0;
    // Showing a visible window or hiding a hidden one is dropped here, so later steps see only
    // real transitions and do not expose, activate or leave for nothing.
    if ((flags & SWP_SHOWWINDOW) && visible) {
        flags &= ~SWP_SHOWWINDOW;
    }
    if ((flags & SWP_HIDEWINDOW) && !visible) {
        flags &= ~SWP_HIDEWINDOW;
    }
    WINDOWPOS position{handle, insertAfter, x, y, width, height, flags};
    RECT old = window->windowRect;
    // With SWP_NOMOVE or SWP_NOSIZE the current values are filled in, so WM_WINDOWPOSCHANGING sees
    // the real target.
    if (flags & SWP_NOMOVE) {
        position.x = old.left;
        position.y = old.top;
    }
    if (flags & SWP_NOSIZE) {
        position.cx = old.right - old.left;
        position.cy = old.bottom - old.top;
    }
    if ((flags & SWP_NOSENDCHANGING) == 0) {
        SendMessageA(handle, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&position));
        // The handler may destroy the window, so the pointer is fetched again before any use.
        if ((window = LookupWindowOrFail(handle)) == nullptr) {
            return FALSE;
        }
    }
    // The handler may change the flags as well as the coordinates, and later steps follow its
    // version.
    flags = position.flags;
    // A negative width or height is clamped to zero: cx = -5 gives right == left.
    RECT target{position.x, position.y, position.x + std::max(position.cx, 0),
                position.y + std::max(position.cy, 0)};
    bool moved = target.left != old.left || target.top != old.top;
    bool sized = (target.right - target.left) != (old.right - old.left) ||
                 (target.bottom - target.top) != (old.bottom - old.top);
    // These bits go only into the WINDOWPOS that WM_WINDOWPOSCHANGED carries; the local flags keep
    // what the caller and handler asked for.
    if (!moved) {
        position.flags |= SWP_NOMOVE;
    }
    if (!sized) {
        position.flags |= SWP_NOSIZE;
    }
    RECT oldClient = window->clientRect;
    window->windowRect = target;
    // rgrc[0] is the new window rectangle, rgrc[1] the old one and rgrc[2] the old client area.
    // The client area is shifted from window-relative to the same coordinates as the others, and
    // the handler leaves the new client area in rgrc[0].
    if (sized || (flags & SWP_FRAMECHANGED)) {
        NCCALCSIZE_PARAMS params{};
        params.rgrc[0] = target;
        params.rgrc[1] = old;
        params.rgrc[2] = layer::gdi::OffsetRectBy(oldClient, old.left, old.top);
        params.lppos = &position;
        SendMessageA(handle, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
        if ((window = LookupWindowOrFail(handle)) == nullptr) {
            return FALSE;
        }
        RECT client = params.rgrc[0];
        // A client area turned inside out by the handler becomes empty rather than negative.
        client.right = std::max(client.right, client.left);
        client.bottom = std::max(client.bottom, client.top);
        // The client area is kept relative to the window's top-left. Example: target at (100,50)
        // and client {104,80,196,140} give {4,30,96,90}.
        window->clientRect = layer::gdi::OffsetRectBy(client, -target.left, -target.top);
    }
    // Because of the short-circuit, Restack runs only when the z-order may change.
    bool restacked = (flags & SWP_NOZORDER) == 0 && Restack(*window, insertAfter);
    if (flags & SWP_SHOWWINDOW) {
        window->style |= WS_VISIBLE;
    } else if (flags & SWP_HIDEWINDOW) {
        window->style &= ~WS_VISIBLE;
    }
    bool nowVisible = (window->style & WS_VISIBLE) != 0;
    // A top-level window carries its pixels along when it moves or changes places in the stack;
    // a child's move or restacking uncovers and covers parts of its parent and siblings.
    bool changed = sized || (flags & (SWP_FRAMECHANGED | SWP_SHOWWINDOW | SWP_HIDEWINDOW)) ||
                   (window->parent != nullptr && (moved || restacked));
    // The display is updated on every call for a top-level window, and activation is asked for
    // only on a real show without SWP_NOACTIVATE.
    if (window->parent == nullptr) {
        TopLevelDisplay::Instance().Update(
            *window, (flags & SWP_SHOWWINDOW) != 0 && (flags & SWP_NOACTIVATE) == 0);
    }
    if (changed && (flags & SWP_NOREDRAW) == 0) {
        // The old area is uncovered only if the window was visible before and it moved, changed
        // size or was hidden.
        if (visible && (moved || sized || (flags & SWP_HIDEWINDOW))) {
            ExposeInParent(*window, old);
        }
        if (nowVisible) {
            ChangeUpdateRegion(handle, nullptr,
                               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
            ExposeInParent(*window, target);
        }
    }
    if ((flags & SWP_SHOWWINDOW) && (flags & SWP_NOACTIVATE) == 0 && window->parent == nullptr) {
        ActivateWindow(handle, false);
    }
    // The plain lookup is used: a window destroyed during activation still makes the call succeed,
    // and WM_WINDOWPOSCHANGED is not sent.
    if (LookupWindow(handle) == nullptr) {
        return TRUE;
    }
    SendMessageA(handle, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&position));
    // A hidden window gives up the focus and activation after it has been told.
    if ((flags & SWP_HIDEWINDOW) != 0 && LookupWindow(handle) != nullptr) {
        LeaveWindow(handle, Activation::MovesOn);
    }
    // A window shown, moved or raised over the mouse takes it from the window tracking it.
    if (changed || moved || restacked) {
        InputRouter::Instance().RecheckLeave();
    }
    return TRUE;
} catch (...) {
    return layer::FailedCall<BOOL>(FALSE);
}

// NOZORDER makes the null insertAfter irrelevant, a move never activates, and repaint FALSE
// becomes SWP_NOREDRAW.
BOOL WINAPI MoveWindow(HWND handle, int x, int y, int width, int height, BOOL repaint) try {
    return SetWindowPos(handle, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
} catch (...) {
    return layer::FailedCall<BOOL>(FALSE);
}

BOOL WINAPI ShowWindow(HWND handle, int command) try {
    Window* window = LookupWindowOrFail(handle);
    if (window == nullptr) {
        return FALSE;
    }
    bool wasVisible = (window->style & WS_VISIBLE) != 0;
    // ShowWindow never changes position or size; the zeros passed to SetWindowPos below are
    // ignored.
    UINT flags = SWP_NOMOVE | SWP_NOSIZE;
    bool show = true;
    switch (command) {
        case SW_HIDE:
            // Hiding a hidden window sends nothing and reports that it was not visible.
            if (!wasVisible) {
                return FALSE;
            }
            show = false;
            flags |= SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER;
            break;
        case SW_SHOWNA:
        case SW_SHOWNOACTIVATE:
        case SW_SHOWMINNOACTIVE:
            flags |= SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOZORDER;
            break;
        default:
            flags |= SWP_SHOWWINDOW;
            // Other commands raise and activate a top-level window, but only show a child in
            // place.
            if (window->parent != nullptr) {
                flags |= SWP_NOACTIVATE | SWP_NOZORDER;
            }
            break;
    }
    // WM_SHOWWINDOW goes out only when visibility really changes.
    if (show != wasVisible) {
        SendMessageA(handle, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
        if (LookupWindowOrFail(handle) == nullptr) {
            // If the handler destroyed the window, the result is still the previous visibility.
            return wasVisible;
        }
    }
    if (show && wasVisible) {
        // Already shown: only the activation that the command asks for happens.
        if ((flags & SWP_NOACTIVATE) == 0) {
            ActivateWindow(handle, false);
        }
        return TRUE;
    }
    // The result of SetWindowPos is ignored; ShowWindow returns whether the window was visible
    // before.
    SetWindowPos(handle, HWND_TOP, 0, 0, 0, 0, flags);
    return wasVisible ? TRUE : FALSE;
} catch (...) {
    return layer::FailedCall<BOOL>(FALSE);
}

BOOL WINAPI IsWindowVisible(HWND handle) try {
    Window* window = LookupWindow(handle);
    // This uses LookupWindow rather than LookupWindowOrFail.
    return window != nullptr && IsReallyVisible(*window) ? TRUE : FALSE;
} catch (...) {
    return layer::FailedCall<BOOL>(FALSE);
}

BOOL WINAPI BringWindowToTop(HWND handle) try {
    // Unlike MoveWindow, this may activate, since SWP_NOACTIVATE is not set.
    return SetWindowPos(handle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
} catch (...) {
    return layer::FailedCall<BOOL>(FALSE);
}

BOOL WINAPI GetWindowRect(HWND handle, LPRECT rect) try {
    Window* window = LookupWindowOrFail(handle);
    if (window == nullptr || rect == nullptr) {
        return FALSE;
    }
    *rect = ScreenWindowRect(*window);
    return TRUE;
} catch (...) {
    return layer::FailedCall<BOOL>(FALSE);
}

BOOL WINAPI GetClientRect(HWND handle, LPRECT rect) try {
    Window* window = LookupWindowOrFail(handle);
    if (window == nullptr || rect == nullptr) {
        return FALSE;
    }
    *rect = RECT{0, 0, window->clientRect.right - window->clientRect.left,
                 window->clientRect.bottom - window->clientRect.top};
    return TRUE;
} catch (...) {
    return layer::FailedCall<BOOL>(FALSE);
}

BOOL WINAPI ClientToScreen(HWND handle, LPPOINT point) try {
    Window* window = LookupWindowOrFail(handle);
    if (window == nullptr || point == nullptr) {
        return FALSE;
    }
    POINT origin = ScreenClientOrigin(*window);
    point->x = WrappingSum(point->x, origin.x);
    point->y = WrappingSum(point->y, origin.y);
    return TRUE;
} catch (...) {
    return layer::FailedCall<BOOL>(FALSE);
}

BOOL WINAPI ScreenToClient(HWND handle, LPPOINT point) try {
    Window* window = LookupWindowOrFail(handle);
    if (window == nullptr || point == nullptr) {
        return FALSE;
    }
    POINT origin = ScreenClientOrigin(*window);
    // The origin is negated in 64 bits, so an origin of -2147483648 gives 2147483648 rather than
    // overflowing.
    point->x = WrappingSum(point->x, -static_cast<int64_t>(origin.x));
    point->y = WrappingSum(point->y, -static_cast<int64_t>(origin.y));
    return TRUE;
} catch (...) {
    return layer::FailedCall<BOOL>(FALSE);
}

int WINAPI MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) try {
    // A null handle stands for the screen, whose origin is (0,0).
    POINT fromOrigin{0, 0};
    POINT toOrigin{0, 0};
    if (from != nullptr) {
        Window* window = LookupWindowOrFail(from);
        if (window == nullptr) {
            return 0;
        }
        fromOrigin = ScreenClientOrigin(*window);
    }
    if (to != nullptr) {
        Window* window = LookupWindowOrFail(to);
        if (window == nullptr) {
            return 0;
        }
        toOrigin = ScreenClientOrigin(*window);
    }
    // Example: a from-origin of (100,50) and a to-origin of (30,20) give dx 70 and dy 30, and the
    // result is MAKELONG(70,30). A negative offset is cut to 16 bits: -70 becomes 0xFFBA.
    LONG dx = fromOrigin.x - toOrigin.x;
    LONG dy = fromOrigin.y - toOrigin.y;
    // With a null array the points are skipped and only the offsets are returned.
    for (UINT index = 0; points != nullptr && index < count; ++index) {
        points[index].x += dx;
        points[index].y += dy;
    }
    // The error is cleared so that a zero result from equal origins can be told apart from a
    // failure.
    SetLastError(ERROR_SUCCESS);
    return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
} catch (...) {
    return layer::FailedCall<int>(0);
}
