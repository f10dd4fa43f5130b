// The edit control tests' parent window and fixture.
#include "tests/platform/user/controls/edit/edit_test_support.h"

#include "platform/gdi/text/code_page.h"
#include "tests/support/windows.h"

namespace layer::user::edit::testing {

// One log for the whole run, shared by ParentProc and the tests; SetUp and TearDown reset it, so
// each test starts with empty lists and no brush.
ParentLog& Parent() {
    static ParentLog log;
    return log;
}

namespace {

// Records each WM_COMMAND's notification code (the high word of wParam) in arrival order. For
// colour queries it records the message, and only when a test has set a brush does it colour the
// DC and return that brush.
LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            Parent().notifications.push_back(HIWORD(wParam));
            return 0;
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC:
            Parent().colourQueries.push_back(message);
            if (Parent().brush != nullptr) {
                HDC dc = reinterpret_cast<HDC>(wParam);
                SetTextColor(dc, Parent().textColour);
                SetBkColor(dc, Parent().backgroundColour);
                return reinterpret_cast<LRESULT>(Parent().brush);
            }
            // Without a brush the query falls through to DefWindowProcA, which supplies the
            // default colours.
            break;
        default:
            break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

std::string Gbk(const std::string& utf8) {
    return text::AnsiFromUtf8(utf8);
}

void EditTest::SetUp() {
    host_ = &host::HeadlessHost::Install();
    Parent() = ParentLog{};
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = ParentProc;
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = "EditTestParent";
    RegisterClassA(&windowClass);
    parent_ = CreateWindowExA(0, "EditTestParent", "", WS_POPUP | WS_VISIBLE, kParentOrigin.x,
                              kParentOrigin.y, 300, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(parent_, nullptr);
}

// The brush is deleted only after every window is gone, so no colour query can return a deleted
// brush; the reset then clears the pointer so it is never deleted twice.
void EditTest::TearDown() {
    test_support::DestroyAllWindows();
    if (Parent().brush != nullptr) {
        DeleteObject(Parent().brush);
    }
    Parent() = ParentLog{};
}

// The client edge is added after creation, and SWP_FRAMECHANGED makes the frame be recomputed so
// the sunken edge takes effect; the control id is 130.
HWND EditTest::CreateEdit(DWORD style, const char* text) {
    HWND edit = CreateWindowExA(0, "EDIT", text, WS_CHILD | WS_VISIBLE | style, kEditRect.left,
                                kEditRect.top, kEditRect.right - kEditRect.left,
                                kEditRect.bottom - kEditRect.top, parent_,
                                reinterpret_cast<HMENU>(130), nullptr, nullptr);
    EXPECT_NE(edit, nullptr);
    SetWindowLongA(edit, GWL_EXSTYLE, WS_EX_CLIENTEDGE);
    SetWindowPos(edit, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
                 TRUE);
    // Handles the queued messages from creation before the caller inspects the box.
    Pump();
    return edit;
}

void EditTest::Pump() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

std::string EditTest::TextOf(HWND edit) {
    // One byte longer than the length, to leave room for the terminating NUL; the resize drops it,
    // and an empty box gives "".
    std::string text(static_cast<size_t>(GetWindowTextLengthA(edit)) + 1, '\0');
    int copied = GetWindowTextA(edit, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<size_t>(copied));
    return text;
}

std::pair<DWORD, DWORD> EditTest::SelectionOf(HWND edit) {
    DWORD start = 0;
    DWORD end = 0;
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {start, end};
}

void EditTest::Type(HWND edit, const std::string& bytes) {
    for (char byte : bytes) {
        // Each byte goes as its own WM_CHAR, so a GBK character arrives as its lead byte, then its
        // trail byte. The cast through unsigned char keeps bytes from 0x80 up from sign-extending.
        // The lParam of 1 is a repeat count of one.
        SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(byte), 1);
    }
}

POINT EditTest::OnScreen(HWND edit, int x, int y) {
    POINT point{x, y};
    ClientToScreen(edit, &point);
    return point;
}

}  // namespace layer::user::edit::testing
