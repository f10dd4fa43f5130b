// The transparent label's shrink-to-fit: a single-line text wider than the label is drawn in the
// same font made smaller, so that the whole text shows instead of its middle only.
#pragma once

#include <functional>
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

// The character height of the font (the size of its lfHeight, or what its metrics say for 0),
// with its logical font; 0 when the font cannot be read.
int CharacterHeightOf(HDC dc, HFONT font, LOGFONTA& logical);

// The logical font at another character height: the sign of lfHeight (character or cell height)
// stays, and a fixed character width scales along from fullHeight.
HFONT CreateFontAtHeight(const LOGFONTA& original, int fullHeight, int height);

// The font of the largest height in 1..fullHeight - 1 for which fits(height) returns a font
// (nullptr: that height does not fit), searched from the guess; every other font it made is
// deleted. When no height fits, the font at height 1 made by makeAtHeight.
HFONT LargestFittingFont(int fullHeight, int guess, const std::function<HFONT(int)>& fits,
                         const std::function<HFONT(int)>& makeAtHeight);

}  // namespace quorvane
