// Which part of a window a point falls on: the default WM_NCHITTEST answer from the frame's and
// the caption buttons' geometry.
#include "platform/user/frame/hit_test.h"

#include "platform/user/frame/caption_buttons.h"
#include "platform/user/frame/nonclient_metrics.h"
#include "platform/user/window.h"

namespace layer::user {

namespace {

bool Inside(const RECT& rect, POINT point) {
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top &&
           point.y < rect.bottom;
}

}  // namespace

RECT CloseBoxRect(const Window& window) {
    RECT caption = CaptionRect(window);
    if ((window.style & WS_SYSMENU) == 0 || caption.bottom == caption.top) {
        return RECT{0, 0, 0, 0};
    }
    // The close box answers over its whole cell at the caption's right end, above the line
    // under the caption.
    return RECT{caption.right - GetSystemMetrics(SM_CXSIZE), caption.top, caption.right,
                caption.bottom - 1};
}

RECT SystemMenuRect(const Window& window) {
    RECT caption = CaptionRect(window);
    if ((window.style & WS_SYSMENU) == 0 || caption.bottom == caption.top) {
        return RECT{0, 0, 0, 0};
    }
    return RECT{caption.left, caption.top, caption.left + GetSystemMetrics(SM_CXSIZE),
                caption.bottom - 1};
}

LRESULT DefaultHitTest(const Window& window, POINT screenPoint) {
    RECT outer = ScreenWindowRect(window);
    if (!Inside(outer, screenPoint)) {
        return HTNOWHERE;
    }
    POINT point{screenPoint.x - outer.left, screenPoint.y - outer.top};
    if (Inside(window.clientRect, point)) {
        return HTCLIENT;
    }
    if (Inside(CloseBoxRect(window), point)) {
        return HTCLOSE;
    }
    CaptionButtonRects buttons = CaptionButtonRectsOf(window);
    if (Inside(buttons.maximize, point)) {
        return HTMAXBUTTON;
    }
    if (Inside(buttons.minimize, point)) {
        return HTMINBUTTON;
    }
    if (Inside(SystemMenuRect(window), point)) {
        return HTSYSMENU;
    }
    RECT caption = CaptionRect(window);
    if (Inside(caption, point)) {
        // The line under the caption belongs to neither the caption nor the client area.
        return point.y == caption.bottom - 1 ? HTNOWHERE : HTCAPTION;
    }
    if (window.style & WS_THICKFRAME) {
        int frame = GetSystemMetrics(SM_CXSIZEFRAME);
        int width = outer.right - outer.left;
        int height = outer.bottom - outer.top;
        bool left = point.x < frame;
        bool right = point.x >= width - frame;
        bool top = point.y < frame;
        bool bottom = point.y >= height - frame;
        if (top) {
            return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
        }
        if (bottom) {
            return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
        }
        if (left) {
            return HTLEFT;
        }
        if (right) {
            return HTRIGHT;
        }
    }
    return HTBORDER;
}

}  // namespace layer::user
