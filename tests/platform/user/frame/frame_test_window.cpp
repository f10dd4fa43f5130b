// The frame tests' window: its procedure records what the frame sends and leaves the rest to
// DefWindowProcA, so every behaviour under test is the default one.
#include "tests/platform/user/frame/frame_test_window.h"

#include <algorithm>

namespace layer::testing {

namespace {

// Each message listed is recorded and then still passed to DefWindowProcA, so recording never
// changes the default behaviour. For example, WM_CLOSE is recorded and the default handling still
// destroys the window.
LRESULT CALLBACK FrameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CLOSE:
        case WM_ENTERSIZEMOVE:
        case WM_EXITSIZEMOVE:
        case WM_MOVING:
        case WM_INITMENUPOPUP:
        case WM_CHAR:
            Record().messages.push_back(message);
            break;
        case WM_SYSCOMMAND:
            Record().commands.push_back(wParam);
            break;
        // PostQuitMessage makes GetMessageA in RunFrameLoop return 0, so destroying the window
        // ends the loop.
        case WM_DESTROY:
            ::PostQuitMessage(0);
            break;
        default:
            break;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int FrameRecord::count(UINT message) const {
    return static_cast<int>(std::count(messages.begin(), messages.end(), message));
}

FrameRecord& Record() {
    // A single record is shared by every window of this class.
    static FrameRecord record;
    return record;
}

HWND CreateFrameWindow(DWORD style, const RECT& rect) {
    // Clearing the record here also clears anything that earlier, still-open windows had recorded.
    Record() = FrameRecord{};
    // The static initialiser registers the class once per process. A failed registration is cached
    // as well, so every later call returns nullptr.
    static const bool registered = [] {
        WNDCLASSA frameClass{};
        frameClass.lpfnWndProc = FrameWindowProc;
        frameClass.hInstance = ::GetModuleHandleA(nullptr);
        frameClass.hIcon = ::LoadIconA(nullptr, IDI_APPLICATION);
        frameClass.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
        // A system colour index plus one stands for that colour's brush.
        frameClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        frameClass.lpszClassName = "FrameTestWindow";
        return ::RegisterClassA(&frameClass) != 0;
    }();
    if (!registered) {
        return nullptr;
    }
    HWND window = ::CreateWindowExA(0, "FrameTestWindow", "Quorvane", style, rect.left, rect.top,
                                    rect.right - rect.left, rect.bottom - rect.top, nullptr,
                                    nullptr, ::GetModuleHandleA(nullptr), nullptr);
    if (window != nullptr) {
        ::ShowWindow(window, SW_SHOW);
        ::UpdateWindow(window);
    }
    return window;
}

void RunFrameLoop() {
    MSG message;
    while (::GetMessageA(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
    // Set only after GetMessageA returns 0 on WM_QUIT, or -1 on error.
    Record().loopEnded = true;
}

}  // namespace layer::testing
