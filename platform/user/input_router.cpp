// Routing the host's input to windows: the queue of input messages and the dispatch of each host
// event. The pointer's side is in input_pointer.cpp, the keyboard's in input_keyboard.cpp, the
// end of the session in session_end.cpp.
#include "platform/user/input_router.h"

#include "platform/accessibility/accessibility.h"
#include "platform/api/kernel32.h"
#include "platform/user/clipboard_answers.h"
#include "platform/user/display_change.h"
#include "platform/user/focus_activation.h"
#include "platform/user/message_filter.h"
#include "platform/user/window.h"

namespace layer::user {

InputRouter& InputRouter::Instance() {
    static InputRouter router;
    return router;
}

HWND InputRouter::ModalWindowOver(HWND disabled) const {
    for (HWND top : WindowTable::Instance().TopLevelOrder()) {
        if (top == disabled) {
            return nullptr;
        }
        const Window* window = LookupWindow(top);
        if (window != nullptr && (window->style & WS_VISIBLE) != 0 &&
            (window->style & WS_DISABLED) == 0 &&
            (window->owner == disabled || window->owner == nullptr)) {
            return top;
        }
    }
    return nullptr;
}

void InputRouter::Queue(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG queued{};
    queued.hwnd = window;
    queued.message = message;
    queued.wParam = wParam;
    queued.lParam = lParam;
    queued.time = GetTickCount();
    queued.pt = cursor_;
    input_.push_back(queued);
}

bool InputRouter::TakeInput(MSG& out, HWND filter, UINT first, UINT last, bool remove) {
    return TakeMatching(input_, out, filter, first, last, remove);
}

void InputRouter::DropInput(HWND window) {
    auto ofWindow = [&](const MSG& message) { return message.hwnd == window; };
    // Input for a window that goes away is dropped, but the keys and buttons it reports still
    // moved, so the thread's key state follows it as if it had been taken.
    for (const MSG& message : input_) {
        if (ofWindow(message)) {
            Retrieved(message);
        }
    }
    std::erase_if(input_, ofWindow);
    ForgetClipboardAnswer(window);
}

void InputRouter::OnInput(const host::InputEvent& event) {
    using Kind = host::InputEvent::Kind;
    switch (event.kind) {
        case Kind::MouseMove:
            pointerTopLevel_ = event.window;
            MouseMove(event.point);
            break;
        case Kind::ButtonDown:
        case Kind::ButtonUp:
            pointerTopLevel_ = event.window;
            MouseButton(event.point, event.button, event.kind == Kind::ButtonDown);
            break;
        case Kind::KeyDown:
        case Kind::KeyUp:
            // Assistive technologies hear every key first and may keep it for themselves.
            keyTakenByReader_ = accessibility::KeyConsumed(event);
            if (!keyTakenByReader_) {
                Key(event, event.kind == Kind::KeyDown);
            }
            keyTakenByReader_ = keyTakenByReader_ && event.kind == Kind::KeyDown;
            break;
        case Kind::Text:
            if (!keyTakenByReader_) {
                Text(event.text);
            }
            break;
        case Kind::FocusGained:
            if (Window* window = LookupWindow(event.window)) {
                if ((window->style & WS_VISIBLE) && IsEnabledChain(*window)) {
                    ActivateWindow(RootOf(event.window)->handle, false);
                } else if (HWND box = ModalWindowOver(RootOf(event.window)->handle)) {
                    // A desktop that hands the keyboard to a window disabled by a modal box (a
                    // Wayland compositor when the user clicks it) gets the box active, as Windows
                    // activates the box when the window under it is clicked.
                    ActivateWindow(box, false);
                }
            }
            break;
        case Kind::FocusLost:
            if (ActiveWindow() != nullptr && ActiveWindow() == event.window) {
                ActivateWindow(nullptr, false);
            }
            break;
        case Kind::CloseRequest:
            if (LookupWindow(event.window) != nullptr) {
                Queue(event.window, WM_SYSCOMMAND, SC_CLOSE, 0);
            }
            break;
        case Kind::SessionEnd:
            EndSession();
            break;
        case Kind::Moved:
            if (Window* window = LookupWindow(event.window); window && window->parent == nullptr) {
                SetWindowPos(event.window, nullptr, event.point.x, event.point.y, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            }
            break;
        case Kind::ScreenChanged:
            DisplayChanged();
            break;
        case Kind::ClipboardText:
            if (LookupWindow(event.window) != nullptr) {
                Queue(
                    event.window, WM_PASTE, 0,
                    StoreClipboardAnswer(event.window, ClipboardAnswer{event.text, event.failed}));
            }
            break;
    }
}

}  // namespace layer::user
