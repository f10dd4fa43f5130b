// Following a change of the screen's size.
#include "platform/user/display_change.h"

#include <algorithm>
#include <vector>

#include "platform/user/window.h"

namespace layer::user {

namespace {

// A window that is wider (or taller) than the screen keeps its left (top) edge at the screen's;
// else it moves as little as puts it whole inside.
LONG FitInside(LONG start, LONG length, LONG screenLength) {
    if (length >= screenLength) {
        return 0;
    }
    return std::clamp<LONG>(start, 0, screenLength - length);
}

}  // namespace

RECT PlaceOnScreen(const RECT& window, SIZE screen, int captionHeight, int reachableWidth) {
    const LONG width = window.right - window.left;
    const LONG height = window.bottom - window.top;
    const LONG stretch = std::min<LONG>(width, reachableWidth);
    const bool captionReachable =
        window.top >= 0 && window.top + captionHeight <= screen.cy &&
        std::min<LONG>(window.right, screen.cx) - std::max<LONG>(window.left, 0) >= stretch;
    if (captionReachable) {
        return window;
    }
    const LONG left = FitInside(window.left, width, screen.cx);
    const LONG top = FitInside(window.top, height, screen.cy);
    return RECT{left, top, left + width, top + height};
}

void DisplayChanged() {
    const SIZE screen{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    // The caption and, beside it, the width of its three buttons: enough to take hold of it.
    const int captionHeight = GetSystemMetrics(SM_CYCAPTION);
    const int reachableWidth = 3 * GetSystemMetrics(SM_CXSIZE);
    const std::vector<HWND> order = WindowTable::Instance().TopLevelOrder();
    for (HWND top : order) {
        if (LookupWindow(top) == nullptr) {
            continue;
        }
        SendMessageA(top, WM_DISPLAYCHANGE, 32, MAKELPARAM(screen.cx, screen.cy));
        const Window* window = LookupWindow(top);
        if (window == nullptr || (window->style & WS_VISIBLE) == 0) {
            continue;
        }
        RECT rect{};
        GetWindowRect(top, &rect);
        const RECT placed = PlaceOnScreen(rect, screen, captionHeight, reachableWidth);
        if (placed.left != rect.left || placed.top != rect.top) {
            SetWindowPos(top, nullptr, placed.left, placed.top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
}

}  // namespace layer::user
