// Painting glyph runs onto a surface: the ink stays inside the clip, edges blend with what lies
// beneath, bad bytes show a replacement mark, and glyphs are rasterised once per process.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/gdi/region.h"
#include "platform/gdi/surface.h"
#include "platform/gdi/text/glyph_cache.h"
#include "platform/gdi/text/realized_font.h"
#include "platform/gdi/text/text_painter.h"

namespace {

using layer::gdi::Region;
using layer::gdi::Surface;
using layer::text::GlyphCache;
using layer::text::LayOutRun;
using layer::text::PaintRun;
using layer::text::RealizedFont;

// Pixels are 0xRRGGBB as the surface stores them; the blend test below extracts red as pixel >>
// 16.
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kRed = 0xFF0000;

// Builds a LOGFONTA with charset 134 and every other field zero, varying only the height and
// weight.
LOGFONTA LogFont(LONG height, LONG weight) {
    LOGFONTA logFont{};
    logFont.lfHeight = height;
    logFont.lfWeight = weight;
    logFont.lfCharSet = 134;
    return logFont;
}

void Fill(Surface& surface, uint32_t pixel) {
    for (int y = 0; y < surface.Height(); ++y) {
        for (int x = 0; x < surface.Width(); ++x) {
            surface.SetPixelAt(x, y, pixel);
        }
    }
}

// The bounding box of every pixel that is not `background`; all zero when there is none.
RECT InkBox(const Surface& surface, uint32_t background) {
    // The box starts inverted so the first ink pixel sets every edge; the all-zero RECT is
    // returned when nothing differs.
    RECT box{surface.Width(), surface.Height(), 0, 0};
    for (int y = 0; y < surface.Height(); ++y) {
        for (int x = 0; x < surface.Width(); ++x) {
            if (surface.PixelAt(x, y) != background) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
        }
    }
    return box.right > box.left ? box : RECT{0, 0, 0, 0};
}

// Counts the pixels that differ from the background, as a measure of how much ink was drawn.
int InkCount(const Surface& surface, uint32_t background) {
    int count = 0;
    for (int y = 0; y < surface.Height(); ++y) {
        for (int x = 0; x < surface.Width(); ++x) {
            count += surface.PixelAt(x, y) != background;
        }
    }
    return count;
}

TEST(TextPaint, InkLiesWithinTheAdvanceAndTheCell) {
    const auto font = RealizedFont::Realize(LogFont(-16, 400));
    Surface surface(200, 40);
    Fill(surface, kWhite);
    const auto run = LayOutRun(*font, "32768");
    // The baseline is 5 + ascent, so the cell top lies at y=5. The checks below bound the ink by
    // the run's advance and by the cell height.
    PaintRun(surface, Region(0, 0, 200, 40), *font, run, 10, 5 + font->Metrics().ascent, 0);
    const RECT ink = InkBox(surface, kWhite);
    EXPECT_GE(ink.left, 10);
    // One pixel past the advance is allowed, and at least width − 3 is required, so the last digit
    // cannot be dropped.
    EXPECT_LE(ink.right, 10 + run.width + 1) << "ink ends within the advance";
    EXPECT_GE(ink.right, 10 + run.width - 3) << "the last digit reaches near its advance";
    EXPECT_GE(ink.top, 5);
    EXPECT_LE(ink.bottom, 5 + font->Metrics().height);
}

TEST(TextPaint, NothingOutsideTheClipChanges) {
    const auto font = RealizedFont::Realize(LogFont(-213, 700));
    Surface surface(300, 260);
    Fill(surface, kWhite);
    // The clip is two disjoint rectangles: a 100×100 square and a 20-wide strip running the full
    // height.
    Region clip(40, 30, 140, 130);
    clip.Union(RECT{200, 0, 220, 260});
    // Starting at x = −100 puts the first glyph partly off the surface's left edge, while the
    // large run still crosses both clip rectangles.
    PaintRun(surface, clip, *font, LayOutRun(*font, "32768"), -100, font->Metrics().ascent, kRed);
    int outside = 0, inside = 0;
    for (int y = 0; y < surface.Height(); ++y) {
        for (int x = 0; x < surface.Width(); ++x) {
            // Every changed pixel is counted as inside or outside the clip; any change outside it
            // fails the test.
            const bool changed = surface.PixelAt(x, y) != kWhite;
            (clip.Contains(x, y) ? inside : outside) += changed;
        }
    }
    EXPECT_EQ(outside, 0);
    EXPECT_GT(inside, 1000);
}

TEST(TextPaint, AntialiasedEdgesBlendWithWhatLiesBeneath) {
    const auto font = RealizedFont::Realize(LogFont(-16, 400));
    Surface surface(60, 30);
    const uint32_t face = 0xD4D0C8;  // a group box's button-face background
    Fill(surface, face);
    // The text colour is black, so a partly covered pixel should equal the background scaled by
    // the uncovered fraction.
    PaintRun(surface, Region(0, 0, 60, 30), *font, LayOutRun(*font, "总人数"), 2,
             font->Metrics().ascent + 4, 0x000000);
    int solid = 0, blended = 0;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 60; ++x) {
            const uint32_t pixel = surface.PixelAt(x, y);
            // Splits the pixel into its 0xRRGGBB channels.
            const uint32_t red = pixel >> 16, green = pixel >> 8 & 0xFF, blue = pixel & 0xFF;
            solid += pixel == 0;
            // Partial coverage darkens every channel of the background by the same fraction.
            if (pixel != 0 && pixel != face) {
                ++blended;
                // Red must be below the face colour's red of 0xD4, showing that the pixel was
                // darkened rather than lightened.
                EXPECT_LT(red, 0xD4u);
                // Each channel's ratio to the matching background channel (0xD4, 0xD0, 0xC8) must
                // agree within 0.02.
                EXPECT_NEAR(static_cast<double>(red) / 0xD4, static_cast<double>(blue) / 0xC8,
                            0.02);
                EXPECT_NEAR(static_cast<double>(green) / 0xD0, static_cast<double>(blue) / 0xC8,
                            0.02);
            }
        }
    }
    // Fully covered pixels must be present, not only blended ones.
    EXPECT_GT(solid, 10);
    EXPECT_GT(blended, 20) << "grayscale antialiasing leaves partly covered pixels";
}

TEST(TextPaint, BadBytesDrawVisibleMarksWithoutShiftingTheRest) {
    const auto font = RealizedFont::Realize(LogFont(-16, 400));
    // Single bytes and one pair that the font cannot show as text, per the test name.
    const std::string bad[] = {"\xB3", "\xFF", "\x80", "\xA2\xE3"};
    for (const std::string& bytes : bad) {
        Surface surface(80, 30);
        Fill(surface, kWhite);
        const auto run = LayOutRun(*font, bytes);
        PaintRun(surface, Region(0, 0, 80, 30), *font, run, 0, 20, 0);
        // Each one must draw more than ten pixels of visible mark.
        EXPECT_GT(InkCount(surface, kWhite), 10)
            << "bytes " << std::hex << static_cast<int>(bytes[0] & 0xFF);
    }
    // The letter after a lone lead byte and a space keeps its place.
    const int alone = LayOutRun(*font, "x").width;
    const int mark = LayOutRun(*font, "\xB3").width;
    const int space = LayOutRun(*font, " ").width;
    // The widths add up only if the lone lead byte does not swallow the following space as its
    // second byte.
    EXPECT_EQ(LayOutRun(*font, "\xB3 x").width, mark + space + alone);
}

TEST(TextPaint, UnderlineAndStrikeOutSpanTheRun) {
    LOGFONTA logFont = LogFont(-16, 400);
    // Both flags are set, so one run checks both lines.
    logFont.lfUnderline = 1;
    logFont.lfStrikeOut = 1;
    const auto font = RealizedFont::Realize(logFont);
    Surface surface(100, 30);
    Fill(surface, kWhite);
    const auto run = LayOutRun(*font, "a b");
    const int baseline = 4 + font->Metrics().ascent;
    PaintRun(surface, Region(0, 0, 100, 30), *font, run, 5, baseline, 0);
    // Both rows come from the font's metrics as offsets from the baseline.
    const int underline = baseline + font->Metrics().underlineOffset;
    const int strike = baseline + font->Metrics().strikeOutOffset;
    // Every column of the advance is black on both rows, and the first column past run.width stays
    // white, so the lines end exactly at the advance.
    for (int x = 5; x < 5 + run.width; ++x) {
        EXPECT_EQ(surface.PixelAt(x, underline), 0u) << "underline at x " << x;
        EXPECT_EQ(surface.PixelAt(x, strike), 0u) << "strike-out at x " << x;
    }
    EXPECT_EQ(surface.PixelAt(5 + run.width, underline), kWhite);
}

TEST(TextPaint, BoldInkIsHeavierThanRegularInk) {
    const auto regular = RealizedFont::Realize(LogFont(-16, 400));
    const auto bold = RealizedFont::Realize(LogFont(-16, 700));
    Surface regularSurface(120, 30), boldSurface(120, 30);
    Fill(regularSurface, kWhite);
    Fill(boldSurface, kWhite);
    PaintRun(regularSurface, Region(0, 0, 120, 30), *regular, LayOutRun(*regular, "中奖"), 0, 20,
             0);
    PaintRun(boldSurface, Region(0, 0, 120, 30), *bold, LayOutRun(*bold, "中奖"), 0, 20, 0);
    // Bold must lay down more than 1.2 times the regular ink.
    EXPECT_GT(InkCount(boldSurface, kWhite), InkCount(regularSurface, kWhite) * 6 / 5);
}

// The program makes and deletes its 213-pixel bold font on every paint: the glyphs must come
// from the cache after the first time.
TEST(TextPaint, GlyphsAreRasterisedOncePerLook) {
    LOGFONTA logFont = LogFont(-213, 700);
    (void)LayOutRun(*RealizedFont::Realize(logFont), "0123456789");
    const uint64_t before = GlyphCache::Instance().RasterisedCount();
    for (int paint = 0; paint < 3; ++paint) {
        logFont.lfQuality = static_cast<BYTE>(paint);  // a field that does not change the look
        const auto font = RealizedFont::Realize(logFont);
        (void)LayOutRun(*font, "32768");
    }
    EXPECT_EQ(GlyphCache::Instance().RasterisedCount(), before);
}

}  // namespace

namespace {

// Walking through many sizes empties the caches now and then; runs laid out before stay
// drawable because they share their glyphs.
TEST(TextPaint, RunsSurviveTheCachesStartingAfresh) {
    const auto font = layer::text::RealizedFont::Realize(LogFont(-20, 400));
    const auto run = layer::text::LayOutRun(*font, "32768");
    // Realizes 100 heights from −21 to −120, each laying out "a", to churn the caches.
    for (LONG height = -21; height > -121; --height) {
        (void)layer::text::LayOutRun(*layer::text::RealizedFont::Realize(LogFont(height, 400)),
                                     "a");
    }
    Surface surface(120, 40);
    Fill(surface, kWhite);
    // The run laid out before the churn must still paint ink.
    PaintRun(surface, Region(0, 0, 120, 40), *font, run, 2, 30, 0);
    EXPECT_GT(InkCount(surface, kWhite), 50);
    // Laying the text out again on the same font gives the same width as before.
    EXPECT_EQ(layer::text::LayOutRun(*font, "32768").width, run.width);
}

}  // namespace
