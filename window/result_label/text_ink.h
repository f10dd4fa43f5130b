// The transparent label's ink fit: a single-line text whose drawn pixels would be cut at the
// label's edges is drawn in the same font made smaller, placed by its ink, so that every stroke
// of it shows.
#pragma once

#include <string>

#include "platform/win32.h"

namespace quorvane {

// The box of the pixels that DrawTextA paints for the text in the font, laid out in `rect` with
// the format, relative to the rectangle's top left corner (right and bottom exclusive). Empty when
// nothing is painted or the ink cannot be read.
RECT MeasureTextInk(HDC dc, HFONT font, const std::string& text, const RECT& rect, UINT format);

// How a single-line text is drawn in the label: the font (nullptr: the font given) and the
// rectangle handed to DrawTextA.
struct InkFit {
    HFONT font = nullptr;  // owned by the caller, who deletes it
    RECT rect{};
};

// When the ink of the text, drawn in the font as the format says in `client`, reaches past any
// edge of `client`, returns the largest character height at which the ink fits, with a rectangle
// that places the ink as the format's alignments say (left, centre or right; top, centre or
// bottom). Otherwise the font is nullptr and the rectangle is `client`, so the text is drawn
// exactly as it would be without the fit.
InkFit FitTextInk(HDC dc, HFONT font, const std::string& text, const RECT& client, UINT format);

}  // namespace quorvane
