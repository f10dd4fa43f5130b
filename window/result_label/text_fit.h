// Making the transparent label's single-line text fit: a text wider than the label is drawn in
// the same font made smaller, so that the whole text shows instead of its middle only, and a text
// whose drawn pixels (its ink) would be cut at the label's edges is drawn in the size at which
// every stroke shows, placed by its ink. Texts that fit keep their font and place exactly.
#pragma once

#include <optional>
#include <string>

#include "platform/win32.h"

namespace quorvane {

// The text as DrawTextA shows it when prefix processing is on: each "&" that marks the next
// character is gone and "&&" stands for one "&".
std::string WithoutPrefixMarks(const std::string& text);

// When the text, measured with GetTextExtentPoint32A in the font, is wider than width, returns a
// new font that differs from it only in size: the largest character height at which the text fits
// (a fixed character width scales along), or a height of 1 when nothing fits. Returns nullptr when
// the text fits as it is or the font cannot be read. The caller deletes the font it gets. The
// device context comes back with the font it had selected.
HFONT CreateFontToFitWidth(HDC dc, HFONT font, const std::string& text, int width);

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

// The fitting of the text a label painted last: the narrower font and the ink fit's font (each as
// its description, absent when the text keeps the font before it) and the ink fit's rectangle.
// Measuring it draws the text several times; it depends only on what is remembered with it, so a
// paint of the same text in the same font, rectangle and format takes it as it is.
struct LastFitting {
    std::string text;
    LOGFONTA font{};
    RECT client{};
    UINT format = 0;
    std::optional<LOGFONTA> narrower;
    std::optional<LOGFONTA> fitted;
    RECT fittedRect{};
};

// A single-line text made to fit its label: first narrower (CreateFontToFitWidth), then by its ink
// (FitTextInk). The fonts it makes are its own and deleted with it; the font given stays the
// caller's.
class FittedText {
  public:
    // Fits the text drawn in the font with the format in `client`, or takes the fitting from
    // `last` when that was measured for the same text, font, rectangle and format. `last` then
    // holds this fitting, or nothing when a font of it cannot be described.
    FittedText(HDC dc, HFONT font, const std::string& text, const RECT& client, UINT format,
               std::optional<LastFitting>& last);
    ~FittedText();
    FittedText(const FittedText&) = delete;
    FittedText& operator=(const FittedText&) = delete;

    // The font to draw the text in and the rectangle to hand to DrawTextA.
    HFONT Font() const;
    const RECT& Rect() const { return fit_.rect; }

  private:
    HFONT font_;
    HFONT narrower_ = nullptr;
    InkFit fit_;
};

}  // namespace quorvane
