// The classic frame, drawn through the GDI functions like any other painting: a fixed frame is a
// raised edge and a ring of face colour, a caption is a horizontal gradient with a face-coloured
// bottom line.
#include "platform/user/frame/nonclient_painter.h"

#include "platform/api/gdi32.h"
#include "platform/api/msimg32.h"

#include "platform/user/focus_activation.h"
#include "platform/user/frame/caption_painter.h"
#include "platform/user/frame/nonclient_metrics.h"
#include "platform/user/top_level_display.h"
#include "platform/user/visible_region.h"
#include "platform/user/window.h"
#include "platform/user/window_dc.h"

namespace layer::user {

namespace {

// Shrinks every side by the same amount.
RECT Inset(const RECT& rect, int by) {
    return RECT{rect.left + by, rect.top + by, rect.right - by, rect.bottom - by};
}

// The caption's band: a left-to-right gradient between the two caption colours.
void FillCaptionBand(HDC dc, const RECT& band, COLORREF from, COLORREF to) {
    // TRIVERTEX channels are 16 bits wide, so each 8-bit channel moves into the high byte. For
    // example, 0x80 becomes 0x8000.
    const auto vertex = [](LONG x, LONG y, COLORREF color) {
        return TRIVERTEX{x,
                         y,
                         static_cast<COLOR16>(GetRValue(color) << 8),
                         static_cast<COLOR16>(GetGValue(color) << 8),
                         static_cast<COLOR16>(GetBValue(color) << 8),
                         0};
    };
    // The first vertex is the band's top-left corner in the from colour, and the second is its
    // bottom-right corner in the to colour. In horizontal mode the colour varies only with x.
    TRIVERTEX vertices[] = {vertex(band.left, band.top, from), vertex(band.right, band.bottom, to)};
    GRADIENT_RECT mesh{0, 1};
    GradientFill(dc, vertices, 2, &mesh, 1, GRADIENT_FILL_RECT_H);
}

}  // namespace

void PaintNonClient(HWND handle, bool active) {
    Window* window = LookupWindow(handle);
    Window* root = RootOf(handle);
    if (window == nullptr || root == nullptr || root->surface == nullptr) {
        return;
    }
    // The clip is the visible part of the whole window minus its client rectangle, so painting
    // here never touches client pixels. When nothing is left, no DC is taken.
    gdi::Region clip =
        VisibleRegion(*window, DrawArea::Whole, false, (window->style & WS_CLIPSIBLINGS) != 0);
    clip.Subtract(SurfaceClientRect(*window));
    if (clip.IsEmpty()) {
        return;
    }
    HDC dc = AcquireWindowDC(*window, true, false, false, &clip);
    if (dc == nullptr) {
        return;
    }
    RECT outer = SurfaceWindowRect(*window);
    // Drawing uses window-local coordinates, with the window's top-left corner at 0,0.
    RECT rect{0, 0, outer.right - outer.left, outer.bottom - outer.top};

    FrameSizes sizes = FrameSizesFor(window->style, window->exStyle);
    if (sizes.frame == 1) {
        FrameRect(dc, &rect, GetSysColorBrush(COLOR_WINDOWFRAME));
    } else if (sizes.frame >= 3) {
        DrawEdge(dc, &rect, EDGE_RAISED, BF_RECT);
        HBRUSH face = GetSysColorBrush((window->style & WS_THICKFRAME)
                                           ? (active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER)
                                           : COLOR_BTNFACE);
        for (int ring = 2; ring < sizes.frame; ++ring) {
            const RECT inner = Inset(rect, ring);
            FrameRect(dc, &inner, face);
        }
    }
    // rect now covers the caption and the area inside it.
    rect = Inset(rect, sizes.frame);
    if (sizes.caption > 0) {
        // The gradient stops one row short of the caption's height, and that last row is filled
        // with the face colour. This matches the hit test, where that row is neither caption nor
        // client.
        RECT band{rect.left, rect.top, rect.right, rect.top + sizes.caption - 1};
        FillCaptionBand(
            dc, band, GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION),
            GetSysColor(active ? COLOR_GRADIENTACTIVECAPTION : COLOR_GRADIENTINACTIVECAPTION));
        const RECT bottomLine{rect.left, band.bottom, rect.right, rect.top + sizes.caption};
        FillRect(dc, &bottomLine, GetSysColorBrush(COLOR_BTNFACE));
        rect.top += sizes.caption;
    }
    // A client edge is drawn just below the caption, and the rectangle shrinks by 2 past it. A
    // static edge is drawn inside whatever remains.
    if (window->exStyle & WS_EX_CLIENTEDGE) {
        DrawEdge(dc, &rect, EDGE_SUNKEN, BF_RECT);
        rect = Inset(rect, 2);
    }
    if (window->exStyle & WS_EX_STATICEDGE) {
        DrawEdge(dc, &rect, BDR_SUNKENOUTER, BF_RECT);
    }
    if (sizes.caption > 0) {
        // Icon, title and buttons are painted last so they sit on top of the gradient.
        PaintCaptionContents(handle, dc, active);
    }
    ReleaseDC(handle, dc);
    // The DC is released first. The damage reported to the root's surface is the clip's bounds, so
    // only the non-client area that could have changed is marked.
    TopLevelDisplay::Instance().AddDamage(root->handle, clip.Bounds());
}

}  // namespace layer::user
