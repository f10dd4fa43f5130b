// The Win32 functions on input state: capture, cursors, key state, mouse tracking,
// TranslateMessage, WindowFromPoint and ChildWindowFromPoint.
#include "platform/api/comctl32.h"
#include "platform/api/kernel32.h"
#include "platform/host/current_host.h"
#include "platform/kernel/failed_call.h"
#include "platform/user/input_router.h"
#include "platform/user/message_queue.h"
#include "platform/user/window.h"

using namespace layer::user;

namespace {

using layer::host::Cursor;

// The system cursors are fixed objects; a cursor handle is the address of one of them.
struct SystemCursor {
    // The integer resource id a program passes to LoadCursorA with a null instance.
    WORD id;
    // The host shape SetCursor shows when this cursor is chosen.
    Cursor shape;
    // Never read; only its address matters, as the HCURSOR handed out for this cursor.
    HICON__ object;
};

// Handles point into this array, so its elements stay put for the whole run; a handle that points
// elsewhere still round-trips through SetCursor and GetCursor but changes no shape.
SystemCursor systemCursors[] = {
    {32512, Cursor::Arrow, {}}, {32513, Cursor::IBeam, {}},   {32514, Cursor::Wait, {}},
    {32515, Cursor::Cross, {}}, {32646, Cursor::SizeAll, {}}, {32648, Cursor::No, {}},
    {32649, Cursor::Hand, {}},
};

// The last handle given to SetCursor and the value GetCursor returns; null until the first call.
HCURSOR currentCursor = nullptr;

}  // namespace

// An unknown window leaves the capture as it was and returns null with the error the lookup sets.
HWND WINAPI SetCapture(HWND window) try {
    if (LookupWindowOrFail(window) == nullptr) {
        return nullptr;
    }
    return InputRouter::Instance().SetCapture(window);
} catch (...) {
    return layer::FailedCall<HWND>(nullptr);
}

BOOL WINAPI ReleaseCapture(void) try {
    // Clearing the capture sends WM_CAPTURECHANGED to the previous holder if it still exists.
    InputRouter::Instance().SetCapture(nullptr);
    return TRUE;
} catch (...) {
    return layer::FailedCall<BOOL>(FALSE);
}

HWND WINAPI GetCapture(void) try { return InputRouter::Instance().Capture(); } catch (...) {
    return layer::FailedCall<HWND>(nullptr);
}

BOOL WINAPI TrackMouseEvent(LPTRACKMOUSEEVENT track) try {
    if (track == nullptr || track->cbSize != sizeof(TRACKMOUSEEVENT)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // A query reports the one tracked window, if any, as TME_LEAVE; it overwrites the caller's
    // hwndTrack and always reports a hover time of 0.
    if (track->dwFlags & TME_QUERY) {
        HWND tracked = InputRouter::Instance().TrackedWindow();
        track->dwFlags = tracked != nullptr ? TME_LEAVE : 0;
        track->hwndTrack = tracked;
        track->dwHoverTime = 0;
        return TRUE;
    }
    // Hover and non-client tracking are not offered: the program asks only for TME_LEAVE.
    if (track->dwFlags & (TME_HOVER | TME_NONCLIENT)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (LookupWindowOrFail(track->hwndTrack) == nullptr) {
        return FALSE;
    }
    // Only requests that carry TME_LEAVE reach the router; any other request succeeds and changes
    // nothing.
    if ((track->dwFlags & TME_LEAVE) == 0) {
        return TRUE;
    }
    // All the flags are passed on, so the router also sees TME_CANCEL.
    return InputRouter::Instance().TrackLeave(track->hwndTrack, track->dwFlags) ? TRUE : FALSE;
} catch (...) {
    return layer::FailedCall<BOOL>(FALSE);
}

// The common-controls entry point, which takes the same path as TrackMouseEvent.
BOOL WINAPI _TrackMouseEvent(LPTRACKMOUSEEVENT track) try {
    return TrackMouseEvent(track);
} catch (...) {
    return layer::FailedCall<BOOL>(FALSE);
}

HCURSOR WINAPI LoadCursorA(HINSTANCE instance, LPCSTR name) try {
    // Only the system cursors can be loaded: a null instance with an integer name that matches an
    // entry. String names and module resources fail with ERROR_FILE_NOT_FOUND.
    if (instance == nullptr && IS_INTRESOURCE(name)) {
        // Because IS_INTRESOURCE holds, the pointer's value fits in the low 16 bits and is the id.
        WORD id = static_cast<WORD>(reinterpret_cast<uintptr_t>(name));
        for (SystemCursor& cursor : systemCursors) {
            if (cursor.id == id) {
                return &cursor.object;
            }
        }
    }
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
} catch (...) {
    return layer::FailedCall<HCURSOR>(nullptr);
}

HCURSOR WINAPI SetCursor(HCURSOR cursor) try {
    HCURSOR previous = currentCursor;
    currentCursor = cursor;
    // The host is told only when the handle changes and only for a system cursor. A null or
    // unknown handle is stored but leaves the host's shape as it was. For example, calling
    // SetCursor with the arrow twice calls host->SetCursor once.
    if (cursor != previous) {
        for (SystemCursor& system : systemCursors) {
            if (&system.object == cursor) {
                if (layer::host::DisplayBackend* host = layer::host::Current()) {
                    host->SetCursor(system.shape);
                }
            }
        }
    }
    return previous;
} catch (...) {
    return layer::FailedCall<HCURSOR>(nullptr);
}

HCURSOR WINAPI GetCursor(void) try { return currentCursor; } catch (...) {
    return layer::FailedCall<HCURSOR>(nullptr);
}

BOOL WINAPI GetCursorPos(LPPOINT point) try {
    if (point == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *point = InputRouter::Instance().CursorPosition();
    return TRUE;
} catch (...) {
    return layer::FailedCall<BOOL>(FALSE);
}

UINT WINAPI GetDoubleClickTime(void) try {
    layer::host::DisplayBackend* host = layer::host::Current();
    // Without a host, the double-click time falls back to 500 ms, the same fallback MouseButton
    // uses.
    return host != nullptr ? host->DoubleClickTime() : 500;
} catch (...) {
    return layer::FailedCall<UINT>(0);
}

SHORT WINAPI GetKeyState(int virtualKey) try {
    // The state as of the messages the thread has already retrieved, not the live keyboard.
    return InputRouter::Instance().KeyState(virtualKey);
} catch (...) {
    return layer::FailedCall<SHORT>(0);
}

SHORT WINAPI GetAsyncKeyState(int virtualKey) try {
    // Only the down bit is passed on; the toggle bit kept in the low bit is dropped, so a toggled
    // key that is up reads 0.
    return static_cast<SHORT>(InputRouter::Instance().AsyncKeyState(virtualKey) & 0x8000);
} catch (...) {
    return layer::FailedCall<SHORT>(0);
}

BOOL WINAPI TranslateMessage(const MSG* message) try {
    if (message == nullptr) {
        return FALSE;
    }
    bool keyDown = message->message == WM_KEYDOWN || message->message == WM_SYSKEYDOWN;
    bool keyMessage = keyDown || message->message == WM_KEYUP || message->message == WM_SYSKEYUP;
    // Key-up messages return TRUE but make no characters; any message that is not a key message
    // gives FALSE.
    if (!keyDown) {
        return keyMessage ? TRUE : FALSE;
    }
    // Printable characters arrive from the host as text; only the control keys make characters
    // here.
    WPARAM character = 0;
    switch (message->wParam) {
        case VK_BACK:
            character = 0x08;
            break;
        case VK_TAB:
            character = 0x09;
            break;
        case VK_RETURN:
            character = 0x0D;
            break;
        case VK_ESCAPE:
            character = 0x1B;
            break;
        default:
            // Ctrl plus a letter, without Alt, makes the control character at the letter's place
            // in the alphabet: Ctrl+C with wParam 'C' gives 'C' - 'A' + 1 = 3.
            if (message->wParam >= 'A' && message->wParam <= 'Z' &&
                (GetKeyState(VK_CONTROL) & 0x8000) && !(GetKeyState(VK_MENU) & 0x8000)) {
                character = message->wParam - 'A' + 1;
            }
            break;
    }
    if (character != 0) {
        // The copy keeps hwnd, lParam, time and pt from the key message, so the character carries
        // the key's repeat count and scan code.
        MSG translated = *message;
        // A character made from WM_SYSKEYDOWN is posted as WM_SYSCHAR.
        translated.message = message->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
        translated.wParam = character;
        // The character is posted rather than sent, so it is queued behind whatever is already in
        // the queue.
        MessageQueue::Instance().Post(translated);
    }
    return TRUE;
} catch (...) {
    return layer::FailedCall<BOOL>(FALSE);
}

HWND WINAPI WindowFromPoint(POINT point) try {
    // A null hit pointer makes HitTest use a local value; a window that answers HTTRANSPARENT
    // passes the point on to the windows below it.
    return InputRouter::Instance().HitTest(point, nullptr);
} catch (...) {
    return layer::FailedCall<HWND>(nullptr);
}

HWND WINAPI ChildWindowFromPoint(HWND parent, POINT point) try {
    Window* window = LookupWindowOrFail(parent);
    if (window == nullptr) {
        return nullptr;
    }
    // The parent's client area in its own client coordinates, the same space the point is given
    // in.
    RECT client{0, 0, window->clientRect.right - window->clientRect.left,
                window->clientRect.bottom - window->clientRect.top};
    // A point outside the client area gives null rather than the parent.
    if (point.x < client.left || point.x >= client.right || point.y < client.top ||
        point.y >= client.bottom) {
        return nullptr;
    }
    // The first child in list order whose window rectangle holds the point wins, visible or not,
    // enabled or not; when no child holds it, the parent itself is returned.
    for (HWND child : window->children) {
        Window* record = LookupWindow(child);
        if (record != nullptr && point.x >= record->windowRect.left &&
            point.x < record->windowRect.right && point.y >= record->windowRect.top &&
            point.y < record->windowRect.bottom) {
            return child;
        }
    }
    return parent;
} catch (...) {
    return layer::FailedCall<HWND>(nullptr);
}
