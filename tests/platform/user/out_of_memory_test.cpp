// Running out of memory, the way Windows reports it: calls that need memory fail with NULL, FALSE
// or 0 and ERROR_NOT_ENOUGH_MEMORY, leave nothing half made behind, and no exception leaves the
// layer; a window that cannot grow keeps the surface it has.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>

#include "platform/gdi/diagnostics.h"
#include "platform/kernel/memory_headroom.h"
#include "platform/user/diagnostics.h"
#include "tests/platform/user/window_test_support.h"

namespace layer::user::testing {
namespace {

// Memory refused for as long as it lives.
class MemoryRefusal {
  public:
    // Refusal lasts exactly as long as the object: the constructor calls RefuseMemory(true) and
    // the destructor RefuseMemory(false). Leaving the scope by any path, a failed ASSERT included,
    // gives memory back.
    MemoryRefusal() { RefuseMemory(true); }
    ~MemoryRefusal() { RefuseMemory(false); }
};

// Inherits the headless host, the registered Recorder class and the end-of-test window cleanup
// from WindowTest.
class OutOfMemoryTest : public WindowTest {};

TEST_F(OutOfMemoryTest, CallsThatNeedMemoryFailWithNotEnoughMemoryAndLeaveNothingBehind) {
    // Each case pairs a label for SCOPED_TRACE with a call that returns true when it failed with
    // its documented null or zero result.
    struct Case {
        const char* call;
        std::function<bool()> fails;
    };
    // Made before any memory is refused, so it exists as the source DC for both bitmap cases; it
    // is deleted after the loop.
    HDC memoryDc = CreateCompatibleDC(nullptr);
    const Case cases[] = {
        {"CreateWindowExA, a top-level window",
         [] {
             // "Recorder" is the class WindowTest::SetUp registers, so the creation itself is
             // valid and only the refused memory can make it fail.
             return CreateWindowExA(0, "Recorder", "top", WS_CAPTION | WS_VISIBLE, 0, 0, 405, 238,
                                    nullptr, nullptr, nullptr, nullptr) == nullptr;
         }},
        {"CreateCompatibleBitmap",
         [&] { return CreateCompatibleBitmap(memoryDc, 200, 100) == nullptr; }},
        {"CreateDIBSection",
         [&] {
             BITMAPINFO info{};
             info.bmiHeader.biSize = sizeof(info.bmiHeader);
             info.bmiHeader.biWidth = 200;
             // A negative height asks for a top-down DIB, here 200 by 100 pixels at 32 bits each.
             info.bmiHeader.biHeight = -100;
             info.bmiHeader.biPlanes = 1;
             info.bmiHeader.biBitCount = 32;
             void* bits = reinterpret_cast<void*>(1);
             return CreateDIBSection(memoryDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0) == nullptr;
         }},
        {"MessageBoxA", [] { return MessageBoxA(nullptr, "text", "caption", MB_OK) == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        // Both counts are taken before memory is refused; a window or GDI object left half made by
        // the failing call shows as a difference below.
        const size_t windows = LiveWindowCount();
        const size_t objects = gdi::LiveObjectCount();
        // Declared inside the loop body, so memory comes back at the end of each pass, before the
        // next case records its counts.
        MemoryRefusal refusal;
        // Clearing the error first proves that the failing call itself set
        // ERROR_NOT_ENOUGH_MEMORY.
        SetLastError(0);
        EXPECT_TRUE(c.fails());
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
        EXPECT_EQ(LiveWindowCount(), windows);
        EXPECT_EQ(gdi::LiveObjectCount(), objects);
    }
    DeleteDC(memoryDc);
    // The same calls succeed once there is memory again.
    EXPECT_NE(CreateWindowExA(0, "Recorder", "top", WS_CAPTION, 0, 0, 405, 238, nullptr, nullptr,
                              nullptr, nullptr),
              nullptr);
}

TEST_F(OutOfMemoryTest, AMessageBoxThatCannotBeShownSaysOnStderrWhatItHadToSay) {
    MemoryRefusal refusal;
    ::testing::internal::CaptureStderr();
    // The text holds two CR LF pairs; the expected stderr line shows them as one space, so
    // "Runtime error\r\n\r\nNo room" reads "Runtime error No room", after the caption in quotes.
    EXPECT_EQ(MessageBoxA(nullptr, "Runtime error\r\n\r\nNo room", "Error", MB_OK | MB_ICONERROR),
              0);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(
        said.find("Message box \"Error\" could not be shown (not enough memory): Runtime error "
                  "No room\n"),
        std::string::npos)
        << said;
}

TEST_F(OutOfMemoryTest, AWindowThatCannotGrowShowsWhatFitsUntilMemoryComesBack) {
    HWND window = Create("top", WS_CAPTION | WS_VISIBLE, 0, 0, 100, 60);
    Pump();
    // (1000, 700) lies far outside the 100 by 60 window at the origin, so it shows the bare
    // desktop; the caption pixel at (50, 5) must differ from it for the checks below to mean
    // anything.
    const COLORREF desktop = host_->ScreenPixel(1000, 700);
    ASSERT_NE(host_->ScreenPixel(50, 5), desktop);
    {
        MemoryRefusal refusal;
        SetLastError(0);
        // The resize is expected to report success even though the surface cannot grow; only the
        // last error tells of the missing memory.
        EXPECT_TRUE(SetWindowPos(window, nullptr, 0, 0, 300, 60, SWP_NOMOVE | SWP_NOZORDER));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
        Pump();
        RECT rect{};
        GetWindowRect(window, &rect);
        EXPECT_EQ(rect.right, 300) << "the window has its new size";
        EXPECT_NE(host_->ScreenPixel(50, 5), desktop) << "the part that fits still shows";
        // x = 250 is inside the new 300 width but beyond the old 100-wide surface, so the desktop
        // still shows there.
        EXPECT_EQ(host_->ScreenPixel(250, 5), desktop) << "with nothing shown beyond it";
    }
    // 301 differs from the current width of 300, so this is a real resize again, now with memory
    // available.
    EXPECT_TRUE(SetWindowPos(window, nullptr, 0, 0, 301, 60, SWP_NOMOVE | SWP_NOZORDER));
    Pump();
    EXPECT_NE(host_->ScreenPixel(250, 5), desktop) << "the caption reaches across again";
}

// Throws std::bad_alloc on WM_USER and passes every other message to DefWindowProcA, so an
// allocation can fail inside a window procedure.
LRESULT CALLBACK RunsOutOfMemory(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_USER) {
        throw std::bad_alloc();
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Whatever runs out of memory inside a call ends there: the call fails the documented way.
TEST_F(OutOfMemoryTest, AnAllocationFailureInsideACallEndsAtTheCall) {
    HWND window = Create("top", WS_POPUP, 0, 0, 10, 10);
    // Replaces the Recorder procedure, so from here on the window's messages are not logged.
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RunsOutOfMemory));
    SetLastError(0);
    // The exception does not reach the test: SendMessageA returns 0 and sets
    // ERROR_NOT_ENOUGH_MEMORY.
    EXPECT_EQ(SendMessageA(window, WM_USER, 0, 0), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
    PostMessageA(window, WM_USER, 0, 0);
    MSG message{};
    // Filtering on this window and on WM_USER alone removes the posted message and leaves anything
    // else queued.
    ASSERT_TRUE(PeekMessageA(&message, window, WM_USER, WM_USER, PM_REMOVE));
    SetLastError(0);
    // The same failure through DispatchMessageA, the path a message loop takes.
    EXPECT_EQ(DispatchMessageA(&message), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
    // The window outlives both failures.
    EXPECT_TRUE(IsWindow(window));
}

}  // namespace
}  // namespace layer::user::testing
