// Painting the labels' text: the DrawTextA format and the text effects with which both label kinds
// draw their text, the transparent label's paint of its text alone, and the repaint of everything
// behind a transparent label, so that no earlier text of it remains on the screen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/win32.h"
#include "window/result_label/text_fit.h"

namespace quorvane {

// DT_NOCLIP plus the horizontal alignment; with word wrap DT_WORDBREAK | DT_VCENTER, else
// DT_SINGLELINE plus the vertical alignment. Alignments outside 0..2 count as their nearest end.
UINT LabelTextFormat(int32_t horizontalAlignment, bool wordWrap, int32_t verticalAlignment);

// Draws the text in the rectangle with a transparent background: first the copies of the text
// effect (1 white shifted by one, 2 white in place then the text shifted by one, 3 black shifted
// by two), then the text in its colour.
void DrawLabelText(HDC dc, const std::string& text, RECT rect, UINT format, int32_t textEffect,
                   COLORREF colour);

// The transparent label's paint: the text in the client rectangle and nothing else (no
// background, border or focus mark), nothing at all for an empty text. The font is made from the
// font setting for this paint only (DEFAULT_GUI_FONT without one). A single-line text that is
// wider than the label, or whose strokes would be cut at its edges, is drawn smaller rather than
// cut, so that the whole number can be read (text_fit.h); `lastFitting` carries that fitting from
// one paint of the label to the next.
void PaintTransparentLabel(HDC dc, const std::string& text, const RECT& client,
                           const LOGFONTA* fontSetting, UINT format, int32_t textEffect,
                           COLORREF colour, std::optional<LastFitting>& lastFitting);

// Runs at once, before it returns: the label's top window (the first ancestor that is a popup or
// has no parent) is invalidated with erasing in the label's client area and updated; then every
// visible descendant of the top window whose window rectangle meets that area redraws the part
// it meets, from the back to the front; finally the label's client area is invalidated without
// erasing. Does nothing for a handle that is not a window.
void RefreshLabelArea(HWND label);

}  // namespace quorvane
