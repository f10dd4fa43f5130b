// Painting the labels' text and the area behind the transparent label.
#include "window/result_label/painting.h"

#include <algorithm>
#include <vector>

#include "window/form_font.h"

namespace quorvane {
namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;

// The rectangle is taken by value, so the offset moves only this copy; an offset of 2 draws the
// text two pixels right of and two below the rectangle given.
void DrawCopy(HDC dc, const std::string& text, RECT rect, int offset, UINT format,
              COLORREF colour) {
    ::OffsetRect(&rect, offset, offset);
    ::SetTextColor(dc, colour);
    ::DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &rect, format);
}

// Climbs parents until a window has WS_POPUP or no parent is left; a label that is itself a popup
// is its own top window.
HWND TopWindowOf(HWND window) {
    for (;;) {
        if ((::GetWindowLongA(window, GWL_STYLE) & WS_POPUP) != 0) {
            return window;
        }
        HWND parent = ::GetParent(window);
        if (parent == nullptr) {
            return window;
        }
        window = parent;
    }
}

bool HasVisibleStyle(HWND window) {
    return (::GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE) != 0;
}

// Appends the visible descendants of the window, children from the top of the z-order down, each
// after its own visible descendants; a hidden window is skipped with everything inside it. The
// list therefore runs from the front to the back.
void GatherVisibleDescendants(HWND window, std::vector<HWND>& gathered) {
    for (HWND child = ::GetWindow(window, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (!HasVisibleStyle(child)) {
            continue;
        }
        GatherVisibleDescendants(child, gathered);
        gathered.push_back(child);
    }
}

}  // namespace

// Example: horizontal 5, no wrap, vertical -1 clamp to 2 and 0, giving DT_NOCLIP | DT_RIGHT |
// DT_SINGLELINE | DT_TOP. With word wrap the vertical alignment is not used.
UINT LabelTextFormat(int32_t horizontalAlignment, bool wordWrap, int32_t verticalAlignment) {
    constexpr UINT kHorizontal[] = {DT_LEFT, DT_CENTER, DT_RIGHT};
    constexpr UINT kVertical[] = {DT_TOP, DT_VCENTER, DT_BOTTOM};
    UINT format = DT_NOCLIP | kHorizontal[std::clamp(horizontalAlignment, 0, 2)];
    if (wordWrap) {
        return format | DT_WORDBREAK | DT_VCENTER;
    }
    return format | DT_SINGLELINE | kVertical[std::clamp(verticalAlignment, 0, 2)];
}

void DrawLabelText(HDC dc, const std::string& text, RECT rect, UINT format, int32_t textEffect,
                   COLORREF colour) {
    ::SetBkMode(dc, TRANSPARENT);
    // The effect copies are drawn first so that the coloured text lies over them. In case 2 the
    // rectangle itself moves after the white copy, putting the coloured text one pixel right of
    // and below it. Any other value draws only the coloured text.
    switch (textEffect) {
        case 1:
            DrawCopy(dc, text, rect, 1, format, kWhite);
            break;
        case 2:
            DrawCopy(dc, text, rect, 0, format, kWhite);
            ::OffsetRect(&rect, 1, 1);
            break;
        case 3:
            DrawCopy(dc, text, rect, 2, format, kBlack);
            break;
        default:
            break;
    }
    DrawCopy(dc, text, rect, 0, format, colour);
}

void PaintTransparentLabel(HDC dc, const std::string& text, const RECT& client,
                           const LOGFONTA* fontSetting, UINT format, int32_t textEffect,
                           COLORREF colour, std::optional<LastFitting>& lastFitting) {
    // An empty text paints nothing, not even an effect copy.
    if (text.empty()) {
        return;
    }
    // The font lives until the function returns, so its handle stays valid for as long as it is
    // selected into the DC.
    FormFont font(fontSetting);
    // Only single-line text goes through fitting.
    if ((format & DT_SINGLELINE) == 0) {
        // A word-wrapped text is drawn as it is.
        HGDIOBJ previousFont = ::SelectObject(dc, font.Handle());
        DrawLabelText(dc, text, client, format, textEffect, colour);
        ::SelectObject(dc, previousFont);
        return;
    }
    // Declared before the selection, so its destructor runs only after the previous font is
    // selected back and the fonts it made are no longer in the DC.
    const FittedText fitted(dc, font.Handle(), text, client, format, lastFitting);
    HGDIOBJ previousFont = ::SelectObject(dc, fitted.Font());
    DrawLabelText(dc, text, fitted.Rect(), format, textEffect, colour);
    ::SelectObject(dc, previousFont);
}

void RefreshLabelArea(HWND label) {
    if (!::IsWindow(label)) {
        return;
    }
    HWND top = TopWindowOf(label);

    // The client area in screen coordinates, which is compared below with each window's screen
    // rectangle.
    RECT area;
    ::GetClientRect(label, &area);
    ::MapWindowPoints(label, nullptr, reinterpret_cast<POINT*>(&area), 2);

    // UpdateWindow paints the top window's part of the area at once, before any descendant
    // repaints over it.
    RECT inTop = area;
    ::MapWindowPoints(nullptr, top, reinterpret_cast<POINT*>(&inTop), 2);
    ::InvalidateRect(top, &inTop, TRUE);
    ::UpdateWindow(top);

    std::vector<HWND> gathered;
    GatherVisibleDescendants(top, gathered);
    constexpr UINT kRedrawNow =
        RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ERASENOW | RDW_UPDATENOW;
    // The list runs front to back, so walking it in reverse paints the back windows first and the
    // front ones over them.
    for (auto window = gathered.rbegin(); window != gathered.rend(); ++window) {
        // A window painted earlier in this loop may have destroyed another one.
        RECT bounds;
        if (!::IsWindow(*window) || !::GetWindowRect(*window, &bounds)) {
            continue;
        }
        RECT overlap;
        if (!::IntersectRect(&overlap, &bounds, &area)) {
            continue;
        }
        ::MapWindowPoints(nullptr, *window, reinterpret_cast<POINT*>(&overlap), 2);
        ::RedrawWindow(*window, &overlap, nullptr, kRedrawNow);
    }

    // The label is checked again because the repaints above may have destroyed it; it is
    // invalidated without erasing so that only its text is painted over the fresh background.
    if (::IsWindow(label)) {
        ::InvalidateRect(label, nullptr, FALSE);
    }
}

}  // namespace quorvane
