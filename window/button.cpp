// The push button kind.
#include "window/button.h"

#include "window/shell_link.h"

namespace quorvane {
namespace {

// Indexed by the setting's value: 0 left, 1 centre, 2 right; the vertical table below uses the
// same order for top, centre and bottom.
constexpr DWORD kHorizontalAlignments[] = {BS_LEFT, BS_CENTER, BS_RIGHT};
constexpr DWORD kVerticalAlignments[] = {BS_TOP, BS_VCENTER, BS_BOTTOM};

}  // namespace

DWORD Button::StyleFor(const ButtonSettings& settings) {
    // Only buttonType 1 makes the default push button; any other value gives a plain push button.
    // BS_MULTILINE is always set.
    DWORD style = BS_MULTILINE | (settings.buttonType == 1 ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    // An alignment outside 0..2 adds no alignment bit, so the button class's own default applies.
    if (settings.horizontalAlignment >= 0 && settings.horizontalAlignment <= 2) {
        style |= kHorizontalAlignments[settings.horizontalAlignment];
    }
    if (settings.verticalAlignment >= 0 && settings.verticalAlignment <= 2) {
        style |= kVerticalAlignments[settings.verticalAlignment];
    }
    return style;
}

bool Button::Create(HWND parent, int childId, HINSTANCE instance) {
    const auto& settings = std::get<ButtonSettings>(Entry().settings);
    // The style has no WS_VISIBLE, so the button starts hidden until the main window shows it.
    HWND window = CreateChildWindow("BUTTON", settings.caption, 0, StyleFor(settings), parent,
                                    childId, instance, nullptr);
    if (window == nullptr) {
        return false;
    }
    Attach(window);
    // The button keeps the FormFont as long as itself, because WM_SETFONT only lends the handle to
    // the window. TRUE asks for a redraw.
    font_ = std::make_unique<FormFont>(settings.font);
    ::SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(font_->Handle()), TRUE);
    return true;
}

void Button::OnCommand(WORD notification) {
    if (notification == BN_CLICKED) {
        // Only BN_CLICKED raises a shell event; every other notification is ignored.
        RaiseShellEvent({WindowNumber(), Entry().formNumber, kClickedEvent, {}});
    }
}

}  // namespace quorvane
