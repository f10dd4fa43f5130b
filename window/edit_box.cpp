// The edit box kind.
#include "window/edit_box.h"

#include <algorithm>

#include "window/border_rule.h"

namespace quorvane {
namespace {

// One full-width character in code page 936, measured for the lowest height the entry may have.
constexpr char kFullWidthCharacter[] = "中";

}  // namespace

// brush_ is made in Create and handed out by AnswerColour. It is freed only here, including when
// the window failed to be created.
EditBox::~EditBox() {
    if (brush_ != nullptr) {
        ::DeleteObject(brush_);
    }
}

DWORD EditBox::StyleFor(const EditBoxSettings& settings) {
    constexpr DWORD kAlignments[] = {ES_LEFT, ES_CENTER, ES_RIGHT};
    // The alignment is clamped rather than ignored: -1 gives ES_LEFT and 7 gives ES_RIGHT.
    DWORD style = kAlignments[std::clamp(settings.alignment, 0, 2)];
    // A single-line entry scrolls horizontally as text is typed; a multi-line one gets no
    // automatic horizontal scroll.
    style |=
        settings.multiLine ? static_cast<DWORD>(ES_MULTILINE) : static_cast<DWORD>(ES_AUTOHSCROLL);
    // ES_NOHIDESEL keeps the selection visible while the entry is not focused.
    if (!settings.hideSelection) {
        style |= ES_NOHIDESEL;
    }
    return style;
}

COLORREF EditBox::BackgroundColour() const {
    const auto& settings = std::get<EditBoxSettings>(Entry().settings);
    // kDefaultColour means the system button-face colour, read at each call.
    return settings.background == kDefaultColour ? ::GetSysColor(COLOR_BTNFACE)
                                                 : settings.background;
}

bool EditBox::Create(HWND parent, int childId, HINSTANCE instance) {
    const auto& settings = std::get<EditBoxSettings>(Entry().settings);
    // The brush exists before the window, so the first colour query during creation already finds
    // it.
    brush_ = ::CreateSolidBrush(BackgroundColour());
    HWND window = CreateChildWindow("EDIT", settings.text, 0, StyleFor(settings), parent, childId,
                                    instance, nullptr);
    if (window == nullptr) {
        return false;
    }
    Attach(window);
    font_ = std::make_unique<FormFont>(settings.font);
    if (!settings.multiLine) {
        // Multi-line entries keep their form height. Single-line ones are grown to fit the font
        // before the font is applied.
        FitHeightToFont();
    }
    ::SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(font_->Handle()), TRUE);
    ::SendMessageA(window, EM_LIMITTEXT, static_cast<WPARAM>(settings.maximumLength), 0);
    ::SendMessageA(window, EM_SETSEL, static_cast<WPARAM>(settings.selectionStart),
                   static_cast<LPARAM>(settings.selectionStart + settings.selectionLength));
    ::SendMessageA(window, EM_SCROLLCARET, 0, 0);
    // The border is applied last, after size, font, limit and selection are set.
    ApplyBorder(window, settings.border);
    return true;
}

void EditBox::FitHeightToFont() {
    // The screen DC only measures text; the previous font is selected back before the DC is
    // released.
    HDC screen = ::GetDC(nullptr);
    if (screen == nullptr) {
        return;
    }
    HGDIOBJ previousFont = ::SelectObject(screen, font_->Handle());
    SIZE extent{};
    const BOOL measured = ::GetTextExtentPoint32A(
        screen, kFullWidthCharacter, static_cast<int>(sizeof(kFullWidthCharacter) - 1), &extent);
    ::SelectObject(screen, previousFont);
    ::ReleaseDC(nullptr, screen);
    if (!measured) {
        return;
    }
    // The lowest height is one full-width character plus the top and bottom edges; a 12-pixel
    // character with SM_CYEDGE 2 gives 16. The height is only ever raised, and the width is kept.
    const int lowest = extent.cy + 2 * ::GetSystemMetrics(SM_CYEDGE);
    RECT outer;
    ::GetWindowRect(Handle(), &outer);
    if (outer.bottom - outer.top < lowest) {
        ::SetWindowPos(Handle(), nullptr, 0, 0, outer.right - outer.left, lowest,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

HBRUSH EditBox::AnswerColour(HDC dc) {
    const auto& settings = std::get<EditBoxSettings>(Entry().settings);
    ::SetTextColor(dc, settings.textColour);
    ::SetBkColor(dc, BackgroundColour());
    // Text colour comes from the settings, and the background matches the brush so that text cells
    // and empty areas agree.
    return brush_;
}

}  // namespace quorvane
