// Caption buttons: geometry from the frame metrics, the classic bevel through DrawEdge and the
// glyphs drawn pixel by pixel from small patterns, so they look the same at every font setting.
#include "platform/user/frame/caption_buttons.h"

#include <array>
#include <string_view>

#include "platform/api/gdi32.h"
#include "platform/api/menu.h"
#include "platform/user/frame/nonclient_metrics.h"
#include "platform/user/window.h"

namespace layer::user {

namespace {

// Sizes in pixels: each button is 16 wide and set 2 in from the caption's right and top edges, and
// the caption icon is 16 square.
constexpr int kButtonWidth = 16;
constexpr int kButtonInsetRight = 2;
constexpr int kButtonInsetTop = 2;
constexpr int kIconSize = 16;

// Each glyph is a pattern of rows, '#' for a drawn pixel, placed at a fixed offset inside the
// raised (not pressed) button.
struct Glyph {
    POINT offset;
    std::array<std::string_view, 9> rows;
};

// Close is an 8 by 7 cross drawn 4 right and 3 down from the button's corner; the empty rows draw
// nothing.
constexpr Glyph kCloseGlyph{
    {4, 3},
    {"##....##", ".##..##.", "..####..", "...##...", "..####..", ".##..##.", "##....##", "", ""}};
// Maximize is a 9 by 9 box whose top two rows form a thick title bar.
constexpr Glyph kMaximizeGlyph{{3, 2},
                               {"#########", "#########", "#.......#", "#.......#", "#.......#",
                                "#.......#", "#.......#", "#.......#", "#########"}};
// Minimize is a 6 by 2 bar placed 9 pixels down, near the button's bottom.
constexpr Glyph kMinimizeGlyph{{4, 9}, {"######", "######", "", "", "", "", "", "", ""}};

// Buttons and icon appear only with a system menu and both bits of WS_CAPTION, that is WS_BORDER
// and WS_DLGFRAME.
bool HasCaptionBox(const Window& window) {
    return (window.style & WS_SYSMENU) != 0 && (window.style & WS_CAPTION) == WS_CAPTION;
}

// Fills one 1 by 1 rectangle per '#' with a temporary solid brush, deleted at the end. E.g. the
// '#' at row 2, column 5 of the close glyph, drawn from origin 100,4, lands at 109,9.
void DrawGlyph(HDC dc, const Glyph& glyph, POINT origin, COLORREF color) {
    HBRUSH brush = ::CreateSolidBrush(color);
    for (size_t row = 0; row < glyph.rows.size(); ++row) {
        std::string_view pattern = glyph.rows[row];
        for (size_t column = 0; column < pattern.size(); ++column) {
            if (pattern[column] != '#') {
                continue;
            }
            int x = origin.x + glyph.offset.x + static_cast<int>(column);
            int y = origin.y + glyph.offset.y + static_cast<int>(row);
            RECT pixel{x, y, x + 1, y + 1};
            ::FillRect(dc, &pixel, brush);
        }
    }
    ::DeleteObject(brush);
}

// Any value other than Maximize or Minimize, None included, gets the close cross.
const Glyph& GlyphOf(CaptionButton button) {
    switch (button) {
        case CaptionButton::Maximize:
            return kMaximizeGlyph;
        case CaptionButton::Minimize:
            return kMinimizeGlyph;
        default:
            return kCloseGlyph;
    }
}

}  // namespace

// Buttons run from right to left: close, then a 2-pixel gap, then maximize and minimize touching
// each other. Their height is the caption metric less 5. E.g. a caption with right 300 and top 20,
// and SM_CYCAPTION 18, gives close {282,22,298,35}, maximize {264,22,280,35} and minimize
// {248,22,264,35}.
CaptionButtonRects CaptionButtonRectsOf(const Window& window) {
    CaptionButtonRects rects;
    RECT caption = CaptionRect(window);
    if (!HasCaptionBox(window) || caption.bottom == caption.top) {
        return rects;
    }
    int height = GetSystemMetrics(SM_CYCAPTION) - 5;
    int top = caption.top + kButtonInsetTop;
    int right = caption.right - kButtonInsetRight;
    rects.close = RECT{right - kButtonWidth, top, right, top + height};
    // Windows without a tool-window style show the minimise and maximise boxes together when
    // either style bit asks for them; the one not asked for is drawn disabled.
    if (window.style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) {
        int maximizeRight = rects.close.left - kButtonInsetRight;
        rects.maximize = RECT{maximizeRight - kButtonWidth, top, maximizeRight, top + height};
        rects.minimize =
            RECT{rects.maximize.left - kButtonWidth, top, rects.maximize.left, top + height};
    }
    return rects;
}

// An unknown button value yields an empty rectangle.
RECT CaptionButtonRect(const Window& window, CaptionButton button) {
    CaptionButtonRects rects = CaptionButtonRectsOf(window);
    switch (button) {
        case CaptionButton::Close:
            return rects.close;
        case CaptionButton::Maximize:
            return rects.maximize;
        case CaptionButton::Minimize:
            return rects.minimize;
        default:
            return RECT{0, 0, 0, 0};
    }
}

RECT CaptionIconRect(const Window& window) {
    RECT caption = CaptionRect(window);
    if (!HasCaptionBox(window) || caption.bottom == caption.top) {
        return RECT{0, 0, 0, 0};
    }
    // The icon is centred vertically in the caption less its last row; e.g. a 19-pixel caption
    // puts it (19 - 1 - 16) / 2 = 1 pixel below the top.
    int top = caption.top + (caption.bottom - caption.top - 1 - kIconSize) / 2;
    return RECT{caption.left + 2, top, caption.left + 2 + kIconSize, top + kIconSize};
}

CaptionButton CaptionButtonForHit(LRESULT hit) {
    switch (hit) {
        case HTCLOSE:
            return CaptionButton::Close;
        case HTMAXBUTTON:
            return CaptionButton::Maximize;
        case HTMINBUTTON:
            return CaptionButton::Minimize;
        default:
            return CaptionButton::None;
    }
}

LRESULT HitForCaptionButton(CaptionButton button) {
    switch (button) {
        case CaptionButton::Close:
            return HTCLOSE;
        case CaptionButton::Maximize:
            return HTMAXBUTTON;
        case CaptionButton::Minimize:
            return HTMINBUTTON;
        default:
            return HTNOWHERE;
    }
}

// Close follows the system menu's SC_CLOSE item. It is enabled when there is no system menu, and
// disabled when the item is missing (GetMenuState returns -1) or greyed. Minimize and maximize
// follow their style bits.
bool CaptionButtonEnabled(HWND handle, CaptionButton button) {
    const Window* window = LookupWindow(handle);
    if (window == nullptr) {
        return false;
    }
    switch (button) {
        case CaptionButton::Close: {
            HMENU menu = ::GetSystemMenu(handle, FALSE);
            if (menu == nullptr) {
                return true;
            }
            UINT state = ::GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND);
            return state != static_cast<UINT>(-1) && (state & (MF_GRAYED | MF_DISABLED)) == 0;
        }
        case CaptionButton::Maximize:
            return (window->style & WS_MAXIMIZEBOX) != 0;
        case CaptionButton::Minimize:
            return (window->style & WS_MINIMIZEBOX) != 0;
        default:
            return false;
    }
}

void DrawCaptionButton(HDC dc, const RECT& rect, CaptionButton button, bool pressed, bool enabled) {
    if (button == CaptionButton::None || rect.right <= rect.left) {
        return;
    }
    RECT face = rect;
    ::DrawEdge(dc, &face, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE);
    POINT origin{rect.left + (pressed ? 1 : 0), rect.top + (pressed ? 1 : 0)};
    const Glyph& glyph = GlyphOf(button);
    if (enabled) {
        DrawGlyph(dc, glyph, origin, ::GetSysColor(COLOR_BTNTEXT));
        return;
    }
    // A disabled glyph is drawn embossed: a highlight copy one pixel down and right, then the
    // shadow copy over it at the normal place.
    DrawGlyph(dc, glyph, POINT{origin.x + 1, origin.y + 1}, ::GetSysColor(COLOR_BTNHIGHLIGHT));
    DrawGlyph(dc, glyph, origin, ::GetSysColor(COLOR_BTNSHADOW));
}

// One pressed-button record for the whole process, read when the caption's buttons are drawn to
// pick the pressed look.
PressedCaptionButton& CurrentPressedCaptionButton() {
    static PressedCaptionButton pressed;
    return pressed;
}

}  // namespace layer::user
