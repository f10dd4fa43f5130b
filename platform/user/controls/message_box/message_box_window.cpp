// MessageBoxA and the window procedure of the box: button clicks and close requests reach the
// session that runs the box; everything else is the default handling of a popup window.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>

#include "platform/gdi/text/code_page.h"
#include "platform/gdi/text/face_library.h"
#include "platform/host/current_host.h"
#include "platform/kernel/failed_call.h"
#include "platform/user/controls/message_box/message_box_buttons.h"
#include "platform/user/controls/message_box/message_box_class.h"
#include "platform/user/controls/message_box/message_box_session.h"

namespace layer::user {
namespace {

// The error a button set that does not exist gives.
constexpr DWORD kInvalidMessageBoxStyle = 1438;

// Why a box could not be shown, from the last error its creation left.
const char* UnshownReason(DWORD error) {
    if (host::Current() == nullptr) {
        return "no display";
    }
    if (error == ERROR_NOT_ENOUGH_MEMORY || error == ERROR_OUTOFMEMORY) {
        return "not enough memory";
    }
    return "the window could not be created";
}

// "Message box "CAPTION" WHAT (REASON): TEXT", in UTF-8 on one line, with the line breaks of the
// text as spaces; a shorter fixed line when even that needs memory there is not.
void ReportMessageBoxText(LPCSTR text, LPCSTR caption, const char* what, const char* reason) {
    const DWORD error = ::GetLastError();
    std::string line;
    try {
        line =
            "Message box \"" + text::Utf8FromAnsi(caption) + "\" " + what + " (" + reason + "): ";
        bool space = false;
        for (char c : text::Utf8FromAnsi(text != nullptr ? text : "")) {
            const bool lineBreak = c == '\r' || c == '\n';
            if (!lineBreak) {
                line += c;
            } else if (!space) {
                line += ' ';
            }
            space = lineBreak;
        }
        while (!line.empty() && line.back() == ' ') {
            line.pop_back();
        }
    } catch (const std::exception&) {
        std::fprintf(stderr, "Message box %s (%s)\n", what, reason);
        ::SetLastError(error);
        return;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
    ::SetLastError(error);
}

MessageBoxSession* SessionOf(HWND box) {
    return reinterpret_cast<MessageBoxSession*>(::GetWindowLongPtrA(box, 0));
}

LRESULT CALLBACK MessageBoxProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam) try {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        if (create != nullptr) {
            ::SetWindowLongPtrA(box, 0, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        }
        return ::DefWindowProcA(box, message, wParam, lParam);
    }
    MessageBoxSession* session = SessionOf(box);
    if (session == nullptr) {
        return ::DefWindowProcA(box, message, wParam, lParam);
    }
    switch (message) {
        case WM_COMMAND:
            if (HIWORD(wParam) == BN_CLICKED && lParam != 0) {
                session->Answer(LOWORD(wParam));
            }
            return 0;
        case WM_CLOSE:
            session->CloseRequested();
            return 0;
        case WM_ACTIVATE:
            // The box keeps the focus on its buttons; the session sets it when the box opens and
            // gives it back when the box is activated again.
            session->Activated(LOWORD(wParam) != WA_INACTIVE);
            return 0;
        case WM_NCDESTROY:
            session->BoxDestroyed();
            ::SetWindowLongPtrA(box, 0, 0);
            return ::DefWindowProcA(box, message, wParam, lParam);
        default:
            return ::DefWindowProcA(box, message, wParam, lParam);
    }
} catch (...) {
    return layer::FailedCall<LRESULT>(0);
}

}  // namespace

void RegisterMessageBoxClass() {
    WNDCLASSA windowClass{};
    windowClass.style = CS_GLOBALCLASS | CS_DBLCLKS | CS_SAVEBITS;
    windowClass.lpfnWndProc = MessageBoxProcedure;
    windowClass.cbWndExtra = sizeof(LONG_PTR);
    windowClass.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    windowClass.lpszClassName = kMessageBoxClassName;
    ::RegisterClassA(&windowClass);
}

}  // namespace layer::user

int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    using namespace layer::user;
    if (owner != nullptr && !::IsWindow(owner)) {
        ::SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    if (MessageBoxButtons(type).empty()) {
        ::SetLastError(kInvalidMessageBoxStyle);
        return 0;
    }
    if (caption == nullptr) {
        caption = DefaultMessageBoxCaption();
    }
    bool shown = false;
    int answer = 0;
    try {
        MessageBoxSession session(owner, text != nullptr ? text : "", caption, type);
        answer = session.Run();
        shown = session.Shown();
    } catch (...) {
        answer = layer::FailedCall(0);
    }
    if (!shown) {
        // What the box had to say goes to the one place left to say it.
        ReportMessageBoxText(text, caption, "could not be shown", UnshownReason(::GetLastError()));
    } else if (layer::text::FaceLibrary::Instance().FaceFor("", false) == nullptr) {
        // The box was there, but without a font its text was not.
        ReportMessageBoxText(text, caption, "was shown without its text", "no usable font");
    }
    return answer;
}
