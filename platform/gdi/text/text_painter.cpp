// Glyph masks are composited with pixman: a solid source through each a8 mask, OVER the surface,
// with the clip region set on the destination for the duration of one run.
#include "platform/gdi/text/text_painter.h"

#include <algorithm>

#include "platform/gdi/text/ansi_characters.h"

namespace layer::text {
namespace {

// Splits a 0x00RRGGBB pixel into pixman's 16-bit channels, always opaque; multiplying a byte by
// 0x101 repeats it, so 0xFF becomes 0xFFFF and 0x80 becomes 0x8080. The top byte of the pixel is
// ignored.
pixman_color_t ColorFromPixel(uint32_t pixel) {
    const auto widen = [](uint32_t channel) { return static_cast<uint16_t>(channel * 0x101); };
    return pixman_color_t{widen(pixel >> 16 & 0xFF), widen(pixel >> 8 & 0xFF), widen(pixel & 0xFF),
                          0xFFFF};
}

// Sets the clip on the destination image while it lives and takes it off afterwards, so that
// other users of the surface's image see it unclipped.
class ClipScope {
  public:
    ClipScope(gdi::Surface& surface, const gdi::Region& clip) : image_(surface.Image()) {
        pixman_image_set_clip_region32(image_, const_cast<pixman_region32_t*>(clip.Native()));
    }
    // Copying is deleted so that only one destructor takes the clip off.
    ClipScope(const ClipScope&) = delete;
    ClipScope& operator=(const ClipScope&) = delete;
    // Passing null leaves the image with no clip at all, not with whatever clip it had before the
    // scope.
    ~ClipScope() { pixman_image_set_clip_region32(image_, nullptr); }

  private:
    pixman_image_t* image_;
};

// Empty or inverted rectangles return before conversion, so a negative width never reaches the
// unsigned 16-bit box. PIXMAN_OP_SRC overwrites the pixels rather than blending them.
void FillRect(pixman_image_t* destination, const RECT& rect, pixman_color_t color) {
    if (rect.right <= rect.left || rect.bottom <= rect.top) {
        return;
    }
    pixman_rectangle16_t box{};
    // pixman's rectangle fill takes 16-bit coordinates; clamp to what a surface can hold.
    const auto clamp16 = [](LONG value) {
        return static_cast<LONG>(std::clamp<LONG>(value, -32768, 32767));
    };
    const LONG left = clamp16(rect.left), top = clamp16(rect.top);
    box.x = static_cast<int16_t>(left);
    box.y = static_cast<int16_t>(top);
    // Width and height come from the clamped edges and are capped at 65535; for example, left
    // -40000 and right 100 give left -32768 and width 32868.
    box.width = static_cast<uint16_t>(std::min<LONG>(clamp16(rect.right) - left, 65535));
    box.height = static_cast<uint16_t>(std::min<LONG>(clamp16(rect.bottom) - top, 65535));
    pixman_image_fill_rectangles(PIXMAN_OP_SRC, destination, &color, 1, &box);
}

// A logical region or rectangle at a surface's scale.
gdi::Region ScaledRegion(const gdi::Region& region, int scale) {
    // Each rectangle's edges are multiplied by the scale and unioned in, so at scale 2 the
    // rectangle (1,1)-(3,2) becomes (2,2)-(6,4).
    gdi::Region scaled;
    for (const RECT& rect : region.Rects()) {
        scaled.Union(
            RECT{rect.left * scale, rect.top * scale, rect.right * scale, rect.bottom * scale});
    }
    return scaled;
}

RECT ScaledRect(const RECT& rect, int scale) {
    return RECT{rect.left * scale, rect.top * scale, rect.right * scale, rect.bottom * scale};
}

}  // namespace

// Each character from SplitAnsiCharacters adds one entry to each of the three vectors, which keeps
// them the same length, and width sums the logical advances. Glyphs are not fetched here, and
// empty text gives an empty run of width 0.
TextRun LayOutRun(const RealizedFont& font, std::string_view ansi) {
    TextRun run;
    const auto characters = SplitAnsiCharacters(ansi);
    run.drawn.reserve(characters.size());
    run.advances.reserve(characters.size());
    run.codePoints.reserve(characters.size());
    for (const AnsiCharacter& character : characters) {
        const int advance = font.AdvanceOf(character.codePoint);
        run.advances.push_back(advance);
        run.codePoints.push_back(character.codePoint);
        run.width += advance;
        run.drawn.push_back(true);
    }
    return run;
}

void PaintRun(gdi::Surface& surface, const gdi::Region& logicalClip, const RealizedFont& font,
              const TextRun& run, int x, int baseline, uint32_t pixel) {
    if (logicalClip.IsEmpty()) {
        return;
    }
    const int scale = surface.Scale();
    // At scale 1 the logical clip is used directly; otherwise the scaled copy is held here so that
    // the clip reference stays valid for the whole function.
    const gdi::Region scaledClip = scale == 1 ? gdi::Region() : ScaledRegion(logicalClip, scale);
    const gdi::Region& clip = scale == 1 ? logicalClip : scaledClip;
    // The bounds only let glyphs wholly outside the clip be skipped; the exact clipping is done by
    // pixman through the scope below.
    const RECT bounds = clip.Bounds();
    const pixman_color_t color = ColorFromPixel(pixel);
    // The clip stays set until the function returns, so it covers the underline and strike-out
    // fills as well as the glyphs.
    ClipScope scope(surface, clip);
    // One solid source is shared by every glyph of the run and released after the loop.
    pixman_image_t* source = pixman_image_create_solid_fill(&color);
    int penX = x;
    for (size_t i = 0; i < run.drawn.size(); ++i) {
        if (!run.drawn[i] || i >= run.codePoints.size()) {  // an expanded tab: advance only
            penX += run.advances[i];
            continue;
        }
        const std::shared_ptr<const Glyph> drawn =
            scale == 1 ? font.GlyphFor(run.codePoints[i]) : font.GlyphFor(run.codePoints[i], scale);
        const Glyph& glyph = *drawn;
        // The pen is scaled to device pixels and the glyph's bearing, already at the glyph's
        // scale, is added: penX 10, scale 2 and glyph.left 1 give left 21.
        const int left = penX * scale + glyph.left;
        const int top = baseline * scale - glyph.top;
        const bool visible = left < bounds.right && left + glyph.width > bounds.left &&
                             top < bounds.bottom && top + glyph.height > bounds.top;
        // A glyph with no mask or outside the bounds draws nothing but still advances the pen, so
        // penX ends at the run's full advance.
        if (glyph.mask != nullptr && visible) {
            pixman_image_composite32(PIXMAN_OP_OVER, source, glyph.mask, surface.Image(), 0, 0, 0,
                                     0, left, top, glyph.width, glyph.height);
        }
        penX += run.advances[i];
    }
    pixman_image_unref(source);

    // The lines span from x to the final pen position and are built in logical pixels before
    // scaling: baseline 20, offset 2 and thickness 1 give rows 22 to 23, which become 44 to 46 at
    // scale 2.
    const FontMetrics& metrics = font.Metrics();
    if (metrics.underline) {
        const int top = baseline + metrics.underlineOffset;
        FillRect(surface.Image(),
                 ScaledRect(RECT{x, top, penX, top + metrics.underlineThickness}, scale), color);
    }
    if (metrics.strikeOut) {
        const int top = baseline + metrics.strikeOutOffset;
        FillRect(surface.Image(),
                 ScaledRect(RECT{x, top, penX, top + metrics.strikeOutThickness}, scale), color);
    }
}

// An empty clip returns without touching the surface; at scale 1 the clip and rectangle are used
// as given, otherwise both are multiplied by the scale.
void FillClipped(gdi::Surface& surface, const gdi::Region& clip, const RECT& rect, uint32_t pixel) {
    if (clip.IsEmpty()) {
        return;
    }
    const int scale = surface.Scale();
    if (scale == 1) {
        ClipScope scope(surface, clip);
        FillRect(surface.Image(), rect, ColorFromPixel(pixel));
        return;
    }
    ClipScope scope(surface, ScaledRegion(clip, scale));
    FillRect(surface.Image(), ScaledRect(rect, scale), ColorFromPixel(pixel));
}

}  // namespace layer::text
