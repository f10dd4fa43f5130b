// Making the result label's text fit: in a memory DC, texts that fit keep their font, wider ones
// get the largest height at which they fit, prefix marks are not measured, ink that would be cut
// gets the largest height whose ink fits, and no font is left behind; on the headless screen with
// the real program, long numbers and every digit drawn whole inside the label, and a remembered
// fitting that gives way to any change it depends on.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/testing/scenario.h"
#include "platform/win32.h"
#include "tests/window/result_label/support.h"
#include "app/shell.h"
#include "window/form.h"
#include "window/result_label/text_fit.h"

namespace quorvane::testing {
namespace {

using layer::testing::Scenario;
using layer::testing::Screen;

constexpr int kLabelWidth = 240;

HFONT ResultFont(LONG height) {
    LOGFONTA font{};
    font.lfHeight = height;
    font.lfWeight = FW_BOLD;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = PROOF_QUALITY;
    return ::CreateFontIndirectA(&font);
}

int Extent(HDC dc, HFONT font, const std::string& text) {
    HGDIOBJ previous = ::SelectObject(dc, font);
    SIZE size{};
    ::GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    ::SelectObject(dc, previous);
    return size.cx;
}

LONG HeightOf(HFONT font) {
    LOGFONTA logical{};
    ::GetObjectA(font, sizeof(logical), &logical);
    return logical.lfHeight;
}

// Runs the body with a memory DC inside the headless host.
void WithMemoryDc(const std::function<void(HDC, Screen&)>& body) {
    Scenario scenario;
    scenario.Run([&] {
        HDC dc = ::CreateCompatibleDC(nullptr);
        ASSERT_NE(dc, nullptr);
        body(dc, scenario.OnScreen());
        ::DeleteDC(dc);
    });
}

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
            const size_t objects = screen.LiveObjectCount();
            const InkFit fit = FitTextInk(dc, font, c.text, label, c.format);
            if (c.fits) {
                EXPECT_EQ(fit.font, nullptr);
                EXPECT_TRUE(::EqualRect(&fit.rect, &label)) << Describe(fit.rect);
                EXPECT_EQ(screen.LiveObjectCount(), objects);
            } else {
                ASSERT_NE(fit.font, nullptr);
                EXPECT_EQ(screen.LiveObjectCount(), objects + 1) << "only the fitted font is new";
                RECT ink = MeasureTextInk(dc, fit.font, c.text, fit.rect, c.format);
                ::OffsetRect(&ink, fit.rect.left, fit.rect.top);
                EXPECT_GE(ink.left, 0) << Describe(ink);
                EXPECT_GE(ink.top, 0) << Describe(ink);
                EXPECT_LE(ink.right, label.right) << Describe(ink);
                EXPECT_LE(ink.bottom, label.bottom) << Describe(ink);
                const LONG height = HeightOf(fit.font);
                HFONT oneLarger = ResultFont(height - 1);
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
        HGDIOBJ selected = ::GetCurrentObject(dc, OBJ_FONT);
        const size_t objects = screen.LiveObjectCount();
        HFONT fitted = CreateFontToFitWidth(dc, font, "1234567890", kLabelWidth);
        EXPECT_EQ(screen.LiveObjectCount(), objects + 1) << "only the fitted font is new";
        EXPECT_EQ(::GetCurrentObject(dc, OBJ_FONT), selected);
        ::DeleteObject(fitted);
        ::DeleteObject(font);
    });
}

TEST(ResultLabelFit, AFontThatCannotBeReadIsLeftAsItIs) {
    WithMemoryDc([](HDC dc, Screen&) {
        HFONT notAFont = reinterpret_cast<HFONT>(static_cast<INT_PTR>(0x4321));
        EXPECT_EQ(CreateFontToFitWidth(dc, notAFont, "1234567890", kLabelWidth), nullptr);
    });
}

TEST(ResultLabelFit, NumbersWiderThanTheLabelAreDrawnWholeInsideItAndAligned) {
    // At full size "7" fits, and each bold digit is about half the character height wide, so
    // three digits no longer fit the 240 pixels.
    RunProgramWith({[](Screen& screen) {
        const COLORREF background = GroupBackground(screen);
        Set(kCaptionSetting, std::string("7"));
        const Ink seven = InkOf(LabelArea(screen), background);
        EXPECT_GT(seven.box.bottom - seven.box.top, 120) << "a fitting text keeps its full size";

        for (const char* number : {"852", "1234567890"}) {
            for (int32_t alignment : {0, 1, 2}) {
                SCOPED_TRACE(std::string(number) + " aligned " + std::to_string(alignment));
                Set(kHorizontalAlignmentSetting, alignment);
                Set(kCaptionSetting, std::string(number));
                const Capture inside = CaptureArea(screen, kGroupInside);
                EXPECT_EQ(InkOutside(inside, kResultArea, background), 0)
                    << "nothing is drawn outside the label";
                const Ink ink = InkOf(inside, background);
                const int leftGap = ink.box.left - kResultArea.left;
                const int rightGap = kResultArea.right - ink.box.right;
                EXPECT_GT(leftGap, 0) << "cut at the left: ink at " << Describe(ink.box);
                EXPECT_GT(rightGap, 0) << "cut at the right: ink at " << Describe(ink.box);
                EXPECT_GT(ink.box.right - ink.box.left, 200) << "as large as fits";
                if (alignment == 0) {
                    EXPECT_LT(leftGap, 20) << "left aligned";
                } else if (alignment == 2) {
                    EXPECT_LT(rightGap, 20) << "right aligned";
                } else {
                    EXPECT_NEAR(leftGap, rightGap, 20) << "centred";
                }
            }
        }
    }});
}

// At the label's size a bold digit's cell, centred, puts the top of its strokes above the label:
// the digit is drawn as large as its ink fits instead, centred by its ink, and not cut anywhere.
TEST(ResultLabelFit, EveryDigitIsDrawnWholeInsideTheLabelAndCentred) {
    RunProgramWith({[](Screen& screen) {
        const COLORREF background = GroupBackground(screen);
        for (const char* digit : {"0", "1", "4", "8"}) {
            SCOPED_TRACE(std::string("digit ") + digit);
            Set(kCaptionSetting, std::string(digit));
            const Capture inside = CaptureArea(screen, kGroupInside);
            EXPECT_EQ(InkOutside(inside, kResultArea, background), 0) << "drawn inside the label";
            const Ink ink = InkOf(inside, background);
            ASSERT_GT(ink.count, 0);
            const RECT& box = ink.box;
            EXPECT_NEAR(box.left - kResultArea.left, kResultArea.right - box.right, 1)
                << "centred across: ink at " << Describe(box);
            EXPECT_NEAR(box.top - kResultArea.top, kResultArea.bottom - box.bottom, 1)
                << "centred up and down: ink at " << Describe(box);
            EXPECT_GE(box.bottom - box.top, kResultArea.bottom - kResultArea.top - 2)
                << "as large as fits: ink at " << Describe(box);
            // A stroke cut by the label's edge ends in a long flat row of ink; the digits' ends
            // are curves, points or single strokes.
            const int width = box.right - box.left;
            for (const int row : {static_cast<int>(box.top), static_cast<int>(box.bottom) - 1}) {
                int inked = 0;
                for (int x = box.left; x < box.right; ++x) {
                    inked += inside.At(x, row, background) != background ? 1 : 0;
                }
                EXPECT_LT(inked, width / 2) << "row " << row << " is cut flat";
            }
        }
    }});
}

// The label repaints a text it has just measured without measuring it again; any change of what
// the measure depends on (the font, the alignment, the label's size) must be measured afresh, so
// the label looks the same whether the change came before the caption or after it.
TEST(ResultLabelFit, ChangesAfterTheCaptionLookAsIfMadeBeforeIt) {
    const auto narrowerLabel = [] {
        HWND label = ControlHandle(kResultLabel);
        RECT place;
        ::GetWindowRect(label, &place);
        ::MapWindowPoints(nullptr, ::GetParent(label), reinterpret_cast<POINT*>(&place), 2);
        ::MoveWindow(label, place.left, place.top, 180, place.bottom - place.top, TRUE);
        DispatchWaitingMessages();
    };
    const struct {
        const char* name;
        const char* caption;
        std::function<void()> change;
    } changes[] = {
        {"a lighter font", "852", [] { Set(kFontSetting, ResultFontBlock(FW_NORMAL)); }},
        {"a narrower label", "852", narrowerLabel},
        // A single digit is fitted by its ink, which is then placed by the alignment.
        {"bottom alignment", "7", [] { Set(kVerticalAlignmentSetting, int32_t{2}); }},
    };
    for (const auto& change : changes) {
        Capture changedFirst;
        RunProgramWith({[&](Screen& screen) {
            change.change();
            Set(kCaptionSetting, std::string(change.caption));
            changedFirst = CaptureArea(screen, kGroupInside);
        }});
        RunProgramWith({[&](Screen& screen) {
            Set(kCaptionSetting, std::string(change.caption));
            change.change();
            // The caption again, as a draw of the same number sets it.
            Set(kCaptionSetting, std::string(change.caption));
            const Capture changedAfter = CaptureArea(screen, kGroupInside);
            EXPECT_EQ(DifferingPixels(changedAfter, changedFirst), 0u)
                << change.name << ": " << DescribeDifference(changedAfter, changedFirst);
        }});
    }
}

}  // namespace
}  // namespace quorvane::testing
