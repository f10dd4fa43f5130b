// Focus and activation: SetFocus with WM_KILLFOCUS then WM_SETFOCUS; activation with
// HCBT_ACTIVATE, WM_ACTIVATEAPP, WM_NCACTIVATE and WM_ACTIVATE (whose default gives the window
// the focus).
#include "platform/kernel/failed_call.h"
#include "platform/user/focus_activation.h"

#include "platform/api/kernel32.h"
#include "platform/user/hook_chain.h"
#include "platform/user/top_level_display.h"
#include "platform/user/window.h"

namespace layer::user {

namespace {

// The one thread-wide record of the window that has the keyboard focus and the active top-level
// window; either is null when there is none.
struct FocusState {
    HWND focus = nullptr;
    HWND active = nullptr;
};

// A function-local static created on first use, so every caller shares the same state.
FocusState& State() {
    static FocusState state;
    return state;
}

// Every live top-level window other than except hears WM_ACTIVATEAPP. The order is copied first
// and each handle is looked up again, since a handler may destroy windows during the loop.
void SendActivateApp(bool active, HWND except) {
    std::vector<HWND> order = WindowTable::Instance().TopLevelOrder();
    for (HWND top : order) {
        if (top != except && LookupWindow(top) != nullptr) {
            SendMessageA(top, WM_ACTIVATEAPP, active ? TRUE : FALSE, 0);
        }
    }
}

// Takes the focus away only when it lies in window or one of its descendants. The state is cleared
// before WM_KILLFOCUS is sent, so GetFocus inside that handler returns null.
void DropFocusInside(HWND window) {
    FocusState& state = State();
    if (window == nullptr || state.focus == nullptr || !IsSelfOrDescendant(state.focus, window)) {
        return;
    }
    HWND lost = state.focus;
    state.focus = nullptr;
    SendMessageA(lost, WM_KILLFOCUS, 0, 0);
}

}  // namespace

HWND FocusWindow() {
    return State().focus;
}
HWND ActiveWindow() {
    return State().active;
}

// Activating the already active window does nothing and succeeds. Otherwise an HCBT_ACTIVATE hook
// may veto; if not, the old window is deactivated, the new one is raised and told, and any focus
// left in the old one is dropped.
bool ActivateWindow(HWND handle, bool byMouse) {
    FocusState& state = State();
    if (handle == state.active) {
        return true;
    }
    HWND previous = state.active;
    // The hook learns whether the mouse caused the activation and which window is about to lose
    // it.
    CBTACTIVATESTRUCT info{byMouse ? TRUE : FALSE, previous};
    if (CallCbtHooks(HCBT_ACTIVATE, reinterpret_cast<WPARAM>(handle),
                     reinterpret_cast<LPARAM>(&info)) != 0) {
        return false;
    }
    if (previous != nullptr && LookupWindow(previous) != nullptr) {
        SendMessageA(previous, WM_NCACTIVATE, FALSE, 0);
        SendMessageA(previous, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0),
                     reinterpret_cast<LPARAM>(handle));
    }
    // A null handle, or one destroyed by the previous window's handlers, leaves nothing active.
    // The application is then told it was deactivated, if anything was active before.
    state.active = LookupWindow(handle) != nullptr ? handle : nullptr;
    if (state.active == nullptr) {
        if (previous != nullptr) {
            SendActivateApp(false, nullptr);
        }
        DropFocusInside(previous);
        return true;
    }
    // The activated window comes to the top of the stack and takes the desktop's keyboard.
    if (Window* window = LookupWindow(handle)) {
        PlaceTopLevel(*window, HWND_TOP);
        TopLevelDisplay::Instance().UpdateZOrder();
        TopLevelDisplay::Instance().Activate(handle);
    }
    // WM_ACTIVATEAPP with TRUE goes out only when no window was active before this call.
    if (previous == nullptr) {
        SendActivateApp(true, nullptr);
    }
    // Each message is sent only while handle still exists and is still active, because the
    // previous handler may have destroyed it or activated another window.
    if (LookupWindow(handle) != nullptr && state.active == handle) {
        SendMessageA(handle, WM_NCACTIVATE, TRUE, 0);
    }
    if (LookupWindow(handle) != nullptr && state.active == handle) {
        SendMessageA(handle, WM_ACTIVATE, MAKEWPARAM(byMouse ? WA_CLICKACTIVE : WA_ACTIVE, 0),
                     reinterpret_cast<LPARAM>(previous));
    }
    // The newly active window normally takes the focus itself (the default WM_ACTIVATE does);
    // when it does not, the focus does not stay behind in the window that lost activation.
    DropFocusInside(previous);
    return true;
}

}  // namespace layer::user

using namespace layer::user;

HWND WINAPI GetFocus(void) try { return State().focus; } catch (...) {
    return layer::FailedCall<HWND>(nullptr);
}
HWND WINAPI GetActiveWindow(void) try { return State().active; } catch (...) {
    return layer::FailedCall<HWND>(nullptr);
}
// The foreground window is the same as the active window.
HWND WINAPI GetForegroundWindow(void) try { return State().active; } catch (...) {
    return layer::FailedCall<HWND>(nullptr);
}

// A null handle clears the focus once the HCBT_SETFOCUS hook allows it, and returns the window
// that had the focus.
HWND WINAPI SetFocus(HWND handle) try {
    FocusState& state = State();
    HWND previous = state.focus;
    if (handle == nullptr) {
        if (CallCbtHooks(HCBT_SETFOCUS, 0, reinterpret_cast<LPARAM>(previous)) != 0) {
            return nullptr;
        }
        state.focus = nullptr;
        if (previous != nullptr && LookupWindow(previous) != nullptr) {
            SendMessageA(previous, WM_KILLFOCUS, 0, 0);
        }
        return previous;
    }
    Window* window = LookupWindowOrFail(handle);
    if (window == nullptr) {
        return nullptr;
    }
    // Setting the focus to the window that already has it sends nothing and returns that window.
    if (handle == previous) {
        return previous;
    }
    Window* root = RootOf(handle);
    // Fails when the window's top-level root is disabled or the window itself is being destroyed.
    if (root == nullptr || (root->style & WS_DISABLED) || window->destroying) {
        return nullptr;
    }
    if (CallCbtHooks(HCBT_SETFOCUS, reinterpret_cast<WPARAM>(handle),
                     reinterpret_cast<LPARAM>(previous)) != 0) {
        return nullptr;
    }
    // The hook may have destroyed windows, so the root is looked up again.
    if ((root = RootOf(handle)) == nullptr) {
        return nullptr;
    }
    // Focusing a window inside an inactive top-level window first activates that root. Its default
    // WM_ACTIVATE already focuses the root, which is why the focus is read again afterwards.
    if (state.active != root->handle) {
        ActivateWindow(root->handle, false);
        if (LookupWindow(handle) == nullptr) {
            return nullptr;
        }
    }
    previous = state.focus;
    if (previous == handle) {
        return previous;
    }
    // The state changes before either message is sent, so WM_KILLFOCUS handlers already see the
    // new focus. WM_SETFOCUS is skipped if that handler moved the focus elsewhere or destroyed
    // handle.
    state.focus = handle;
    if (previous != nullptr && LookupWindow(previous) != nullptr) {
        SendMessageA(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(handle), 0);
    }
    if (state.focus == handle && LookupWindow(handle) != nullptr) {
        SendMessageA(handle, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    }
    return previous;
} catch (...) {
    return layer::FailedCall<HWND>(nullptr);
}

HWND WINAPI SetActiveWindow(HWND handle) try {
    HWND previous = State().active;
    if (handle != nullptr) {
        Window* window = LookupWindowOrFail(handle);
        if (window == nullptr) {
            return nullptr;
        }
        if (window->parent != nullptr) {
            // A child is replaced by its top-level root, since only top-level windows are
            // activated.
            handle = RootOf(handle)->handle;
        }
    }
    if (!ActivateWindow(handle, false)) {
        return nullptr;
    }
    return previous;
} catch (...) {
    return layer::FailedCall<HWND>(nullptr);
}

BOOL WINAPI SetForegroundWindow(HWND handle) try {
    Window* window = LookupWindowOrFail(handle);
    if (window == nullptr) {
        return FALSE;
    }
    // Activates the root of any window, child or top-level, and reports as TRUE or FALSE whether
    // the hook allowed it.
    return ActivateWindow(RootOf(handle)->handle, false) ? TRUE : FALSE;
} catch (...) {
    return layer::FailedCall<BOOL>(FALSE);
}
