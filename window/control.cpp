// The common part of the form's controls and the routing of notifications between them.
#include "window/control.h"

#include <unordered_map>

#include "window/allocation_failure.h"

namespace quorvane {
namespace {

// Every live control by its window handle. Only the GUI thread creates and uses controls.
std::unordered_map<HWND, Control*>& ControlsByHandle() {
    // A function-local static, built on first use and shared by every control.
    static std::unordered_map<HWND, Control*> controls;
    return controls;
}

bool IsColourQuery(UINT message) {
    // WM_CTLCOLORMSGBOX through WM_CTLCOLORSTATIC are consecutive messages, so one range test
    // covers every WM_CTLCOLOR... query.
    return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
}

}  // namespace

Control::Control(const FormEntry& entry, uint32_t windowNumber)
    : entry_(entry), windowNumber_(windowNumber) {}

Control::~Control() {
    if (handle_ != nullptr) {
        auto& controls = ControlsByHandle();
        auto found = controls.find(handle_);
        // The entry is erased only while it still points at this control, so a handle that Attach
        // has since given to another control keeps its entry.
        if (found != controls.end() && found->second == this) {
            controls.erase(found);
        }
    }
}

// The default gives no brush, which sends the query back to the parent's standard processing.
HBRUSH Control::AnswerColour(HDC) {
    return nullptr;
}

void Control::OnCommand(WORD) {}

Control* Control::FromHandle(HWND window) {
    if (window == nullptr) {
        return nullptr;
    }
    auto& controls = ControlsByHandle();
    auto found = controls.find(window);
    return found == controls.end() ? nullptr : found->second;
}

void Control::Attach(HWND window) {
    handle_ = window;
    // A later Attach of the same handle replaces the earlier owner.
    ControlsByHandle()[window] = this;
}

HWND Control::CreateChildWindow(const char* className, const char* text, DWORD extendedStyle,
                                DWORD style, HWND parent, int childId, HINSTANCE instance,
                                void* creationParameter) const {
    const FormRect& rect = entry_.rect;
    // The child identifier travels in the HMENU parameter, as Win32 expects for child windows. No
    // WS_VISIBLE is added, so the window starts hidden.
    return ::CreateWindowExA(extendedStyle, className, text, CommonChildStyle() | style, rect.left,
                             rect.top, rect.width, rect.height, parent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(childId)), instance,
                             creationParameter);
}

DWORD Control::CommonChildStyle() const {
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS;
    if (entry_.disabled) {
        style |= WS_DISABLED;
    }
    if (entry_.focusStop) {
        style |= WS_TABSTOP;
    }
    return style;
}

bool PassToSender(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // For colour queries and control notifications, lParam is the sending child's handle. A menu
    // or accelerator WM_COMMAND has lParam 0, finds no control, and gives false.
    Control* sender = Control::FromHandle(reinterpret_cast<HWND>(lParam));
    if (sender == nullptr) {
        return false;
    }
    if (IsColourQuery(message)) {
        HBRUSH brush = sender->AnswerColour(reinterpret_cast<HDC>(wParam));
        // A null brush means the control declined, so the parent's own handling takes over.
        if (brush == nullptr) {
            return false;
        }
        result = reinterpret_cast<LRESULT>(brush);
        return true;
    }
    if (message == WM_COMMAND) {
        // The notification code is in the high word of wParam; the low word holds the child
        // identifier.
        sender->OnCommand(HIWORD(wParam));
        result = 0;
        return true;
    }
    return false;
}

std::string WindowText(HWND window) {
    // The reported length can exceed what GetWindowTextA copies, so one byte is added for the
    // terminator and the string is cut back to the copied count. For example, length 5 gives a
    // 6-byte buffer, 5 bytes copied, and a size of 5.
    const int length = ::GetWindowTextLengthA(window);
    if (length <= 0) {
        return {};
    }
    auto text = AllocateString<std::string>(static_cast<size_t>(length) + 1);
    const int copied = ::GetWindowTextA(window, text.data(), length + 1);
    text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
    return text;
}

}  // namespace quorvane
