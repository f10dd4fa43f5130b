// Shared helpers of the program's scenario tests.
#include "tests/app/quorvane_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include "app/floating_point_reset.h"
#include "app/message_loop.h"
#include "app/shell.h"
#include "draw/draw.h"
#include "window/main_window.h"

namespace quorvane::testing {
namespace {

// Cleared by each RunWithExitHook and read through ExitHookRuns, so a test sees only its own run.
ExitHookRecord record;

// The default exit hook: counts its runs and notes whether the main window still existed at any of
// them.
void RecordingExitHook() {
    ++record.runs;
    if (MainWindowHandle() != nullptr) {
        record.windowExistedAtRun = true;
    }
}

uint32_t SystemTickCount() {
    return ::GetTickCount();
}

struct TextSearch {
    const std::string* text;
    HWND found;
};

BOOL CALLBACK MatchText(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<TextSearch*>(parameter);
    char text[256] = {};
    ::GetWindowTextA(window, text, sizeof(text));
    if (::IsWindowVisible(window) && *search->text == text) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

const ExitHookRecord& ExitHookRuns() {
    return record;
}

// A null hook means the recording hook. The hook is registered before the start-up window is
// loaded, so it is in place for every exit from the loop.
int RunWithExitHook(void (*exitHook)()) {
    record = {};
    StartShell();
    draw::SetTickSource(&SystemTickCount);
    ResetFloatingPoint();
    RegisterExitHook(exitHook != nullptr ? exitHook : &RecordingExitHook);
    LoadStartupWindow(kMainWindowNumber);
    RunMessageLoop();
    Shutdown(0);
    return 0;
}

// Runs body in a forked child that exits with body's result. Only the low eight bits survive, so a
// child ending with -1 reads as 255. Returns -1 when the fork or the wait fails, or when the child
// does not exit normally, for example when a signal kills it.
int ExitStatusOfChild(const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        _exit(body());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

// Null while no main window exists, for example before start-up or after a failed creation.
HWND MainWindowHandle() {
    MainWindow* window = MainWindow::Find(kMainWindowNumber);
    return window == nullptr ? nullptr : window->Handle();
}

// Null when either the main window or the control is missing.
HWND ControlHandle(uint32_t formNumber) {
    MainWindow* window = MainWindow::Find(kMainWindowNumber);
    Control* control = window == nullptr ? nullptr : window->ControlByNumber(formNumber);
    return control == nullptr ? nullptr : control->Handle();
}

HWND TopLevelWithText(const std::string& text) {
    TextSearch search{&text, nullptr};
    ::EnumWindows(&MatchText, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Scans the half-open area and stops at the first pixel that is pure red.
bool HasRedPixel(layer::testing::Screen& screen, const RECT& area) {
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (screen.Pixel(x, y) == RGB(255, 0, 0)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace quorvane::testing
