// The pointer's side of the input router: hit-testing, capture, mouse-leave tracking, and mouse
// moves and presses turned into (non-)client mouse messages with activation and double-clicks.
#include "platform/user/input_router.h"

#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/api/kernel32.h"
#include "platform/host/current_host.h"
#include "platform/user/focus_activation.h"
#include "platform/user/window.h"
#include "platform/user/window_class.h"

namespace layer::user {

namespace {

// The test is half-open: the left and top edges are inside, the right and bottom are not. For
// {0,0,10,10}, x=9 hits and x=10 misses.
bool Contains(const RECT& rect, POINT point) {
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top &&
           point.y < rect.bottom;
}

// Descends from a window to the deepest visible, enabled child under the point; a child that
// answers HTTRANSPARENT passes the point on to the windows below it.
HWND Descend(HWND handle, POINT point, LRESULT* hit) {
    Window* window = LookupWindow(handle);
    if (window == nullptr) {
        return nullptr;
    }
    // Only points inside the client area search the children; the non-client frame belongs to the
    // window itself.
    POINT origin = ScreenClientOrigin(*window);
    RECT client{origin.x, origin.y, origin.x + (window->clientRect.right - window->clientRect.left),
                origin.y + (window->clientRect.bottom - window->clientRect.top)};
    if (Contains(client, point)) {
        // Iterates over a copy, because the WM_NCHITTEST sent during the descent runs program code
        // that may add or remove children.
        std::vector<HWND> children = window->children;
        for (HWND child : children) {
            Window* record = LookupWindow(child);
            if (record == nullptr || (record->style & WS_VISIBLE) == 0 ||
                (record->style & WS_DISABLED) || !Contains(ScreenWindowRect(*record), point)) {
                continue;
            }
            LRESULT childHit = HTNOWHERE;
            // A child whose whole subtree answers HTTRANSPARENT yields null, and the search moves
            // on to the next child and then to this window.
            if (HWND found = Descend(child, point, &childHit)) {
                *hit = childHit;
                return found;
            }
        }
    }
    *hit = SendMessageA(handle, WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y));
    // The result is null when the window is transparent to hits or was destroyed by its own
    // WM_NCHITTEST.
    if (*hit == HTTRANSPARENT || LookupWindow(handle) == nullptr) {
        return nullptr;
    }
    return handle;
}

// A press over a child is announced to its ancestors, each with the point in its own client
// coordinates, unless a window on the way asks not to be (WS_EX_NOPARENTNOTIFY).
void NotifyParentsOfClick(HWND target, UINT message, POINT screenPoint) {
    // Walks up from the target and sends WM_PARENTNOTIFY to each parent. The flag is checked on
    // the child, so a WS_EX_NOPARENTNOTIFY window stops the notice for its parent and every window
    // above it.
    HWND current = target;
    for (;;) {
        Window* window = LookupWindow(current);
        if (window == nullptr || window->parent == nullptr ||
            (window->exStyle & WS_EX_NOPARENTNOTIFY)) {
            return;
        }
        HWND parent = window->parent;
        Window* parentWindow = LookupWindow(parent);
        POINT origin = ScreenClientOrigin(*parentWindow);
        // The down message goes in the low word of wParam, and the point, relative to the
        // receiving parent's client origin, goes in lParam.
        SendMessageA(parent, WM_PARENTNOTIFY, MAKEWPARAM(message, 0),
                     MAKELPARAM(screenPoint.x - origin.x, screenPoint.y - origin.y));
        current = parent;
    }
}

// True while the window or one of its ancestors is being destroyed.
bool IsGoingAway(HWND handle) {
    // Climbs by parent handle up to the top; a handle that is no longer in the table ends the
    // climb as not going away.
    for (Window* window = LookupWindow(handle); window != nullptr;
         window = window->parent != nullptr ? LookupWindow(window->parent) : nullptr) {
        if (window->destroying) {
            return true;
        }
    }
    return false;
}

}  // namespace

HWND InputRouter::HitTest(POINT point, LRESULT* hit) {
    LRESULT ignored = HTNOWHERE;
    if (hit == nullptr) {
        hit = &ignored;
    }
    // When the point is the cursor's own position, the top-level window recorded under the pointer
    // is tried before the walk through the top-level order.
    if (pointerTopLevel_ != nullptr && point.x == cursor_.x && point.y == cursor_.y) {
        const Window* window = LookupWindow(pointerTopLevel_);
        if (window != nullptr && window->parent == nullptr && (window->style & WS_VISIBLE) != 0 &&
            Contains(window->windowRect, point)) {
            if (HWND found = Descend(pointerTopLevel_, point, hit)) {
                return found;
            }
        }
    }
    // Otherwise the top-level windows are tried in TopLevelOrder's order; the first visible one
    // that holds the point and yields a window that is not transparent answers.
    std::vector<HWND> order = WindowTable::Instance().TopLevelOrder();
    for (HWND top : order) {
        Window* window = LookupWindow(top);
        if (window == nullptr || (window->style & WS_VISIBLE) == 0 ||
            !Contains(window->windowRect, point)) {
            continue;
        }
        if (HWND found = Descend(top, point, hit)) {
            return found;
        }
    }
    *hit = HTNOWHERE;
    return nullptr;
}

// Returns the previous holder. WM_CAPTURECHANGED goes only to a previous holder that differs and
// still exists, with the new holder (possibly null) in lParam. The capture is stored before the
// send, so the handler already sees the new holder.
HWND InputRouter::SetCapture(HWND window) {
    HWND previous = capture_;
    capture_ = window;
    if (previous != nullptr && previous != window && LookupWindow(previous) != nullptr) {
        SendMessageA(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(window));
    }
    return previous;
}

bool InputRouter::TrackLeave(HWND window, DWORD flags) {
    // A cancel clears tracking only when it names the tracked window; a cancel for any other
    // window succeeds and leaves tracking as it was.
    if (flags & TME_CANCEL) {
        if (tracked_ == window) {
            tracked_ = nullptr;
        }
        return true;
    }
    LRESULT hit = HTNOWHERE;
    // While the capture is held, the captured window counts as the one under the mouse wherever
    // the point is, and its hit code is not tested.
    HWND under = capture_ != nullptr ? capture_ : HitTest(cursor_, &hit);
    if (under != window || (capture_ == nullptr && hit != HTCLIENT)) {
        // The mouse is not over the window now: the leave is reported at once.
        Queue(window, WM_MOUSELEAVE, 0, 0);
        return true;
    }
    // Only one window is tracked at a time; a new request replaces the old one without sending a
    // leave for it.
    tracked_ = window;
    return true;
}

void InputRouter::ForgetWindow(HWND window) {
    // The capture is dropped, with WM_CAPTURECHANGED, when the window or any of its descendants
    // holds it.
    if (capture_ != nullptr && IsSelfOrDescendant(capture_, window)) {
        SetCapture(nullptr);
    }
    // The pointer's top-level record is kept for a window that is not being destroyed; HitTest
    // checks that window's visibility before using it.
    if (pointerTopLevel_ == window && IsGoingAway(window)) {
        pointerTopLevel_ = nullptr;
    }
    if (tracked_ != nullptr && IsSelfOrDescendant(tracked_, window)) {
        if (IsGoingAway(tracked_)) {
            // A destroyed window gets no message about the mouse any more.
            tracked_ = nullptr;
        } else {
            // Hidden or disabled: the leave is due when the window is no longer the one under the
            // mouse, as if the mouse had moved.
            RecheckLeave();
        }
    }
    // A pending double-click on this window is forgotten, so the next press starts a new click.
    if (lastClick_.window == window) {
        lastClick_ = LastClick{};
    }
}

void InputRouter::RecheckLeave() {
    if (tracked_ == nullptr) {
        return;
    }
    if (LookupWindow(tracked_) == nullptr || IsGoingAway(tracked_)) {
        tracked_ = nullptr;
        return;
    }
    // The window under the mouse, whoever holds the capture: taking the capture elsewhere makes
    // the leave due at the next move, not at once.
    LRESULT hit = HTNOWHERE;
    // This hit test ignores the capture, unlike the ones in TrackLeave and MouseMove.
    HWND under = HitTest(cursor_, &hit);
    if (under != tracked_ || hit != HTCLIENT) {
        // Tracking is cleared before the leave is queued, so each tracking request gets at most
        // one leave.
        HWND left = std::exchange(tracked_, nullptr);
        Queue(left, WM_MOUSELEAVE, 0, 0);
    }
}

// Built from keys_, the live state, not from the retrieved state; Alt has no MK_ flag.
WPARAM InputRouter::MouseKeyFlags() const {
    WPARAM flags = 0;
    if (keys_[VK_LBUTTON] & 0x80)
        flags |= MK_LBUTTON;
    if (keys_[VK_RBUTTON] & 0x80)
        flags |= MK_RBUTTON;
    if (keys_[VK_MBUTTON] & 0x80)
        flags |= MK_MBUTTON;
    if (keys_[VK_SHIFT] & 0x80)
        flags |= MK_SHIFT;
    if (keys_[VK_CONTROL] & 0x80)
        flags |= MK_CONTROL;
    return flags;
}

void InputRouter::MouseMove(POINT point) {
    cursor_ = point;
    LRESULT hit = HTCLIENT;
    // hit starts at HTCLIENT because a captured window skips the hit test and must still get
    // client-area messages.
    HWND target = capture_ != nullptr ? capture_ : HitTest(point, &hit);
    // A leave is due when the mouse goes to another window or off the tracked window's client
    // area, for example onto its caption.
    if (tracked_ != nullptr && (target != tracked_ || hit != HTCLIENT)) {
        Queue(tracked_, WM_MOUSELEAVE, 0, 0);
        tracked_ = nullptr;
    }
    if (target == nullptr) {
        return;
    }
    // After the leave check, input to any window whose RootOf window is disabled is dropped.
    Window* root = RootOf(target);
    if (root == nullptr || (root->style & WS_DISABLED)) {
        return;
    }
    // WM_SETCURSOR is not sent while the capture is held.
    if (capture_ == nullptr) {
        SendMessageA(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target),
                     MAKELPARAM(static_cast<WORD>(hit), WM_MOUSEMOVE));
    }
    Window* window = LookupWindow(target);
    if (window == nullptr) {
        return;
    }
    // Client moves carry client coordinates and the MK_ flags; non-client moves carry the hit code
    // and screen coordinates.
    if (hit == HTCLIENT || capture_ != nullptr) {
        POINT origin = ScreenClientOrigin(*window);
        Queue(target, WM_MOUSEMOVE, MouseKeyFlags(),
              MAKELPARAM(point.x - origin.x, point.y - origin.y));
    } else {
        Queue(target, WM_NCMOUSEMOVE, static_cast<WPARAM>(hit), MAKELPARAM(point.x, point.y));
    }
}

// Clears the left-button byte in both tables, toggle bit included, so neither GetKeyState nor
// GetAsyncKeyState reads the button as down.
void InputRouter::LeftButtonTakenByDesktop() {
    keys_[VK_LBUTTON] = 0;
    retrievedKeys_[VK_LBUTTON] = 0;
}

void InputRouter::MouseButton(POINT point, int button, bool down) {
    static constexpr UINT kDown[] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
    static constexpr int kKeys[] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};
    // Buttons are numbered 1 to 3 (left, right, middle) to index kDown and kKeys; any other number
    // is ignored.
    if (button < 1 || button > 3) {
        return;
    }
    cursor_ = point;
    // The byte is written directly, so the toggle bit and the generic-modifier bookkeeping of
    // ApplyKeyTransition do not apply to buttons.
    keys_[kKeys[button - 1]] = down ? 0x80 : 0;
    LRESULT hit = HTCLIENT;
    HWND target = capture_ != nullptr ? capture_ : HitTest(point, &hit);
    if (target == nullptr) {
        return;
    }
    Window* root = RootOf(target);
    if (root == nullptr || (root->style & WS_DISABLED)) {
        return;
    }
    UINT base = kDown[button - 1];
    // The message numbers run down, up, double-click, so base + 1 is the up message and base + 2
    // the double-click.
    UINT message = down ? base : base + 1;
    // The parent notice, activation and WM_SETCURSOR happen only for presses made without capture.
    if (down && capture_ == nullptr) {
        NotifyParentsOfClick(target, base, point);
        // Each SendMessageA can run program code that destroys the target, so the target is looked
        // up again after each one.
        if (LookupWindow(target) == nullptr) {
            return;
        }
        // WM_MOUSEACTIVATE is sent only when the target's top-level window is not already active.
        // An answer ending in EAT swallows the press, so no button message follows.
        if (ActiveWindow() != root->handle) {
            LRESULT answer =
                SendMessageA(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(root->handle),
                             MAKELPARAM(static_cast<WORD>(hit), base));
            if (answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT) {
                ActivateWindow(root->handle, true);
            }
            if (answer == MA_ACTIVATEANDEAT || answer == MA_NOACTIVATEANDEAT) {
                return;
            }
        }
        if (LookupWindow(target) == nullptr) {
            return;
        }
        SendMessageA(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target),
                     MAKELPARAM(static_cast<WORD>(hit), base));
    }
    Window* window = LookupWindow(target);
    if (window == nullptr) {
        return;
    }
    if (down) {
        host::DisplayBackend* host = host::Current();
        // now - lastClick_.time is unsigned DWORD arithmetic, so the difference stays right across
        // the tick count's wraparound.
        DWORD now = GetTickCount();
        UINT limit = host != nullptr ? host->DoubleClickTime() : 500;
        // The second press must fall within half the SM_CXDOUBLECLK and SM_CYDOUBLECLK box each
        // way. With a 4-pixel width, a press 2 pixels away counts and one 3 pixels away does not.
        bool near =
            std::abs(point.x - lastClick_.point.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
            std::abs(point.y - lastClick_.point.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
        // Only classes with CS_DBLCLKS get double-clicks; otherwise a quick second press is
        // another plain down.
        if ((window->windowClass->style & CS_DBLCLKS) && lastClick_.window == target &&
            lastClick_.button == button && now - lastClick_.time <= limit && near) {
            message = base + 2;
            // A double-click resets the record, so a third quick press starts a new pair instead
            // of giving another double-click.
            lastClick_ = LastClick{};
        } else {
            lastClick_ = LastClick{target, button, now, point};
        }
    }
    if (hit == HTCLIENT || capture_ != nullptr) {
        POINT origin = ScreenClientOrigin(*window);
        Queue(target, message, MouseKeyFlags(), MAKELPARAM(point.x - origin.x, point.y - origin.y));
    } else {
        // Each non-client message sits at the same offset from WM_NCLBUTTONDOWN as the client
        // message from WM_LBUTTONDOWN, so right, middle, up and double-click all map across.
        Queue(target, message - WM_LBUTTONDOWN + WM_NCLBUTTONDOWN, static_cast<WPARAM>(hit),
              MAKELPARAM(point.x, point.y));
    }
}

}  // namespace layer::user
