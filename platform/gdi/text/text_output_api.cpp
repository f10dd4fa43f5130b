// Text output into DCs: TextOutA, ExtTextOutA and DrawTextA. Positions are logical; the DC's
// origin moves them onto its surface and its effective clip bounds every pixel drawn.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/api/gdi32.h"
#include "platform/api/kernel32.h"
#include "platform/api/text.h"
#include "platform/gdi/text/ansi_characters.h"
#include "platform/gdi/text/dc_text.h"
#include "platform/gdi/text/text_block.h"
#include "platform/gdi/text/text_painter.h"
#include "platform/kernel/failed_call.h"

namespace {

using layer::gdi::DeviceContext;
using layer::gdi::PixelFromColorRef;
using layer::gdi::Region;
using layer::text::RealizedFont;
using layer::text::TextRun;

// TA_CENTER's bits include TA_RIGHT's, so masking with it leaves exactly one of TA_LEFT, TA_RIGHT
// or TA_CENTER; masking with TA_BASELINE likewise leaves one of TA_TOP, TA_BOTTOM or TA_BASELINE.
constexpr UINT kHorizontalAlignMask = TA_CENTER;  // TA_LEFT, TA_RIGHT or TA_CENTER
constexpr UINT kVerticalAlignMask = TA_BASELINE;  // TA_TOP, TA_BOTTOM or TA_BASELINE

// Paints one line whose cell starts at (x, top) in surface coordinates: the background box in
// OPAQUE mode, then the glyphs in the text colour.
void PaintLine(DeviceContext& dc, const Region& clip, const RealizedFont& font, const TextRun& run,
               int x, int top, bool drawGlyphs = true) {
    // The background box is the run's width by the font's cell height from the cell's top, and
    // glyphs sit on the baseline at top plus ascent; with drawGlyphs false the box is still filled
    // in OPAQUE mode.
    const auto& state = dc.State();
    const int height = font.Metrics().height;
    if (state.backgroundMode == OPAQUE) {
        layer::text::FillClipped(*dc.Target(), clip, RECT{x, top, x + run.width, top + height},
                                 PixelFromColorRef(state.backgroundColor));
    }
    if (drawGlyphs) {
        layer::text::PaintRun(*dc.Target(), clip, font, run, x, top + font.Metrics().ascent,
                              PixelFromColorRef(state.textColor));
    }
}

// Positions far outside any surface are pulled in to where nothing they draw can overflow.
int ClampCoordinate(int64_t value) {
    // Clamping to plus or minus 2^28 makes the cast to int exact and leaves room below INT_MAX for
    // the offsets that callers add afterwards.
    constexpr int64_t kLimit = int64_t{1} << 28;
    return static_cast<int>(std::clamp(value, -kLimit, kLimit));
}

// Logical to surface coordinates: the origin is added in 64 bits before clamping, so a left of
// LONG_MAX with an origin x of 10 becomes 2^28 instead of wrapping round.
RECT ToSurface(const DeviceContext& dc, const RECT& rect) {
    const POINT origin = dc.Origin();
    return RECT{ClampCoordinate(int64_t{rect.left} + origin.x),
                ClampCoordinate(int64_t{rect.top} + origin.y),
                ClampCoordinate(int64_t{rect.right} + origin.x),
                ClampCoordinate(int64_t{rect.bottom} + origin.y)};
}

// A run whose advances come from a caller's dx array, one entry per byte: a double-byte
// character advances by the sum of its two entries.
void ApplyAdvances(TextRun& run, std::string_view text, const INT* dx) {
    // dx must hold one entry for each byte of text. For a single-byte character followed by a
    // double-byte one and dx {7, 8, 9}, the advances become 7 and 17 and the width 24.
    const auto characters = layer::text::SplitAnsiCharacters(text);
    run.width = 0;
    for (size_t i = 0; i < characters.size() && i < run.advances.size(); ++i) {
        int advance = 0;
        for (size_t b = 0; b < characters[i].length; ++b) {
            advance += dx[characters[i].offset + b];
        }
        run.advances[i] = advance;
        run.width += advance;
    }
}

}  // namespace

// Arguments are checked first; with no target surface the call succeeds and draws nothing. An
// opaque rectangle is filled before the text is laid out, and the text's cell is then placed by
// the DC's alignment.
BOOL WINAPI ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text,
                        UINT count, const INT* dx) try {
    DeviceContext* context = layer::text::TextDC(dc);
    if (context == nullptr) {
        return FALSE;
    }
    if ((text == nullptr && count > 0) || count > INT_MAX) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Returning here comes before the font lookup, so nothing is drawn and the current position
    // stays where it was.
    if (context->Target() == nullptr) {
        return TRUE;
    }
    auto& state = context->State();
    const auto font = layer::text::SelectedFont(*context);
    if (font == nullptr) {
        return FALSE;
    }
    const Region& visible = context->EffectiveClip();
    // The fill happens even when count is 0 and ignores the background mode; it is bounded only by
    // the DC's clip, not by ETO_CLIPPED.
    if ((options & ETO_OPAQUE) && rect != nullptr) {
        layer::text::FillClipped(*context->Target(), visible, ToSurface(*context, *rect),
                                 PixelFromColorRef(state.backgroundColor));
    }
    if (count == 0) {
        return TRUE;
    }
    const std::string_view ansi(text, count);
    TextRun run = layer::text::LayOutRun(*font, ansi);
    if (dx != nullptr) {
        ApplyAdvances(run, ansi, dx);
    }

    // With TA_UPDATECP the x and y arguments are ignored and the text starts at the DC's current
    // position.
    const bool updateCurrentPosition = state.textAlign & TA_UPDATECP;
    if (updateCurrentPosition) {
        x = state.currentPosition.x;
        y = state.currentPosition.y;
    }
    const auto& metrics = font->Metrics();
    int64_t left = x;
    switch (state.textAlign & kHorizontalAlignMask) {
        case TA_CENTER:
            // For x = 100 and a run 41 pixels wide, the cell starts at 100 - 20 = 80.
            left = int64_t{x} - run.width / 2;
            break;
        case TA_RIGHT:
            left = int64_t{x} - run.width;
            break;
        default:
            break;
    }
    int64_t top = y;
    switch (state.textAlign & kVerticalAlignMask) {
        case TA_BASELINE:
            top = int64_t{y} - metrics.ascent;
            break;
        case TA_BOTTOM:
            top = int64_t{y} - metrics.height;
            break;
        default:
            break;
    }
    // Only x moves, by the run's width, which already holds any dx advances; TA_CENTER leaves the
    // position at x and y never changes.
    if (updateCurrentPosition) {
        const UINT horizontal = state.textAlign & kHorizontalAlignMask;
        const int64_t moved = horizontal == TA_RIGHT  ? int64_t{x} - run.width
                              : horizontal == TA_LEFT ? int64_t{x} + run.width
                                                      : x;
        state.currentPosition.x = ClampCoordinate(moved);
    }

    // A copy is intersected, so the DC's own clip is left as it was.
    Region clip = visible;
    if ((options & ETO_CLIPPED) && rect != nullptr) {
        clip.Intersect(ToSurface(*context, *rect));
    }
    const POINT origin = context->Origin();
    // Left and top are still logical 64-bit values here; the origin is added before each is
    // clamped.
    PaintLine(*context, clip, *font, run, ClampCoordinate(left + origin.x),
              ClampCoordinate(top + origin.y));
    return TRUE;
} catch (...) {
    return layer::FailedCall<BOOL>(FALSE);
}

// A negative count is refused, setting the last error only when dc is a text DC; any other call
// goes on with no options, rectangle or dx.
BOOL WINAPI TextOutA(HDC dc, int x, int y, LPCSTR text, int count) try {
    if (count < 0) {
        if (layer::text::TextDC(dc) != nullptr) {
            SetLastError(ERROR_INVALID_PARAMETER);
        }
        return FALSE;
    }
    return ExtTextOutA(dc, x, y, 0, nullptr, text, static_cast<UINT>(count), nullptr);
} catch (...) {
    return layer::FailedCall<BOOL>(FALSE);
}

// The text is laid out into lines within the rectangle's width and painted a line height apart;
// the return value is the text's height, or, for DT_VCENTER and DT_BOTTOM, the distance from the
// rectangle's top to the text's bottom.
int WINAPI DrawTextA(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format) try {
    DeviceContext* context = layer::text::TextDC(dc);
    if (context == nullptr) {
        return 0;
    }
    if (rect == nullptr || (text == nullptr && count != 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // A negative count means a null-terminated string; text is non-null here, since a null text
    // passes the check above only with count 0.
    const size_t length = count < 0 ? std::strlen(text) : static_cast<size_t>(count);
    const std::string_view ansi(text != nullptr ? text : "", length);
    const auto font = layer::text::SelectedFont(*context);
    if (font == nullptr) {
        return 0;
    }
    const int lineHeight = font->Metrics().height;
    // Rectangles may hold any LONG: the arithmetic is done in 64 bits and kept within the
    // range that drawing can use.
    const int64_t left = rect->left, right = rect->right;
    const int64_t rectTop = rect->top, rectBottom = rect->bottom;
    const int width = ClampCoordinate(right - left);
    const auto block = layer::text::LayOutBlock(*font, ansi, format, width);

    const bool singleLine = format & DT_SINGLELINE;
    // LayOutBlock yields at least one line, so even empty text counts as one line height here.
    const int blockHeight = static_cast<int>(block.lines.size()) * lineHeight;
    int64_t top = rectTop;
    if (singleLine && (format & DT_VCENTER)) {
        // For a rectangle from 0 to 30 and a line height of 16 the top is 7 and the result 7 + 16
        // = 23.
        top = rectTop + (rectBottom - rectTop - lineHeight) / 2;
    } else if (singleLine && (format & DT_BOTTOM)) {
        // DT_VCENTER and DT_BOTTOM move the text only when it is a single line; a multi-line block
        // always starts at the rectangle's top.
        top = rectBottom - lineHeight;
    }
    // With DT_VCENTER or DT_BOTTOM the result is the offset from the rectangle's top to the
    // bottom of the text, otherwise the text's height.
    const int result = ClampCoordinate(top + blockHeight - rectTop);

    // DT_CALCRECT draws nothing and moves only the right and bottom edges; empty text collapses
    // the rectangle onto its top-left corner, yet the result is still one line height.
    if (format & DT_CALCRECT) {
        rect->right = static_cast<LONG>(ClampCoordinate(left + (ansi.empty() ? 0 : block.width)));
        rect->bottom = static_cast<LONG>(ClampCoordinate(rectTop + (ansi.empty() ? 0 : result)));
        return result;
    }
    // With no surface, or nothing to show, the height is returned without painting.
    if (context->Target() == nullptr || ansi.empty()) {
        return result;
    }
    Region clip = context->EffectiveClip();
    // With DT_NOCLIP the text may spill out of the rectangle, bounded only by the DC's clip.
    if (!(format & DT_NOCLIP)) {
        clip.Intersect(ToSurface(*context, *rect));
    }
    const POINT origin = context->Origin();
    const auto& metrics = font->Metrics();
    const uint32_t textPixel = PixelFromColorRef(context->State().textColor);
    for (size_t i = 0; i < block.lines.size(); ++i) {
        const auto& line = block.lines[i];
        int64_t x = left;
        if (format & DT_CENTER) {
            x = left + (right - left - line.run.width) / 2;
        } else if (format & DT_RIGHT) {
            x = right - line.run.width;
        }
        const int lineTop = ClampCoordinate(top + static_cast<int64_t>(i) * lineHeight + origin.y);
        const int lineLeft = ClampCoordinate(x + origin.x);
        // DT_PREFIXONLY keeps the background box and the prefix underlines and leaves out only the
        // glyphs.
        PaintLine(*context, clip, *font, line.run, lineLeft, lineTop, !(format & DT_PREFIXONLY));
        // A prefix underlines its character's advance less one pixel, below the baseline.
        for (const auto& mark : line.marks) {
            // The mark is at least one pixel wide: an advance of 7 gives an underline 6 pixels
            // wide, offset and thickened by the font's underline metrics.
            const int underlineTop = lineTop + metrics.ascent + metrics.underlineOffset;
            const int markLeft = lineLeft + mark.x;
            layer::text::FillClipped(
                *context->Target(), clip,
                RECT{markLeft, underlineTop, markLeft + std::max(mark.width - 1, 1),
                     underlineTop + metrics.underlineThickness},
                textPixel);
        }
    }
    return result;
} catch (...) {
    return layer::FailedCall<int>(0);
}
