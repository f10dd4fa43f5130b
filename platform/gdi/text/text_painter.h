// Measuring and painting runs of GBK text with a realised font onto a surface, clipped to a
// region: the one place where glyph advances are summed, so measuring and drawing agree.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/api/types.h"
#include "platform/gdi/region.h"
#include "platform/gdi/surface.h"
#include "platform/gdi/text/realized_font.h"

namespace layer::text {

// A laid-out run: per character its code point, its advance and whether a glyph is drawn for it
// (not for an expanded tab). The glyphs are rasterised only when the run is painted, at the scale
// of the surface it is painted on.
struct TextRun {
    std::vector<bool> drawn;
    std::vector<int> advances;
    std::vector<char32_t> codePoints;
    int width = 0;  // the sum of the advances
};

// Lays out GBK text; every byte is accounted for (bad bytes become replacement glyphs).
TextRun LayOutRun(const RealizedFont& font, std::string_view ansi);

// Paints the run with its pen starting at (x, baseline) in surface coordinates, in `pixel`
// (0x00RRGGBB), blending antialiased edges with what lies beneath. Underline and strike-out of
// the font are drawn along the run. Nothing outside `clip` is touched. Positions and the clip
// are in the surface's logical pixels; on a surface of a larger scale the glyphs are rasterised
// at that scale and each one starts at its logical pen position times the scale.
void PaintRun(gdi::Surface& surface, const gdi::Region& clip, const RealizedFont& font,
              const TextRun& run, int x, int baseline, uint32_t pixel);

// Fills a rectangle (surface coordinates, logical pixels) with a colour, inside the clip only.
void FillClipped(gdi::Surface& surface, const gdi::Region& clip, const RECT& rect, uint32_t pixel);

}  // namespace layer::text
