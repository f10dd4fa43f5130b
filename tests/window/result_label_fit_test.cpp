// The shrink-to-fit of the result label's text, in a memory DC: texts that fit keep their font,
// wider ones get the largest height at which they fit, prefix marks are not measured, and no
// font is left behind.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/testing/scenario.h"
#include "platform/win32.h"
#include "window/result_label/text_fit.h"
#include "tests/window/result_label_support.h"

namespace quorvane::testing {
namespace {

using layer::testing::Scenario;
using layer::testing::Screen;

// The width the fit must meet: at height -213 a bold "7" fits in it, while "852" and longer
// numbers are asserted to be wider.
constexpr int kLabelWidth = 240;

// Builds the bold face the tests fit. A negative lfHeight asks for a character height and a
// positive one for a cell height; both kinds are fitted.
HFONT ResultFont(LONG height) {
    LOGFONTA font{};
    font.lfHeight = height;
    font.lfWeight = FW_BOLD;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = PROOF_QUALITY;
    return ::CreateFontIndirectA(&font);
}

int Extent(HDC dc, HFONT font, const std::string& text) {
    // The earlier font is selected again after measuring, so that measuring leaves the DC's
    // selection as it was.
    HGDIOBJ previous = ::SelectObject(dc, font);
    SIZE size{};
    ::GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    ::SelectObject(dc, previous);
    return size.cx;
}

// Reads back the lfHeight a font was created with, which is the height the fit chose.
LONG HeightOf(HFONT font) {
    LOGFONTA logical{};
    ::GetObjectA(font, sizeof(logical), &logical);
    return logical.lfHeight;
}

// Runs the body with a memory DC inside the headless host.
void WithMemoryDc(const std::function<void(HDC, Screen&)>& body) {
    Scenario scenario;
    scenario.Run([&] {
        // A memory DC compatible with the screen, deleted once the body returns. An ASSERT inside
        // the body returns only from the body, so the DC is still deleted.
        HDC dc = ::CreateCompatibleDC(nullptr);
        ASSERT_NE(dc, nullptr);
        body(dc, scenario.OnScreen());
        ::DeleteDC(dc);
    });
}

// "&" hides itself and shows the next character, "&&" shows one "&", and a lone trailing "&"
// stays. For example, "&&&8" becomes "&" from "&&" and "8" from "&8", giving "&8".
TEST(ResultLabelFit, PrefixMarksAreNotPartOfTheShownText) {
    const struct {
        const char* given;
        const char* shown;
    } cases[] = {
        {"852", "852"}, {"&852", "852"}, {"8&&52", "8&52"},
        {"&&&8", "&8"}, {"85&", "85&"},  {"", ""},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(WithoutPrefixMarks(test.given), test.shown) << "given \"" << test.given << "\"";
    }
}

// A null result means the caller keeps its own font. That holds for texts that fit, including the
// empty text and "&7", which is measured as "7". It also holds when the width is zero.
TEST(ResultLabelFit, TextsThatFitKeepTheirFont) {
    WithMemoryDc([](HDC dc, Screen&) {
        HFONT font = ResultFont(-213);
        for (const char* text : {"7", "", "&7"}) {
            EXPECT_EQ(CreateFontToFitWidth(dc, font, text, kLabelWidth), nullptr)
                << "\"" << text << "\" fits";
        }
        EXPECT_EQ(CreateFontToFitWidth(dc, font, "852", 0), nullptr) << "no width to fit";
        ::DeleteObject(font);
    });
}

TEST(ResultLabelFit, WiderTextsGetTheLargestHeightThatFits) {
    WithMemoryDc([](HDC dc, Screen&) {
        // Both signs of height are run so that the fitted font must keep the kind of height it was
        // given.
        for (LONG fullHeight : {-213L, 213L}) {
            HFONT font = ResultFont(fullHeight);
            for (const char* text : {"852", "1234567890", "2147483647"}) {
                SCOPED_TRACE(std::string(text) + " at lfHeight " + std::to_string(fullHeight));
                ASSERT_GT(Extent(dc, font, text), kLabelWidth) << "wider than the label";
                HFONT fitted = CreateFontToFitWidth(dc, font, text, kLabelWidth);
                ASSERT_NE(fitted, nullptr);
                const LONG height = HeightOf(fitted);
                EXPECT_EQ(height < 0, fullHeight < 0) << "the kind of height stays";
                EXPECT_LE(Extent(dc, fitted, text), kLabelWidth) << "at height " << height;
                // One step larger in size: one more negative for a character height, one more
                // positive for a cell height. At that size the text must no longer fit, so the
                // fitted height is the largest that does.
                HFONT oneLarger = ResultFont(height < 0 ? height - 1 : height + 1);
                EXPECT_GT(Extent(dc, oneLarger, text), kLabelWidth)
                    << "height " << height << " is not the largest that fits";
                ::DeleteObject(oneLarger);
                ::DeleteObject(fitted);
            }
            ::DeleteObject(font);
        }
    });
}

TEST(ResultLabelFit, MarkedTextIsFittedAsItIsShown) {
    WithMemoryDc([](HDC dc, Screen&) {
        HFONT font = ResultFont(-213);
        // "&8&5&2" shows as "852", so both must be fitted to the same height.
        HFONT plain = CreateFontToFitWidth(dc, font, "852", kLabelWidth);
        HFONT marked = CreateFontToFitWidth(dc, font, "&8&5&2", kLabelWidth);
        ASSERT_NE(plain, nullptr);
        ASSERT_NE(marked, nullptr);
        EXPECT_EQ(HeightOf(marked), HeightOf(plain));
        ::DeleteObject(plain);
        ::DeleteObject(marked);
        ::DeleteObject(font);
    });
}

// The ink fit leaves a text whose ink lies inside the label exactly as DrawTextA places it; for
// one whose ink reaches past an edge it picks the largest height whose ink fits.
TEST(ResultLabelFit, InkThatFitsIsLeftAloneAndInkThatDoesNotGetsTheLargestFittingHeight) {
    WithMemoryDc([](HDC dc, Screen& screen) {
        const RECT label{0, 0, kLabelWidth, 160};
        const UINT centred = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP;
        const struct {
            LONG height;
            const char* text;
            UINT format;
            bool fits;
        } cases[] = {
            {-213, "0", centred, false},
            {-213, "44", centred, false},  // the extent fits, the last stroke does not
            {-213, "7", DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOCLIP, false},
            {-100, "0", centred, true},
            {-150, "x", centred, true},
            {-213, "", centred, true},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string("\"") + c.text + "\" at " + std::to_string(c.height));
            HFONT font = ResultFont(c.height);
            // Counted after the input font exists, so only objects made by the fit are measured.
            const size_t objects = screen.LiveObjectCount();
            const InkFit fit = FitTextInk(dc, font, c.text, label, c.format);
            if (c.fits) {
                EXPECT_EQ(fit.font, nullptr);
                EXPECT_TRUE(::EqualRect(&fit.rect, &label)) << Describe(fit.rect);
                EXPECT_EQ(screen.LiveObjectCount(), objects);
            } else {
                ASSERT_NE(fit.font, nullptr);
                EXPECT_EQ(screen.LiveObjectCount(), objects + 1) << "only the fitted font is new";
                // The ink is measured inside the rect the fit returned; shifting it by that rect's
                // origin puts it in label coordinates.
                RECT ink = MeasureTextInk(dc, fit.font, c.text, fit.rect, c.format);
                ::OffsetRect(&ink, fit.rect.left, fit.rect.top);
                EXPECT_GE(ink.left, 0) << Describe(ink);
                EXPECT_GE(ink.top, 0) << Describe(ink);
                EXPECT_LE(ink.right, label.right) << Describe(ink);
                EXPECT_LE(ink.bottom, label.bottom) << Describe(ink);
                const LONG height = HeightOf(fit.font);
                HFONT oneLarger = ResultFont(height - 1);
                // The label sits at the origin, so its right and bottom edges are its width and
                // height, which the ink box of the larger font must exceed in at least one
                // direction.
                const RECT larger = MeasureTextInk(dc, oneLarger, c.text, label, c.format);
                EXPECT_TRUE(larger.right - larger.left > label.right ||
                            larger.bottom - larger.top > label.bottom)
                    << "height " << height << " is not the largest that fits: " << Describe(larger);
                ::DeleteObject(oneLarger);
                ::DeleteObject(fit.font);
            }
            ::DeleteObject(font);
        }
    });
}

// A single-line text's ink is first read near its cell only; ink that leaves that neighbourhood
// (here "&" drawn unprocessed, twice as wide as the cell measured without prefix marks) must be
// measured whole all the same. A one-line text laid out without DT_SINGLELINE at the top left
// sits in the same place and is always read on the whole room, so both boxes must agree.
TEST(ResultLabelFit, InkReadNearTheCellMatchesInkReadOnTheWholeRoom) {
    WithMemoryDc([](HDC dc, Screen&) {
        const RECT label{0, 0, kLabelWidth, 160};
        const struct {
            LONG height;
            const char* text;
            UINT format;
        } cases[] = {
            {-213, "7", DT_NOCLIP},
            {-213, "41", DT_NOCLIP},
            {-60, "&&&&&&&&&&", DT_NOCLIP | DT_NOPREFIX},
            {-60, "&&&&&&&&&&", DT_NOPREFIX},
            {-60, "   ", DT_NOCLIP},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string("\"") + c.text + "\" at " + std::to_string(c.height));
            HFONT font = ResultFont(c.height);
            // The same text is measured with and without DT_SINGLELINE; the boxes must agree even
            // where the ink spreads far beyond the cell, as a row of unprocessed "&" does.
            const RECT nearCell = MeasureTextInk(dc, font, c.text, label, c.format | DT_SINGLELINE);
            const RECT whole = MeasureTextInk(dc, font, c.text, label, c.format);
            EXPECT_TRUE(::EqualRect(&nearCell, &whole))
                << Describe(nearCell) << " against " << Describe(whole);
            ::DeleteObject(font);
        }
    });
}

TEST(ResultLabelFit, LeavesNoObjectAndTheDcAsItWas) {
    WithMemoryDc([](HDC dc, Screen& screen) {
        HFONT font = ResultFont(-213);
        // The font the DC holds before the fit; the fit must select it again when it finishes.
        HGDIOBJ selected = ::GetCurrentObject(dc, OBJ_FONT);
        const size_t objects = screen.LiveObjectCount();
        HFONT fitted = CreateFontToFitWidth(dc, font, "1234567890", kLabelWidth);
        // The fit must make exactly one new GDI object, the font it returns, and free any font it
        // tried along the way.
        EXPECT_EQ(screen.LiveObjectCount(), objects + 1) << "only the fitted font is new";
        EXPECT_EQ(::GetCurrentObject(dc, OBJ_FONT), selected);
        ::DeleteObject(fitted);
        ::DeleteObject(font);
    });
}

TEST(ResultLabelFit, AFontThatCannotBeReadIsLeftAsItIs) {
    WithMemoryDc([](HDC dc, Screen&) {
        // A handle value the test never created as a font; the fit must return nullptr instead of
        // a font.
        HFONT notAFont = reinterpret_cast<HFONT>(static_cast<INT_PTR>(0x4321));
        EXPECT_EQ(CreateFontToFitWidth(dc, notAFont, "1234567890", kLabelWidth), nullptr);
    });
}

}  // namespace
}  // namespace quorvane::testing
