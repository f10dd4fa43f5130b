// The result label's painting on the headless screen with the real program: nothing before the
// first draw, no trace of an earlier number, the text in red bold and aligned, the area cleared by
// an empty caption, the black copy of text effect 3, word wrap, the default font for a short font
// block, and ten thousand paints that leave no GDI object or window behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/scenario.h"
#include "tests/window/result_label/support.h"
#include "window/form.h"

namespace quorvane::testing {
namespace {

using layer::testing::Scenario;
using layer::testing::Screen;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Red where the text covers the pixel (nearly) wholly, whatever lies under it: the smoothed edge
// of a glyph lets a little of a black copy below through, but never turns the pixel dark.
bool IsRed(COLORREF pixel) {
    return GetRValue(pixel) >= 200 && GetGValue(pixel) <= 20 && GetBValue(pixel) <= 20;
}

TEST(ResultLabelPainting, BeforeTheFirstDrawOnlyTheGroupBoxInsideShows) {
    RunProgramWith({[](Screen& screen) {
        const Ink ink = InkOf(CaptureArea(screen, kGroupInside), GroupBackground(screen));
        EXPECT_EQ(ink.count, 0) << "pixels other than the group box's inside at "
                                << Describe(ink.box);
        EXPECT_EQ(screen.Text(ControlHandle(kResultLabel)), "");
    }});
}

TEST(ResultLabelPainting, TwelveAfterSevenLooksExactlyLikeTwelveAlone) {
    Capture twelveAlone;
    RunProgramWith({[&](Screen& screen) {
        Set(kCaptionSetting, std::string("12"));
        twelveAlone = CaptureArea(screen, kGroupInside);
    }});

    RunProgramWith({[&](Screen& screen) {
        Set(kCaptionSetting, std::string("7"));
        EXPECT_TRUE(HasRedPixel(screen, kResultArea)) << "7 is drawn";
        Set(kCaptionSetting, std::string("12"));
        const Capture after = CaptureArea(screen, kGroupInside);
        EXPECT_EQ(DifferingPixels(after, twelveAlone), 0u)
            << "pixels of the 7 remain beside the 12: " << DescribeDifference(after, twelveAlone);
        EXPECT_EQ(screen.Text(ControlHandle(kResultLabel)), "12");
    }});
}

TEST(ResultLabelPainting, TwelveIsRedBoldAndCentred) {
    RunProgramWith({[](Screen& screen) {
        const COLORREF background = GroupBackground(screen);
        Set(kCaptionSetting, std::string("12"));
        const Capture centred = LabelArea(screen);
        const Ink ink = InkOf(centred, background);
        ASSERT_GT(ink.count, 0) << "12 is drawn";
        int red = 0;
        for (COLORREF pixel : centred.pixels) {
            red += pixel == kRed ? 1 : 0;
        }
        EXPECT_GT(red, ink.count / 2) << "most of the ink is pure red";

        Set(kHorizontalAlignmentSetting, 0);
        const Ink left = InkOf(LabelArea(screen), background);
        Set(kHorizontalAlignmentSetting, 2);
        const Ink right = InkOf(LabelArea(screen), background);
        EXPECT_NEAR(ink.box.left, (left.box.left + right.box.left) / 2.0, 1.0)
            << "centred between left " << Describe(left.box) << " and right " << Describe(right.box)
            << ", drawn at " << Describe(ink.box);

        Set(kHorizontalAlignmentSetting, 1);
        Set(kFontSetting, ResultFontBlock(FW_NORMAL));
        const Ink regular = InkOf(LabelArea(screen), background);
        EXPECT_GT(ink.count, regular.count * 11 / 10)
            << "bold strokes cover more than regular ones";
    }});
}

TEST(ResultLabelPainting, AnEmptyCaptionClearsTheAreaToTheGroupBox) {
    RunProgramWith({[](Screen& screen) {
        const Capture empty = CaptureArea(screen, kGroupInside);
        Set(kCaptionSetting, std::string("852"));
        Set(kCaptionSetting, std::string(""));
        const Capture cleared = CaptureArea(screen, kGroupInside);
        EXPECT_EQ(DifferingPixels(cleared, empty), 0u) << DescribeDifference(cleared, empty);
        EXPECT_EQ(screen.Text(ControlHandle(kResultLabel)), "");
    }});
}

TEST(ResultLabelPainting, TextEffectThreePutsABlackCopyTwoPixelsRightAndDown) {
    RunProgramWith({[](Screen& screen) {
        const COLORREF background = GroupBackground(screen);
        Set(kCaptionSetting, std::string("7"));
        const Capture plain = LabelArea(screen);
        Set(kTextEffectSetting, 3);
        const Capture shadowed = LabelArea(screen);

        int shadowOnly = 0;
        int misplacedBlack = 0;
        int redLost = 0;
        for (int y = kResultArea.top; y < kResultArea.bottom; ++y) {
            for (int x = kResultArea.left; x < kResultArea.right; ++x) {
                const bool twoBackInside = x - 2 >= kResultArea.left && y - 2 >= kResultArea.top;
                const bool coveredTwoBack = plain.At(x - 2, y - 2, background) == kRed;
                if (coveredTwoBack && plain.At(x, y, background) == background) {
                    ++shadowOnly;
                    EXPECT_EQ(shadowed.At(x, y, background), kBlack) << "at " << x << ", " << y;
                }
                if (twoBackInside && shadowed.At(x, y, background) == kBlack &&
                    plain.At(x - 2, y - 2, background) == background) {
                    ++misplacedBlack;
                }
                if (plain.At(x, y, background) == kRed && !IsRed(shadowed.At(x, y, background))) {
                    ++redLost;
                }
            }
        }
        EXPECT_GT(shadowOnly, 100) << "the copy shows beside the text";
        EXPECT_EQ(misplacedBlack, 0) << "black pixels away from the copy's place";
        EXPECT_EQ(redLost, 0) << "the text is drawn over the copy";

        Set(kTextEffectSetting, 5);
        const Capture five = LabelArea(screen);
        EXPECT_EQ(DifferingPixels(five, shadowed), 0u)
            << "text effect 5 draws as 3: " << DescribeDifference(five, shadowed);
    }});
}

TEST(ResultLabelPainting, WordWrapWithBottomAlignmentStartsAtTheTop) {
    RunProgramWith({[](Screen& screen) {
        // In the default GUI font the text fits at every alignment, so a single line keeps its
        // size and can be compared with the wrapped one.
        Set(kFontSetting, std::vector<uint8_t>{});
        Set(kCaptionSetting, std::string("7"));
        Set(kVerticalAlignmentSetting, 0);
        const Capture top = LabelArea(screen);
        Set(kVerticalAlignmentSetting, 2);
        const Capture bottom = LabelArea(screen);
        Set(kWordWrapSetting, 1);
        const Capture wrapped = LabelArea(screen);
        EXPECT_EQ(DifferingPixels(wrapped, top), 0u)
            << "word wrap draws from the top: " << DescribeDifference(wrapped, top);
        EXPECT_NE(DifferingPixels(wrapped, bottom), 0u)
            << DescribeDifference(wrapped, bottom) << "the bottom alignment differs from the top";
    }});
}

TEST(ResultLabelPainting, AFontBlockOfFiftyNineBytesGivesTheDefaultGuiFont) {
    RunProgramWith({[](Screen& screen) {
        const COLORREF background = GroupBackground(screen);
        Set(kCaptionSetting, std::string("7"));
        Set(kFontSetting, std::vector<uint8_t>{});
        const Capture defaultFont = LabelArea(screen);
        std::vector<uint8_t> block = ResultFontBlock();
        block.pop_back();
        Set(kFontSetting, block);
        const Capture short59 = LabelArea(screen);
        EXPECT_EQ(DifferingPixels(short59, defaultFont), 0u)
            << DescribeDifference(short59, defaultFont);
        const Ink ink = InkOf(short59, background);
        EXPECT_GT(ink.count, 0);
        EXPECT_LT(ink.box.bottom - ink.box.top, 16)
            << "a 12-pixel face, drawn at " << Describe(ink.box);
        const auto stored = ResultLabel()->GetSetting(kFontSetting);
        ASSERT_TRUE(stored.has_value());
        EXPECT_EQ(std::get<std::vector<uint8_t>>(*stored).size(), 59u) << "stored as given";
    }});
}

// Ten thousand draws into the result label leave as many live GDI objects and windows as the
// first one did: each paint releases its fonts, however wide the number.
TEST(ResultLabelPainting, TenThousandDrawsLeaveTheObjectAndWindowCountsUnchanged) {
    Scenario scenario;
    scenario
        .Check([](Screen& screen) {
            TransparentLabel* label = ResultLabel();
            ASSERT_NE(label, nullptr);
            label->SetSetting(kCaptionSetting, std::string("1"));
            const size_t objects = screen.LiveObjectCount();
            const size_t windows = screen.LiveWindowCount();
            // Numbers of every width, from those that fit to those drawn smaller.
            uint32_t number = 1;
            for (int draw = 0; draw < 10'000; ++draw) {
                number = number * 1'103'515'245u + 12'345u;
                label->SetSetting(kCaptionSetting, std::to_string(number >> (draw % 30)));
            }
            EXPECT_EQ(screen.LiveObjectCount(), objects);
            EXPECT_EQ(screen.LiveWindowCount(), windows);
        })
        .Key(VK_ESCAPE);
    scenario.Run([] { RunWithExitHook(); });
}

}  // namespace
}  // namespace quorvane::testing
