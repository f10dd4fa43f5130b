// Enabling and disabling windows: EnableWindow with WM_CANCELMODE and WM_ENABLE, and
// IsWindowEnabled. A disabled window loses the focus and capture inside it but stays active.
#include "platform/kernel/failed_call.h"
#include "platform/user/window.h"
#include "platform/user/window_leaving.h"

using namespace layer::user;

// The result is the state before the call, TRUE if the window was disabled and FALSE if it was
// enabled; a request that matches the current state sends no message.
BOOL WINAPI EnableWindow(HWND handle, BOOL enable) try {
    Window* window = LookupWindowOrFail(handle);
    if (window == nullptr) {
        return FALSE;
    }
    bool wasDisabled = (window->style & WS_DISABLED) != 0;
    if (enable && wasDisabled) {
        window->style &= ~WS_DISABLED;
        SendMessageA(handle, WM_ENABLE, TRUE, 0);
    } else if (!enable && !wasDisabled) {
        // WM_CANCELMODE goes out while the window is still enabled, and its handler may destroy
        // the window, so the record is looked up again before it is touched.
        SendMessageA(handle, WM_CANCELMODE, 0, 0);
        if ((window = LookupWindow(handle)) == nullptr) {
            return FALSE;
        }
        window->style |= WS_DISABLED;
        // Focus and capture inside the window are dropped but it stays active; WM_ENABLE FALSE
        // goes out only if the window outlived that step.
        LeaveWindow(handle, Activation::Stays);
        if (LookupWindow(handle) != nullptr) {
            SendMessageA(handle, WM_ENABLE, FALSE, 0);
        }
    }
    return wasDisabled ? TRUE : FALSE;
} catch (...) {
    return layer::FailedCall<BOOL>(FALSE);
}

BOOL WINAPI IsWindowEnabled(HWND handle) try {
    Window* window = LookupWindowOrFail(handle);
    return window != nullptr && (window->style & WS_DISABLED) == 0 ? TRUE : FALSE;
} catch (...) {
    return layer::FailedCall<BOOL>(FALSE);
}
