// The move loop: it holds the capture, reads the queue itself and moves the window through
// SetWindowPos, so the host only ever sees ordinary window moves.
#include "platform/user/frame/move_loop.h"

#include "platform/api/rect.h"
#include "platform/api/kernel32.h"
#include "platform/user/capture_loop.h"

namespace layer::user {

// Refuses child windows and windows whose rectangle cannot be read. original_ is taken before
// anything moves, and every later offset is measured from it. WM_ENTERSIZEMOVE goes out before the
// capture is taken, and its handler may destroy the window, so the window is checked again.
void MoveLoop::Run() {
    if (!::IsWindow(window_) || ::GetParent(window_) != nullptr ||
        !::GetWindowRect(window_, &original_)) {
        return;
    }
    ::SendMessageA(window_, WM_ENTERSIZEMOVE, 0, 0);
    if (!::IsWindow(window_)) {
        return;
    }
    ::SetCapture(window_);
    // Handle answers true to keep the move going and false to end it.
    RunCaptureLoop(window_, [this](const MSG& message) { return Handle(message); });
    // Capture is released only while this window still holds it, since a handler may have taken it
    // elsewhere. A destroyed window gets no WM_EXITSIZEMOVE.
    if (::IsWindow(window_)) {
        if (::GetCapture() == window_) {
            ::ReleaseCapture();
        }
        ::SendMessageA(window_, WM_EXITSIZEMOVE, 0, 0);
    }
}

bool MoveLoop::Handle(const MSG& message) {
    switch (message.message) {
        case WM_MOUSEMOVE:
        case WM_NCMOUSEMOVE:
            // The offset is the pointer's total travel from start_, applied to original_, so the
            // window tracks the pointer absolutely and errors never add up. For example, start
            // (100,50) and pointer (130,45) give an offset of (30,-5).
            if (byMouse_) {
                MoveBy(POINT{message.pt.x - start_.x, message.pt.y - start_.y});
            }
            return true;
        case WM_LBUTTONUP:
        case WM_NCLBUTTONUP:
            // Releasing the dragging button keeps the place; in a keyboard move any click does.
            return false;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            return byMouse_;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            return HandleKey(static_cast<UINT>(message.wParam));
        case WM_KEYUP:
        case WM_SYSKEYUP:
        case WM_CHAR:
        case WM_SYSCHAR:
        case WM_RBUTTONUP:
        case WM_NCRBUTTONUP:
        case WM_NCLBUTTONDOWN:
        case WM_NCRBUTTONDOWN:
        case WM_MBUTTONUP:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDBLCLK:
        case WM_MOUSEWHEEL:
            // Input belongs to the move while it lasts.
            return true;
        // Other messages, such as paints and timers, are still dispatched, so the application
        // keeps drawing while the window moves.
        default:
            ::TranslateMessage(&message);
            ::DispatchMessageA(&message);
            return true;
    }
}

// Arrow keys step the accumulated offset_ by kKeyboardStep. Enter ends the move where it is.
// Escape returns to original_ before ending. Every other key is swallowed.
bool MoveLoop::HandleKey(UINT virtualKey) {
    switch (virtualKey) {
        case VK_LEFT:
            MoveBy(POINT{offset_.x - kKeyboardStep, offset_.y});
            return true;
        case VK_RIGHT:
            MoveBy(POINT{offset_.x + kKeyboardStep, offset_.y});
            return true;
        case VK_UP:
            MoveBy(POINT{offset_.x, offset_.y - kKeyboardStep});
            return true;
        case VK_DOWN:
            MoveBy(POINT{offset_.x, offset_.y + kKeyboardStep});
            return true;
        case VK_RETURN:
            return false;
        case VK_ESCAPE:
            MoveBy(POINT{0, 0});
            return false;
        default:
            return true;
    }
}

void MoveLoop::MoveBy(POINT offset) {
    offset_ = offset;
    RECT proposed = original_;
    ::OffsetRect(&proposed, offset.x, offset.y);
    ::SendMessageA(window_, WM_MOVING, 0, reinterpret_cast<LPARAM>(&proposed));
    if (!::IsWindow(window_)) {
        return;
    }
    RECT current;
    ::GetWindowRect(window_, &current);
    // No SetWindowPos is issued when the position already matches. Only the position changes, with
    // no resize, restacking or activation.
    if (current.left == proposed.left && current.top == proposed.top) {
        return;
    }
    ::SetWindowPos(window_, nullptr, proposed.left, proposed.top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace layer::user
