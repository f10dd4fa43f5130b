// Turns the host's input into queued window messages: hit-testing, capture, activation on click,
// double-clicks, mouse-leave tracking, keys with their lParam fields, typed text as WM_CHAR
// bytes, focus changes, close requests and session end. Also holds the key and cursor state.
// Implemented in input_router.cpp, input_pointer.cpp, input_keyboard.cpp and session_end.cpp.
#pragma once

#include <array>
#include <deque>

#include "platform/api/user32.h"
#include "platform/host/host.h"

namespace layer::user {

class InputRouter : public host::InputSink {
  public:
    static InputRouter& Instance();

    void OnInput(const host::InputEvent& event) override;

    POINT CursorPosition() const { return cursor_; }
    // The key state as of the input messages the thread has taken from its queue (GetKeyState):
    // a program reading Shift while handling a key sees it as it was when that key was pressed.
    SHORT KeyState(int virtualKey) const;
    // The key state as input arrives (GetAsyncKeyState).
    SHORT AsyncKeyState(int virtualKey) const;
    // The input messages made so far and not yet taken, oldest first. The queue takes them
    // after its posted messages; each one taken with remove set goes through Retrieved.
    bool TakeInput(MSG& out, HWND filter, UINT first, UINT last, bool remove);
    // Called for each input message as it is taken from the queue.
    void Retrieved(const MSG& message);
    // Drops the waiting input messages of a window that is being destroyed; the key state
    // follows them as if they had been taken.
    void DropInput(HWND window);
    HWND Capture() const { return capture_; }
    HWND SetCapture(HWND window);
    bool TrackLeave(HWND window, DWORD flags);
    HWND TrackedWindow() const { return tracked_; }
    // A window that goes away, is hidden or disabled loses the capture; a tracked window in it
    // gets its WM_MOUSELEAVE when it is no longer the one under the mouse (none when destroyed).
    void ForgetWindow(HWND window);
    // Posts the tracked window its WM_MOUSELEAVE when the windows changed under a still mouse
    // so that it is no longer the window there.
    void RecheckLeave();

    // The desktop took the press of the left button for a move of its own and keeps its release:
    // the button counts as up from now on.
    void LeftButtonTakenByDesktop();

    // The deepest visible, enabled window under a screen point, and the hit-test answer there. At
    // the pointer's own position the top-level window the host reported the pointer over comes
    // first: the desktop knows which window is really there where the layer's rectangles of its
    // windows overlap differently than the windows do (on Wayland, where the compositor places
    // the windows and tells nobody where).
    HWND HitTest(POINT screenPoint, LRESULT* hit);

  private:
    // The box that keeps a disabled top-level window disabled: the topmost visible, enabled
    // top-level window above it that it owns or that has no owner (a task-modal message box).
    HWND ModalWindowOver(HWND disabled) const;
    void MouseMove(POINT point);
    void MouseButton(POINT point, int button, bool down);
    void Key(const host::InputEvent& event, bool down);
    void Text(const std::string& utf8);
    void EndSession();
    void Queue(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    WPARAM MouseKeyFlags() const;
    HWND KeyboardTarget() const;

    std::deque<MSG> input_;
    POINT cursor_{0, 0};
    // The top-level window the host last reported the pointer over; null when it did not say.
    HWND pointerTopLevel_ = nullptr;
    std::array<BYTE, 256> keys_{};           // as input arrives
    std::array<BYTE, 256> retrievedKeys_{};  // as input messages are taken from the queue
    HWND capture_ = nullptr;
    HWND tracked_ = nullptr;
    // A screen reader took the last key press: the text that key types is not the program's.
    bool keyTakenByReader_ = false;
    struct LastClick {
        HWND window = nullptr;
        int button = 0;
        DWORD time = 0;
        POINT point{0, 0};
    } lastClick_;
};

}  // namespace layer::user
