// Non-client geometry: every size comes from the system metrics table.
#include "platform/kernel/failed_call.h"
#include "platform/user/frame/nonclient_metrics.h"

#include "platform/user/window.h"

namespace layer::user {

// The frame is chosen by precedence: a sizing frame over a dialog frame over a plain border. A
// caption needs both bits of WS_CAPTION, not just one. The two client edges add together.
FrameSizes FrameSizesFor(DWORD style, DWORD exStyle) {
    FrameSizes sizes;
    if (style & WS_THICKFRAME) {
        sizes.frame = GetSystemMetrics(SM_CXSIZEFRAME);
    } else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME)) {
        sizes.frame = GetSystemMetrics(SM_CXFIXEDFRAME);
    } else if (style & WS_BORDER) {
        sizes.frame = GetSystemMetrics(SM_CXBORDER);
    }
    if ((style & WS_CAPTION) == WS_CAPTION) {
        sizes.caption = GetSystemMetrics(SM_CYCAPTION);
    }
    if (exStyle & WS_EX_CLIENTEDGE) {
        sizes.clientEdge += GetSystemMetrics(SM_CXEDGE);
    }
    if (exStyle & WS_EX_STATICEDGE) {
        sizes.clientEdge += GetSystemMetrics(SM_CXBORDER);
    }
    return sizes;
}

// inset is taken off every side, and the caption's height comes off the top as well. The result is
// clamped so a tiny window gets an empty rectangle instead of an inverted one. For example, a
// 6-wide window with an inset of 4 gives left 4 and right 2, and right is then raised to 4.
RECT DefaultClientRect(const RECT& windowRect, DWORD style, DWORD exStyle) {
    FrameSizes sizes = FrameSizesFor(style, exStyle);
    int inset = sizes.frame + sizes.clientEdge;
    RECT client{windowRect.left + inset, windowRect.top + inset + sizes.caption,
                windowRect.right - inset, windowRect.bottom - inset};
    if (client.right < client.left) {
        client.right = client.left;
    }
    if (client.bottom < client.top) {
        client.bottom = client.top;
    }
    return client;
}

// The band starts inside the outer frame and spans the window's width less the frame on both
// sides. The client edge lies below it, not around it.
RECT CaptionRect(const Window& window) {
    FrameSizes sizes = FrameSizesFor(window.style, window.exStyle);
    if (sizes.caption == 0) {
        return RECT{0, 0, 0, 0};
    }
    int width = window.windowRect.right - window.windowRect.left;
    return RECT{sizes.frame, sizes.frame, width - sizes.frame, sizes.frame + sizes.caption};
}

}  // namespace layer::user

using namespace layer::user;

// This is the inverse of DefaultClientRect: it grows the rectangle by the same inset and caption,
// plus the menu bar's height when menu is set. Unlike DefaultClientRect, it does no clamping.
BOOL WINAPI AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle) try {
    if (rect == nullptr) {
        return FALSE;
    }
    FrameSizes sizes = FrameSizesFor(style, exStyle);
    int inset = sizes.frame + sizes.clientEdge;
    rect->left -= inset;
    rect->right += inset;
    rect->top -= inset + sizes.caption + (menu ? GetSystemMetrics(SM_CYMENU) : 0);
    rect->bottom += inset;
    return TRUE;
} catch (...) {
    return layer::FailedCall<BOOL>(FALSE);
}

// Forwards the call with no extended style, so no client edge is added.
BOOL WINAPI AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu) try {
    return AdjustWindowRectEx(rect, style, menu, 0);
} catch (...) {
    return layer::FailedCall<BOOL>(FALSE);
}
