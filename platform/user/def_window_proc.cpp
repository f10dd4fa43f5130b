// DefWindowProcA: the default answers for the messages the program and the controls rely on.
#include <algorithm>
#include <cstring>

#include "platform/accessibility/accessibility.h"
#include "platform/api/gdi32.h"
#include "platform/api/kernel32.h"
#include "platform/kernel/failed_call.h"
#include "platform/user/focus_activation.h"
#include "platform/user/frame/frame_messages.h"
#include "platform/user/frame/hit_test.h"
#include "platform/user/frame/nonclient_metrics.h"
#include "platform/user/frame/nonclient_painter.h"
#include "platform/user/hook_chain.h"
#include "platform/user/icons/window_icons.h"
#include "platform/user/top_level_display.h"
#include "platform/user/window.h"
#include "platform/user/window_class.h"

using namespace layer::user;

namespace {

// A class brush may name a system colour as (HBRUSH)(COLOR_xxx + 1).
HBRUSH ResolveBrush(HBRUSH brush) {
    auto value = reinterpret_cast<uintptr_t>(brush);
    // Reads the handle's bits as a number. Values 1 through COLOR_MENUBAR + 1 are a colour index
    // plus one, so (HBRUSH)(COLOR_WINDOW + 1) becomes the system brush for COLOR_WINDOW. Null and
    // any larger value are returned unchanged as a real brush.
    if (value != 0 && value <= COLOR_MENUBAR + 1) {
        return GetSysColorBrush(static_cast<int>(value - 1));
    }
    return brush;
}

// Answers WM_ERASEBKGND by filling the whole client area with the class background and returning
// 1. A class without a brush, or a missing DC, returns 0 and leaves the background to the window's
// own painting.
LRESULT EraseBackground(Window& window, HDC dc) {
    HBRUSH brush = ResolveBrush(window.windowClass->background);
    if (brush == nullptr || dc == nullptr) {
        return 0;
    }
    // The fill uses client coordinates taken from clientRect's size; e.g. clientRect {10, 30, 210,
    // 130} fills {0, 0, 200, 100}.
    RECT client{0, 0, window.clientRect.right - window.clientRect.left,
                window.clientRect.bottom - window.clientRect.top};
    FillRect(dc, &client, brush);
    return 1;
}

// Stores the new text, with null taken as empty. Only for a top-level window does it refresh the
// display and redraw the frame, so the caption shows the new title; a child just keeps the string.
LRESULT SetText(HWND handle, Window& window, LPCSTR text) {
    // Accessibility is told before window.text changes, so it still receives both the old and the
    // new text.
    layer::accessibility::TextSet(handle, window.text, text != nullptr ? text : "");
    window.text = text != nullptr ? text : "";
    if (window.parent == nullptr) {
        TopLevelDisplay::Instance().Update(window);
        PaintNonClient(handle, window.captionActive);
    }
    (void)handle;
    return TRUE;
}

// Copies at most size - 1 characters, always adds the terminator and returns the count without it;
// e.g. text "Hello" with size 4 copies "Hel" and returns 3. A null buffer or zero size copies
// nothing and returns 0.
LRESULT GetText(const Window& window, WPARAM size, LPSTR buffer) {
    if (buffer == nullptr || size == 0) {
        return 0;
    }
    size_t copied = std::min(window.text.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, window.text.data(), copied);
    buffer[copied] = '\0';
    return static_cast<LRESULT>(copied);
}

// A child first offers WM_SETCURSOR to its parent, passing itself in wParam, and a nonzero answer
// means the parent set the cursor. If the parent's handler destroyed the child, the lookup fails
// and the message counts as handled.
LRESULT SetCursorDefault(HWND handle, Window& window, WPARAM wParam, LPARAM lParam) {
    if (window.parent != nullptr) {
        WPARAM self = reinterpret_cast<WPARAM>(handle);
        if (SendMessageA(window.parent, WM_SETCURSOR, self, lParam) != 0) {
            return TRUE;
        }
        if (LookupWindow(handle) == nullptr) {
            return TRUE;
        }
    }
    // The hit-test code is the low word of lParam, read as signed so negative codes such as
    // HTERROR compare correctly.
    short hit = static_cast<short>(LOWORD(lParam));
    if (hit == HTCLIENT) {
        // A parent asked on behalf of a child leaves the child's own cursor alone.
        if (reinterpret_cast<HWND>(wParam) != handle) {
            return FALSE;
        }
        // Over the client area the class cursor is used. Without one, FALSE leaves the choice to
        // the caller.
        if (window.windowClass->cursor != nullptr) {
            SetCursor(window.windowClass->cursor);
            return TRUE;
        }
        return FALSE;
    }
    if (hit == HTERROR || hit == HTNOWHERE) {
        return FALSE;
    }
    // Every other frame area, such as the caption or a border, shows the standard arrow.
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    return TRUE;
}

// With wParam nonzero, lParam points at NCCALCSIZE_PARAMS and only its first rectangle is
// rewritten; with zero, it points at a single RECT. Either way the rectangle becomes the default
// client rectangle for the window's style and extended style.
LRESULT CalcSize(const Window& window, WPARAM wParam, LPARAM lParam) {
    if (lParam == 0) {
        return 0;
    }
    RECT* rect = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0]
                        : reinterpret_cast<RECT*>(lParam);
    *rect = DefaultClientRect(*rect, window.style, window.exStyle);
    return 0;
}

}  // namespace

// A handle that LookupWindowOrFail cannot find returns 0. Any exception from a handler becomes a
// failed call returning 0 in the catch below.
LRESULT WINAPI DefWindowProcA(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) try {
    Window* window = LookupWindowOrFail(handle);
    if (window == nullptr) {
        return 0;
    }
    switch (message) {
        case WM_NCCREATE: {
            // The creation name becomes the window's text unless it is null or an integer resource
            // id, which has no string to copy. WM_NCCREATE returns TRUE here, so creation goes on.
            auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
            if (create != nullptr && create->lpszName != nullptr &&
                !IS_INTRESOURCE(create->lpszName)) {
                window->text = create->lpszName;
                if (window->parent == nullptr) {
                    TopLevelDisplay::Instance().Update(*window);
                }
            }
            return TRUE;
        }
        case WM_NCCALCSIZE:
            return CalcSize(*window, wParam, lParam);
        case WM_NCHITTEST:
            return DefaultHitTest(*window, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        case WM_NCPAINT:
            PaintNonClient(handle, window->captionActive);
            return 0;
        case WM_NCACTIVATE:
            // Remembers whether the caption is active, so later WM_NCPAINT and WM_SETTEXT redraw
            // it in the same state.
            window->captionActive = wParam != 0;
            PaintNonClient(handle, window->captionActive);
            return TRUE;
        case WM_ERASEBKGND:
            return EraseBackground(*window, reinterpret_cast<HDC>(wParam));
        case WM_PAINT: {
            // Nothing is drawn: the paint is only begun and ended, and EndPaint runs only when
            // BeginPaint returned a DC.
            PAINTSTRUCT paint;
            if (BeginPaint(handle, &paint) != nullptr) {
                EndPaint(handle, &paint);
            }
            return 0;
        }
        case WM_SETTEXT:
            return SetText(handle, *window, reinterpret_cast<LPCSTR>(lParam));
        case WM_GETTEXT:
            return GetText(*window, wParam, reinterpret_cast<LPSTR>(lParam));
        case WM_GETTEXTLENGTH:
            // The length excludes the terminator, the same count WM_GETTEXT returns when the
            // buffer is large enough.
            return static_cast<LRESULT>(window->text.size());
        case WM_SETICON:
        case WM_GETICON:
            return AnswerIconMessage(handle, message, wParam, lParam);
        case WM_CLOSE:
            // The default close destroys the window, so a procedure that wants to keep the window
            // must handle WM_CLOSE itself.
            DestroyWindow(handle);
            return 0;
        case WM_SYSCOMMAND:
            // A CBT hook that returns nonzero vetoes the system command, which then does nothing.
            if (CallCbtHooks(HCBT_SYSCOMMAND, wParam, lParam) != 0) {
                return 0;
            }
            return FrameSystemCommand(handle, wParam, lParam);
        case WM_ACTIVATE:
            // Any activation other than WA_INACTIVE gives the focus to the window itself. SetFocus
            // relies on this after activating a root window.
            if (LOWORD(wParam) != WA_INACTIVE) {
                SetFocus(handle);
            }
            return 0;
        case WM_MOUSEACTIVATE:
            // A child asks its parent first, and the parent's nonzero answer wins. Since the
            // parent's default does the same, the question climbs until an ancestor answers;
            // otherwise the result is MA_ACTIVATE.
            if (window->parent != nullptr) {
                LRESULT answer = SendMessageA(window->parent, WM_MOUSEACTIVATE, wParam, lParam);
                if (answer != 0) {
                    return answer;
                }
            }
            return MA_ACTIVATE;
        case WM_SETCURSOR:
            return SetCursorDefault(handle, *window, wParam, lParam);
        case WM_WINDOWPOSCHANGED: {
            auto* position = reinterpret_cast<const WINDOWPOS*>(lParam);
            if (position == nullptr) {
                return 0;
            }
            // The first WM_WINDOWPOSCHANGED after creation sends the initial size and move
            // messages instead, whatever its flags say.
            if (!window->sizeAndMoveSent) {
                SendInitialSizeAndMove(handle);
                return 0;
            }
            if ((position->flags & SWP_NOMOVE) == 0) {
                // WM_MOVE carries the client area's top-left corner: the window's corner plus the
                // client offset. E.g. a window at 100,50 with its client area at 4,23 gives
                // 104,73.
                SendMessageA(handle, WM_MOVE, 0,
                             MAKELPARAM(window->windowRect.left + window->clientRect.left,
                                        window->windowRect.top + window->clientRect.top));
            }
            // The window is looked up again because the WM_MOVE handler may have destroyed it. If
            // it is gone, no WM_SIZE is sent.
            if ((position->flags & SWP_NOSIZE) == 0 && (window = LookupWindow(handle))) {
                SendMessageA(handle, WM_SIZE, SIZE_RESTORED,
                             MAKELPARAM(window->clientRect.right - window->clientRect.left,
                                        window->clientRect.bottom - window->clientRect.top));
            }
            return 0;
        }
        case WM_SYSKEYDOWN:
            return FrameSystemKeyDown(handle, wParam, lParam);
        case WM_NCLBUTTONDOWN:
            return FrameLeftButtonDown(handle, wParam, lParam);
        case WM_NCLBUTTONDBLCLK:
            return FrameLeftDoubleClick(handle, wParam, lParam);
        case WM_NCRBUTTONUP:
            return FrameRightButtonUp(handle, wParam, lParam);
        case WM_CANCELMODE:
            // The mouse capture is released only if this window holds it, so another window's
            // capture is left alone.
            if (GetCapture() == handle) {
                ReleaseCapture();
            }
            return 0;
        case WM_QUERYENDSESSION:
            return TRUE;
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC: {
            HDC dc = reinterpret_cast<HDC>(wParam);
            // Edit and list box controls get the window background colour, and every other control
            // or dialog gets the button face. Text is always the window-text colour, and the
            // returned brush paints the matching background.
            bool edit = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
            SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
            SetBkColor(dc, GetSysColor(edit ? COLOR_WINDOW : COLOR_BTNFACE));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(edit ? COLOR_WINDOW : COLOR_BTNFACE));
        }
        default:
            return 0;
    }
} catch (...) {
    return layer::FailedCall<LRESULT>(0);
}
