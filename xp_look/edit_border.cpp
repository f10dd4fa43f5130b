// Painting an edit box's flat border in the XP look.
#include "xp_look/edit_border.h"

#include "xp_look/colours.h"

namespace quorvane {

bool EditBoxHasBorder(DWORD style, DWORD extendedStyle) {
    return (style & WS_BORDER) != 0 || (extendedStyle & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE)) != 0;
}

void PaintEditBorder(HDC dc, SIZE size, COLORREF border, COLORREF ring) {
    const RECT whole{0, 0, size.cx, size.cy};
    FrameSolid(dc, whole, border);
    FrameSolid(dc, Inset(whole, 1), ring);
}

}  // namespace quorvane
