// Sending, posting, retrieving and dispatching messages, and the thread's timers.
#include "platform/api/kernel32.h"
#include "platform/kernel/failed_call.h"
#include "platform/user/message_queue.h"
#include "platform/user/top_level_display.h"
#include "platform/user/window.h"

using namespace layer::user;

LRESULT WINAPI CallWindowProcA(WNDPROC procedure, HWND window, UINT message, WPARAM wParam,
                               LPARAM lParam) try {
    // A null procedure is not called and the result is 0.
    if (procedure == nullptr) {
        return 0;
    }
    return procedure(window, message, wParam, lParam);
} catch (...) {
    // An exception thrown out of the procedure is turned into the result 0 through FailedCall
    // instead of escaping to the caller.
    return layer::FailedCall<LRESULT>(0);
}

LRESULT WINAPI SendMessageA(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) try {
    Window* window = LookupWindowOrFail(handle);
    if (window == nullptr) {
        return 0;
    }
    TopLevelDisplay::PresentGroup group;
    // The procedure runs directly on this thread with no queue in between, so its return value is
    // the result.
    return window->procedure(handle, message, wParam, lParam);
} catch (...) {
    return layer::FailedCall<LRESULT>(0);
}

// Returns FALSE because SendMessageA calls the procedure directly on the calling thread.
BOOL WINAPI InSendMessage(void) try { return FALSE; } catch (...) {
    return layer::FailedCall<BOOL>(FALSE);
}

BOOL WINAPI PostMessageA(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) try {
    // A null handle is accepted and posts a thread message with no window.
    if (handle != nullptr && LookupWindowOrFail(handle) == nullptr) {
        return FALSE;
    }
    MSG posted{};
    posted.hwnd = handle;
    posted.message = message;
    posted.wParam = wParam;
    posted.lParam = lParam;
    MessageQueue::Instance().Post(posted);
    return TRUE;
} catch (...) {
    return layer::FailedCall<BOOL>(FALSE);
}

BOOL WINAPI PostThreadMessageA(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) try {
    // Only the calling thread's queue exists here, so any other thread id fails.
    if (threadId != GetCurrentThreadId()) {
        SetLastError(ERROR_INVALID_THREAD_ID);
        return FALSE;
    }
    return PostMessageA(nullptr, message, wParam, lParam);
} catch (...) {
    return layer::FailedCall<BOOL>(FALSE);
}

void WINAPI PostQuitMessage(int exitCode) try {
    MessageQueue::Instance().PostQuit(exitCode);
} catch (...) {
    layer::ReportFailedCall();
}

BOOL WINAPI GetMessageA(LPMSG message, HWND window, UINT first, UINT last) try {
    if (message == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    // Null and -1 are filter values rather than windows, so they skip the lookup.
    if (window != nullptr && window != reinterpret_cast<HWND>(-1) &&
        LookupWindowOrFail(window) == nullptr) {
        return -1;
    }
    // With wait set, Retrieve returns only once it holds a message, so its result is not checked.
    MessageQueue::Instance().Retrieve(*message, window, first, last, true, true);
    // FALSE for WM_QUIT ends loops such as while (GetMessageA(...) > 0); -1 is reserved for
    // errors.
    return message->message == WM_QUIT ? FALSE : TRUE;
} catch (...) {
    return layer::FailedCall<BOOL>(-1);
}

BOOL WINAPI PeekMessageA(LPMSG message, HWND window, UINT first, UINT last, UINT remove) try {
    if (message == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (window != nullptr && window != reinterpret_cast<HWND>(-1) &&
        LookupWindowOrFail(window) == nullptr) {
        return FALSE;
    }
    // Only the PM_REMOVE bit is read; any other bits in remove are ignored.
    return MessageQueue::Instance().Retrieve(*message, window, first, last,
                                             (remove & PM_REMOVE) != 0, false)
               ? TRUE
               : FALSE;
} catch (...) {
    return layer::FailedCall<BOOL>(FALSE);
}

BOOL WINAPI WaitMessage(void) try {
    MSG message;
    // Looks without removing; when something is already pending it returns at once, otherwise it
    // blocks through a single wait.
    if (!MessageQueue::Instance().Retrieve(message, nullptr, 0, 0, false, false)) {
        MessageQueue::Instance().WaitForAnything();
    }
    return TRUE;
} catch (...) {
    return layer::FailedCall<BOOL>(FALSE);
}

LRESULT WINAPI DispatchMessageA(const MSG* message) try {
    if (message == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // A timer message that carries a callback goes to that callback, with the current tick count
    // as its fourth argument, and never reaches the window procedure.
    if (message->message == WM_TIMER && message->lParam != 0) {
        auto callback = reinterpret_cast<TIMERPROC>(message->lParam);
        callback(message->hwnd, WM_TIMER, message->wParam, GetTickCount());
        return 0;
    }
    // Thread messages have no window procedure to run, so they return 0.
    if (message->hwnd == nullptr) {
        return 0;
    }
    Window* window = LookupWindowOrFail(message->hwnd);
    if (window == nullptr) {
        return 0;
    }
    TopLevelDisplay::PresentGroup group;
    return window->procedure(message->hwnd, message->message, message->wParam, message->lParam);
} catch (...) {
    return layer::FailedCall<LRESULT>(0);
}

DWORD WINAPI GetMessageTime(void) try {
    return MessageQueue::Instance().LastMessageTime();
} catch (...) {
    return layer::FailedCall<DWORD>(0);
}

DWORD WINAPI GetMessagePos(void) try {
    POINT point = MessageQueue::Instance().LastMessagePoint();
    // Each coordinate is cut to 16 bits, x in the low word and y in the high word; an x of -5
    // becomes 0xFFFB.
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
} catch (...) {
    return layer::FailedCall<DWORD>(0);
}

UINT_PTR WINAPI SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC callback) try {
    // Thread timers, which have a null window, skip the window check.
    if (window != nullptr && LookupWindowOrFail(window) == nullptr) {
        return 0;
    }
    return MessageQueue::Instance().SetTimer(window, id, elapse, callback);
} catch (...) {
    return layer::FailedCall<UINT_PTR>(0);
}

BOOL WINAPI KillTimer(HWND window, UINT_PTR id) try {
    if (window != nullptr && LookupWindowOrFail(window) == nullptr) {
        return FALSE;
    }
    // A timer that does not exist fails with ERROR_INVALID_PARAMETER.
    if (!MessageQueue::Instance().KillTimer(window, id)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return TRUE;
} catch (...) {
    return layer::FailedCall<BOOL>(FALSE);
}
