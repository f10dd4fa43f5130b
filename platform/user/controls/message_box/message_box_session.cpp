// A message box from creation to answer: the box and its controls are made with CreateWindowExA
// like any program's windows, the modality disables windows the way the MB_ flags say, and a
// nested GetMessageA loop runs until a button answers.
#include "platform/user/controls/message_box/message_box_session.h"

#include <algorithm>

#include "platform/user/controls/message_box/message_box_buttons.h"
#include "platform/user/controls/message_box/message_box_class.h"
#include "platform/user/controls/message_box/message_box_layout.h"

namespace layer::user {
namespace {

// The dialog frame style bit, as a dialog template would give it.
constexpr DWORD kModalFrameStyle = 0x80;
// The box clips its children, so that erasing it never covers a button painted before it.
constexpr DWORD kBoxStyle =
    WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | kModalFrameStyle;
// Also passed to AdjustWindowRectEx, so the outer size worked out in CreateBox matches the frame
// the box is created with; CreateBox may add WS_EX_TOPMOST to a copy of it.
constexpr DWORD kBoxExStyle = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CONTROLPARENT;
// The identifier dialogs give their icon control, and the one of controls nobody addresses.
constexpr int kIconControlId = 1088;
constexpr int kTextControlId = 0xFFFF;

// Maps the icon bits of the type to a system icon name; no icon bits, or bits matching none of the
// four cases, give nullptr, and then there is no icon control and the layout leaves no room for
// one.
LPCSTR IconName(UINT type) {
    switch (type & MB_ICONMASK) {
        case MB_ICONHAND:
            return IDI_HAND;
        case MB_ICONQUESTION:
            return IDI_QUESTION;
        case MB_ICONEXCLAMATION:
            return IDI_EXCLAMATION;
        case MB_ICONASTERISK:
            return IDI_ASTERISK;
        default:
            return nullptr;
    }
}

// The MB_DEFBUTTON bits start at bit 8, so the shift gives a zero-based button index:
// MB_DEFBUTTON3 (0x200) gives 2, which with only two buttons falls back to 0.
size_t DefaultButtonIndex(UINT type, size_t count) {
    const size_t index = (type & MB_DEFMASK) >> 8;
    return index < count ? index : 0;
}

// The control id travels in the menu-handle slot, as child windows take it; no font is set here,
// so callers send WM_SETFONT themselves.
HWND CreateChild(HWND box, LPCSTR className, LPCSTR text, DWORD style, const RECT& rect, int id) {
    return ::CreateWindowExA(0, className, text, WS_CHILD | WS_VISIBLE | style, rect.left, rect.top,
                             rect.right - rect.left, rect.bottom - rect.top, box,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
}

// EnumThreadWindows callback: lParam carries the candidate vector; it keeps enabled windows
// without WS_CHILD and returns TRUE so every window of the thread is visited.
BOOL CALLBACK CollectEnabledTopLevel(HWND window, LPARAM lParam) {
    auto* windows = reinterpret_cast<std::vector<HWND>*>(lParam);
    if (::IsWindowEnabled(window) && (::GetWindowLongA(window, GWL_STYLE) & WS_CHILD) == 0) {
        windows->push_back(window);
    }
    return TRUE;
}

}  // namespace

MessageBoxSession::MessageBoxSession(HWND owner, std::string text, std::string caption, UINT type)
    : owner_(owner), text_(std::move(text)), caption_(std::move(caption)), type_(type) {}

// After a normal Run, disabled_ is already empty and WM_NCDESTROY has set boxGone_, so neither
// step repeats here.
MessageBoxSession::~MessageBoxSession() {
    RestoreWindows();
    if (box_ != nullptr && !boxGone_) {
        ::DestroyWindow(box_);
    }
}

// Returns false when the box or a button cannot be made, or when the box was destroyed while its
// controls were being created; Run then destroys whatever is left.
bool MessageBoxSession::CreateBox() {
    const std::span<const MessageBoxButton> buttons = MessageBoxButtons(type_);
    auto font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    HICON icon = nullptr;
    if (LPCSTR iconName = IconName(type_)) {
        icon = ::LoadIconA(nullptr, iconName);
    }
    const MessageBoxLayout layout =
        LayOutMessageBox(text_, icon != nullptr, static_cast<int>(buttons.size()), font);

    RECT outer{0, 0, layout.client.cx, layout.client.cy};
    ::AdjustWindowRectEx(&outer, kBoxStyle, FALSE, kBoxExStyle);
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    // Centred on the primary screen by its outer size: with SM_CXSCREEN 1920 and width 320, x =
    // (1920 - 320) / 2 = 800; the owner's position plays no part.
    const int x = (::GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int y = (::GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    DWORD exStyle = kBoxExStyle;
    // The first test holds only when MB_TOPMOST is set and the mode bits are zero, so MB_TOPMOST
    // with a task-modal mode does not make the box topmost.
    if ((type_ & (MB_TOPMOST | MB_MODEMASK)) == MB_TOPMOST ||
        (type_ & MB_MODEMASK) == MB_SYSTEMMODAL) {
        exStyle |= WS_EX_TOPMOST;
    }
    // this is the creation parameter; the window procedure stores it at WM_NCCREATE, so messages
    // sent during this very call already reach the session.
    box_ = ::CreateWindowExA(exStyle, kMessageBoxClassName, caption_.c_str(), kBoxStyle, x, y,
                             width, height, owner_, nullptr, nullptr, this);
    if (box_ == nullptr) {
        return false;
    }
    if (icon != nullptr) {
        HWND iconControl = CreateChild(box_, "Static", "", SS_ICON, layout.icon, kIconControlId);
        ::SendMessageA(iconControl, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
    }
    const size_t defaultIndex = DefaultButtonIndex(type_, buttons.size());
    // The loop also stops if a message handled while a button was being created destroyed the box.
    for (size_t index = 0; index < buttons.size() && !boxGone_; ++index) {
        // WS_GROUP on the first button opens the buttons' group; the text control's WS_GROUP
        // closes it.
        DWORD style = WS_TABSTOP | (index == 0 ? WS_GROUP : 0);
        style |= index == defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
        HWND button = CreateChild(box_, "Button", buttons[index].caption, style,
                                  layout.buttons[index], buttons[index].id);
        if (button == nullptr) {
            return false;
        }
        ::SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        // buttons_ keeps creation order, which gives the indices used by DefaultButtonIndex and
        // MoveFocus.
        buttons_.push_back(button);
    }
    if (boxGone_) {
        return false;
    }
    HWND textControl = CreateChild(box_, "Static", text_.c_str(), SS_LEFT | SS_NOPREFIX | WS_GROUP,
                                   layout.text, kTextControlId);
    ::SendMessageA(textControl, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // A box destroyed while the text control was being made still fails here, even though every
    // control exists.
    return !boxGone_;
}

// Task-modal boxes without an owner disable every enabled top-level window of the thread; any
// box with an owner disables that owner's top-level window; an application-modal box without an
// owner disables nothing, as the system does.
void MessageBoxSession::DisableWindows() {
    std::vector<HWND> candidates;
    // Run has already replaced owner_ with its root window, so the owner's whole top-level window
    // is disabled.
    if (owner_ != nullptr) {
        candidates.push_back(owner_);
    } else if ((type_ & MB_MODEMASK) == MB_TASKMODAL) {
        ::EnumThreadWindows(::GetCurrentThreadId(), CollectEnabledTopLevel,
                            reinterpret_cast<LPARAM>(&candidates));
    }
    // Skips the box itself, windows already disabled and repeated entries, so disabled_ holds only
    // windows this session turned off.
    for (HWND window : candidates) {
        if (window != box_ && ::IsWindowEnabled(window) &&
            std::find(disabled_.begin(), disabled_.end(), window) == disabled_.end()) {
            ::EnableWindow(window, FALSE);
            disabled_.push_back(window);
        }
    }
}

// Re-enables in the reverse order of disabling and skips handles destroyed meanwhile; the clear
// makes the destructor's second call do nothing.
void MessageBoxSession::RestoreWindows() {
    for (auto it = disabled_.rbegin(); it != disabled_.rend(); ++it) {
        if (::IsWindow(*it)) {
            ::EnableWindow(*it, TRUE);
        }
    }
    disabled_.clear();
}

int MessageBoxSession::Run() {
    if (owner_ != nullptr) {
        owner_ = ::GetAncestor(owner_, GA_ROOT);
    }
    // Taken before the box exists, so they name the caller's windows and not the box.
    previousActive_ = ::GetActiveWindow();
    previousFocus_ = ::GetFocus();
    if (!CreateBox()) {
        if (box_ != nullptr && !boxGone_) {
            ::DestroyWindow(box_);
        }
        // shown_ is still false here, which MessageBoxA reports as a box that could not be shown.
        return 0;
    }
    DisableWindows();
    ::ShowWindow(box_, SW_SHOWNORMAL);
    shown_ = ::IsWindowVisible(box_) != FALSE;
    ::UpdateWindow(box_);
    ::SetFocus(buttons_[DefaultButtonIndex(type_, buttons_.size())]);

    std::optional<WPARAM> quitCode;
    MSG message{};
    while (!answer_ && !boxGone_) {
        const BOOL got = ::GetMessageA(&message, nullptr, 0, 0);
        if (got <= 0) {
            // GetMessageA gives 0 for WM_QUIT, whose wParam is the exit code, and -1 on error,
            // kept as code 0; both end the loop without an answer, and the quit is posted again
            // once everything is restored.
            quitCode = got == 0 ? message.wParam : 0;
            break;
        }
        // Keys used by the box skip TranslateMessage, so they make no WM_CHAR either.
        if (HandleKey(message)) {
            continue;
        }
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }

    // The windows come back before the box goes, so that activation returns to them.
    RestoreWindows();
    if (!boxGone_) {
        ::DestroyWindow(box_);
    }
    if (previousActive_ != nullptr && ::IsWindow(previousActive_) &&
        ::IsWindowVisible(previousActive_) && ::IsWindowEnabled(previousActive_)) {
        ::SetActiveWindow(previousActive_);
    }
    // Focus returns only when the focused window's top-level window is enabled again.
    if (previousFocus_ != nullptr && ::IsWindow(previousFocus_) &&
        ::IsWindowEnabled(::GetAncestor(previousFocus_, GA_ROOT))) {
        ::SetFocus(previousFocus_);
    }
    if (quitCode) {
        ::PostQuitMessage(static_cast<int>(*quitCode));
    }
    return answer_.value_or(0);
}

// The first answer wins; later clicks before the loop ends change nothing.
void MessageBoxSession::Answer(int id) {
    if (!answer_) {
        answer_ = id;
    }
}

void MessageBoxSession::CloseRequested() {
    // When EscapeResult gives no value for the button set, Esc and the close button leave the box
    // open.
    if (std::optional<int> result = EscapeResult(type_)) {
        Answer(*result);
    }
}

// Ends the loop and stops Run and the destructor from destroying the box a second time.
void MessageBoxSession::BoxDestroyed() {
    boxGone_ = true;
}

void MessageBoxSession::Activated(bool active) {
    if (!active) {
        focusWhenInactive_ = FocusedButton();
        return;
    }
    // A button that already has the focus keeps it; a box without buttons has nothing to focus.
    if (buttons_.empty() || FocusedButton() != nullptr) {
        return;
    }
    HWND target = focusWhenInactive_;
    if (std::find(buttons_.begin(), buttons_.end(), target) == buttons_.end()) {
        target = buttons_[DefaultButtonIndex(type_, buttons_.size())];
    }
    ::SetFocus(target);
}

HWND MessageBoxSession::FocusedButton() const {
    HWND focus = ::GetFocus();
    auto it = std::find(buttons_.begin(), buttons_.end(), focus);
    return it != buttons_.end() ? *it : nullptr;
}

// With three buttons and the focus on index 0, backwards gives (0 + 3 - 1) % 3 = 2 and forwards
// from 2 gives 0; with no button focused it counts from index 0, so forwards reaches 1.
void MessageBoxSession::MoveFocus(bool backwards) {
    if (buttons_.empty()) {
        return;
    }
    HWND current = FocusedButton();
    auto it = std::find(buttons_.begin(), buttons_.end(), current);
    size_t index = it != buttons_.end() ? static_cast<size_t>(it - buttons_.begin()) : 0;
    const size_t count = buttons_.size();
    index = backwards ? (index + count - 1) % count : (index + 1) % count;
    // The default look follows the focus between push buttons, as in dialogs.
    for (HWND button : buttons_) {
        const bool target = button == buttons_[index];
        ::SendMessageA(button, BM_SETSTYLE, target ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
    }
    ::SetFocus(buttons_[index]);
}

bool MessageBoxSession::HandleKey(const MSG& message) {
    // Only messages for the box or its children are handled here; other windows of the thread get
    // normal dispatch.
    if (message.hwnd != box_ && !::IsChild(box_, message.hwnd)) {
        return false;
    }
    // The characters of Enter, Esc and Tab reach no control; the keys themselves act as WM_KEYDOWN
    // below.
    if (message.message == WM_CHAR &&
        (message.wParam == '\r' || message.wParam == '\x1b' || message.wParam == '\t')) {
        return true;
    }
    if (message.message != WM_KEYDOWN) {
        return false;
    }
    const bool alt = ::GetKeyState(VK_MENU) < 0;
    const bool ctrl = ::GetKeyState(VK_CONTROL) < 0;
    // Alt and Ctrl combinations go through normal translation and dispatch.
    if (alt || ctrl) {
        return false;
    }
    switch (message.wParam) {
        case VK_RETURN: {
            HWND target = FocusedButton();
            // With no button focused, Enter presses the default button, the same index rule used
            // for the BS_DEFPUSHBUTTON style.
            if (target == nullptr && !buttons_.empty()) {
                target = buttons_[DefaultButtonIndex(type_, buttons_.size())];
            }
            if (target != nullptr) {
                ::SendMessageA(target, BM_CLICK, 0, 0);
            }
            return true;
        }
        case VK_ESCAPE:
            CloseRequested();
            return true;
        case VK_TAB:
            MoveFocus(::GetKeyState(VK_SHIFT) < 0);
            return true;
        case VK_LEFT:
        case VK_UP:
            MoveFocus(true);
            return true;
        case VK_RIGHT:
        case VK_DOWN:
            MoveFocus(false);
            return true;
        default:
            return false;
    }
}

}  // namespace layer::user
