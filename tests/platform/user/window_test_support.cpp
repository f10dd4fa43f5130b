// The recording window class, the CBT hook that logs, and the fixture that installs a fresh
// headless host for every test and destroys what a test left behind.
#include "tests/platform/user/window_test_support.h"

#include <cstdio>

#include "platform/user/diagnostics.h"
#include "tests/support/windows.h"

namespace layer::user::testing {

namespace {

// Built once on first call; MessageName falls back to hex for any message missing here.
const std::map<UINT, const char*>& MessageNames() {
    static const std::map<UINT, const char*> names = {
        {WM_CREATE, "WM_CREATE"},
        {WM_DESTROY, "WM_DESTROY"},
        {WM_MOVE, "WM_MOVE"},
        {WM_SIZE, "WM_SIZE"},
        {WM_ACTIVATE, "WM_ACTIVATE"},
        {WM_SETFOCUS, "WM_SETFOCUS"},
        {WM_KILLFOCUS, "WM_KILLFOCUS"},
        {WM_ENABLE, "WM_ENABLE"},
        {WM_SETTEXT, "WM_SETTEXT"},
        {WM_GETTEXT, "WM_GETTEXT"},
        {WM_GETTEXTLENGTH, "WM_GETTEXTLENGTH"},
        {WM_PAINT, "WM_PAINT"},
        {WM_CLOSE, "WM_CLOSE"},
        {WM_QUERYENDSESSION, "WM_QUERYENDSESSION"},
        {WM_ENDSESSION, "WM_ENDSESSION"},
        {WM_ERASEBKGND, "WM_ERASEBKGND"},
        {WM_SHOWWINDOW, "WM_SHOWWINDOW"},
        {WM_ACTIVATEAPP, "WM_ACTIVATEAPP"},
        {WM_CANCELMODE, "WM_CANCELMODE"},
        {WM_SETCURSOR, "WM_SETCURSOR"},
        {WM_MOUSEACTIVATE, "WM_MOUSEACTIVATE"},
        {WM_GETMINMAXINFO, "WM_GETMINMAXINFO"},
        {WM_WINDOWPOSCHANGING, "WM_WINDOWPOSCHANGING"},
        {WM_WINDOWPOSCHANGED, "WM_WINDOWPOSCHANGED"},
        {WM_STYLECHANGING, "WM_STYLECHANGING"},
        {WM_STYLECHANGED, "WM_STYLECHANGED"},
        {WM_DISPLAYCHANGE, "WM_DISPLAYCHANGE"},
        {WM_NCCREATE, "WM_NCCREATE"},
        {WM_NCDESTROY, "WM_NCDESTROY"},
        {WM_NCCALCSIZE, "WM_NCCALCSIZE"},
        {WM_NCHITTEST, "WM_NCHITTEST"},
        {WM_NCPAINT, "WM_NCPAINT"},
        {WM_NCACTIVATE, "WM_NCACTIVATE"},
        {WM_NCMOUSEMOVE, "WM_NCMOUSEMOVE"},
        {WM_NCLBUTTONDOWN, "WM_NCLBUTTONDOWN"},
        {WM_NCLBUTTONUP, "WM_NCLBUTTONUP"},
        {WM_KEYDOWN, "WM_KEYDOWN"},
        {WM_KEYUP, "WM_KEYUP"},
        {WM_CHAR, "WM_CHAR"},
        {WM_SYSKEYDOWN, "WM_SYSKEYDOWN"},
        {WM_SYSKEYUP, "WM_SYSKEYUP"},
        {WM_SYSCHAR, "WM_SYSCHAR"},
        {WM_SYSCOMMAND, "WM_SYSCOMMAND"},
        {WM_TIMER, "WM_TIMER"},
        {WM_MOUSEMOVE, "WM_MOUSEMOVE"},
        {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
        {WM_LBUTTONUP, "WM_LBUTTONUP"},
        {WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK"},
        {WM_RBUTTONDOWN, "WM_RBUTTONDOWN"},
        {WM_RBUTTONUP, "WM_RBUTTONUP"},
        {WM_PARENTNOTIFY, "WM_PARENTNOTIFY"},
        {WM_CAPTURECHANGED, "WM_CAPTURECHANGED"},
        {WM_MOUSELEAVE, "WM_MOUSELEAVE"},
    };
    return names;
}

LRESULT CALLBACK LoggingCbtHook(int code, WPARAM wParam, LPARAM lParam) {
    // Indexed by CBT code, so the order must follow the HCBT_ values from HCBT_MOVESIZE (0) up to
    // HCBT_SETFOCUS.
    static const char* const kCodes[] = {"HCBT_MOVESIZE",     "HCBT_MINMAX",     "HCBT_QS",
                                         "HCBT_CREATEWND",    "HCBT_DESTROYWND", "HCBT_ACTIVATE",
                                         "HCBT_CLICKSKIPPED", "HCBT_KEYSKIPPED", "HCBT_SYSCOMMAND",
                                         "HCBT_SETFOCUS"};
    MessageLog& log = MessageLog::Instance();
    // HCBT_SYSCOMMAND carries a command in wParam, not a window, so it is logged in hex, for
    // example SC_CLOSE as "CBT HCBT_SYSCOMMAND 0xF060".
    if (code == HCBT_SYSCOMMAND) {
        char command[16];
        std::snprintf(command, sizeof(command), "0x%04X", static_cast<unsigned>(wParam));
        log.Add(std::string("CBT HCBT_SYSCOMMAND ") + command);
    } else if (code >= 0 && code <= HCBT_SETFOCUS) {
        log.Add(std::string("CBT ") + kCodes[code] + " " +
                log.NameOf(reinterpret_cast<HWND>(wParam)));
    }
    // Passes every code on, so hooks installed after this one still run.
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

MessageLog& MessageLog::Instance() {
    // A function-local static: one log for the whole test process, cleared by Reset in SetUp and
    // TearDown.
    static MessageLog log;
    return log;
}

// "null" for a null handle, "unnamed" for a window never given a name through Name.
std::string MessageLog::NameOf(HWND window) const {
    if (window == nullptr) {
        return "null";
    }
    auto found = names_.find(window);
    return found != names_.end() ? found->second : "unnamed";
}

// Unknown messages print as four hex digits, for example WM_USER as "0x0400".
std::string MessageName(UINT message) {
    auto found = MessageNames().find(message);
    if (found != MessageNames().end()) {
        return found->second;
    }
    char buffer[16];
    std::snprintf(buffer, sizeof(buffer), "0x%04X", message);
    return buffer;
}

LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    MessageLog& log = MessageLog::Instance();
    // These two are never logged, so expected logs never contain them; every message still reaches
    // DefWindowProcA.
    if (message != WM_NCHITTEST && message != WM_SETCURSOR) {
        log.Add(log.NameOf(window) + " " + MessageName(message));
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void WindowTest::SetUp() {
    // Each test gets a freshly installed host and an empty log before its windows exist.
    host_ = &host::HeadlessHost::Install();
    MessageLog::Instance().Reset();
    WNDCLASSA windowClass{};
    // CS_DBLCLKS lets Recorder windows receive WM_LBUTTONDBLCLK.
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = RecordingProc;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = "Recorder";
    RegisterClassA(&windowClass);
}

void WindowTest::TearDown() {
    // The logging hook goes first, then the log is cleared, then the leftover windows are
    // destroyed.
    if (hook_ != nullptr) {
        UnhookWindowsHookEx(hook_);
        hook_ = nullptr;
    }
    MessageLog::Instance().Reset();
    test_support::DestroyAllWindows();
    EXPECT_EQ(LiveWindowCount(), 0u) << "windows left alive after the test";
    // Unregistered last, after every window of the class is gone, since a class with live windows
    // cannot be unregistered.
    UnregisterClassA("Recorder", nullptr);
}

HWND WindowTest::Create(const char* name, DWORD style, int x, int y, int width, int height,
                        HWND parent, DWORD exStyle, int id) {
    // The name is known before the first message so that the creation messages are logged
    // under it: the hook names the window as soon as it exists.
    static const char* pendingName = nullptr;
    // A static, because the hook below is a captureless lambda converted to a hook procedure and
    // can reach no locals.
    pendingName = name;
    HHOOK namer = SetWindowsHookExA(
        WH_CBT,
        [](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
            // Only the first HCBT_CREATEWND takes the name; clearing pendingName keeps windows
            // created during this creation from taking it too.
            if (code == HCBT_CREATEWND && pendingName != nullptr) {
                MessageLog::Instance().Name(reinterpret_cast<HWND>(wParam), pendingName);
                pendingName = nullptr;
            }
            return CallNextHookEx(nullptr, code, wParam, lParam);
        },
        nullptr, GetCurrentThreadId());
    HWND window =
        CreateWindowExA(exStyle, "Recorder", name, style, x, y, width, height, parent,
                        reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
    UnhookWindowsHookEx(namer);
    // Cleared again in case the creation failed before the hook saw HCBT_CREATEWND.
    pendingName = nullptr;
    return window;
}

void WindowTest::StartLog() {
    // The CBT hook is installed only once, however often StartLog is called; TearDown removes it.
    if (hook_ == nullptr) {
        hook_ = SetWindowsHookExA(WH_CBT, LoggingCbtHook, nullptr, GetCurrentThreadId());
    }
    MessageLog::Instance().Start();
}

void WindowTest::Pump() {
    MSG message;
    // Runs until the queue is empty; PeekMessageA also yields WM_PAINT and due WM_TIMER messages,
    // so Pump paints too.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        // Turns key messages into WM_CHAR and WM_SYSCHAR before dispatch.
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

}  // namespace layer::user::testing
