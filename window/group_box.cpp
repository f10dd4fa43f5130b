// The group box kind.
#include "window/group_box.h"

namespace quorvane {
namespace {

// Indexed by the alignment setting: 0 left, 1 centre, 2 right.
constexpr DWORD kAlignments[] = {BS_LEFT, BS_CENTER, BS_RIGHT};

}  // namespace

GroupBox::~GroupBox() {
    if (brush_ != nullptr) {
        ::DeleteObject(brush_);
    }
}

COLORREF GroupBox::BackgroundColour() const {
    const auto& settings = std::get<GroupBoxSettings>(Entry().settings);
    return settings.background == kDefaultColour ? ::GetSysColor(COLOR_BTNFACE)
                                                 : settings.background;
}

bool GroupBox::Create(HWND parent, int childId, HINSTANCE instance) {
    const auto& settings = std::get<GroupBoxSettings>(Entry().settings);
    // One brush serves both the background erase and the colour queries. It exists before the
    // window so both find it from the start.
    brush_ = ::CreateSolidBrush(BackgroundColour());
    DWORD style = BS_GROUPBOX;
    // An out-of-range alignment adds no bit, leaving the class default.
    if (settings.alignment >= 0 && settings.alignment <= 2) {
        style |= kAlignments[settings.alignment];
    }
    HWND window =
        CreateChildWindow("BUTTON", settings.caption, 0, style, parent, childId, instance, nullptr);
    if (window == nullptr) {
        return false;
    }
    Attach(window);
    // The subclass goes in after Attach, so Procedure's lookup finds this group box from the first
    // message routed to it. The returned procedure is what CallOriginal forwards to.
    originalProcedure_ = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure)));
    font_ = std::make_unique<FormFont>(settings.font);
    ::SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(font_->Handle()), TRUE);
    return true;
}

HBRUSH GroupBox::AnswerColour(HDC dc) {
    const auto& settings = std::get<GroupBoxSettings>(Entry().settings);
    ::SetTextColor(dc, settings.textColour);
    ::SetBkColor(dc, BackgroundColour());
    return brush_;
}

LRESULT CALLBACK GroupBox::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return GuardWindowProcedure([&]() -> LRESULT {
        auto* groupBox = dynamic_cast<GroupBox*>(Control::FromHandle(window));
        // Without a known group box or a recorded original procedure, the message goes to
        // DefWindowProcA instead of CallWindowProcA with a null procedure.
        if (groupBox == nullptr || groupBox->originalProcedure_ == nullptr) {
            return ::DefWindowProcA(window, message, wParam, lParam);
        }
        return groupBox->HandleMessage(message, wParam, lParam);
    });
}

LRESULT GroupBox::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    // Controls reparented into the group box send their colour queries and commands here, not to
    // the main window, so they are passed on to the sender first.
    if (PassToSender(message, wParam, lParam, result)) {
        return result;
    }
    if (message == WM_ERASEBKGND) {
        // The client area is filled with the form background before the button class's own erase
        // runs.
        return OnEraseBackground(message, wParam, lParam);
    }
    return CallOriginal(message, wParam, lParam);
}

LRESULT GroupBox::OnEraseBackground(UINT message, WPARAM wParam, LPARAM lParam) {
    RECT client;
    ::GetClientRect(Handle(), &client);
    ::FillRect(reinterpret_cast<HDC>(wParam), &client, brush_);
    // The original procedure still handles the erase, and its result is returned.
    return CallOriginal(message, wParam, lParam);
}

LRESULT GroupBox::CallOriginal(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::CallWindowProcA(originalProcedure_, Handle(), message, wParam, lParam);
}

}  // namespace quorvane
