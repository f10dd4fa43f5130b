// Leaving a window that is destroyed, hidden or disabled.
#include "platform/user/window_leaving.h"

#include "platform/user/focus_activation.h"
#include "platform/user/input_router.h"
#include "platform/user/window.h"

namespace layer::user {

namespace {

// The next visible, enabled top-level window that could take over activation.
HWND NextActivatable(HWND leaving) {
    for (HWND top : WindowTable::Instance().TopLevelOrder()) {
        Window* window = LookupWindow(top);
        if (top != leaving && window != nullptr && !window->destroying &&
            (window->style & WS_VISIBLE) && (window->style & WS_DISABLED) == 0) {
            return top;
        }
    }
    return nullptr;
}

}  // namespace

void LeaveWindow(HWND handle, Activation activation) {
    if (FocusWindow() != nullptr && IsSelfOrDescendant(FocusWindow(), handle)) {
        SetFocus(nullptr);
    }
    InputRouter::Instance().ForgetWindow(handle);
    if (activation == Activation::MovesOn && ActiveWindow() != nullptr &&
        ActiveWindow() == handle) {
        ActivateWindow(NextActivatable(handle), false);
    }
}

}  // namespace layer::user
