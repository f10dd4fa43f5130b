// The transparent label: how each of its seven settings is stored and read back, clamped values
// that draw like the value they are clamped to, the caption as the window text, the repaint after
// every setting, and clicks that do nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/scenario.h"
#include "tests/window/result_label/support.h"
#include "app/shell.h"
#include "window/form.h"
#include "window/result_label/transparent_label.h"

namespace quorvane::testing {
namespace {

using layer::testing::Scenario;
using layer::testing::Screen;

// The colour the scribble leaves; the repaint test reads one pixel just inside the label's corner
// against it to prove the scribble landed before the setting is applied.
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Takes the label's starting settings from the main window's form entry for the result label;
// std::get throws std::bad_variant_access if that entry holds another kind of settings.
const TransparentLabelSettings& FormSettings() {
    return std::get<TransparentLabelSettings>(
        FindFormEntry(MainWindowForm(), kResultLabel)->settings);
}

// Formats a setting value for failure messages; any value that is neither text nor a number is
// read as a byte block.
std::string Show(const LabelSettingValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        return "text \"" + *text + "\"";
    }
    if (const auto* number = std::get_if<int32_t>(&value)) {
        return "number " + std::to_string(*number);
    }
    return "block of " + std::to_string(std::get<std::vector<uint8_t>>(value).size()) + " bytes";
}

// Paints the label's client area black through its own DC, as stale pixels would look.
void Scribble() {
    HWND label = ControlHandle(kResultLabel);
    // The fill goes through the label's own DC and not through a paint, so the black stays until
    // the label paints itself again.
    HDC dc = ::GetDC(label);
    RECT client;
    ::GetClientRect(label, &client);
    ::FillRect(dc, &client, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    ::ReleaseDC(label, dc);
}

// A store built from the form must read back what the form sets: an empty caption, no text effect,
// a bold font of height -213 from a 60-byte block, colour 0x0000FF, centred both ways and no word
// wrap.
TEST(ResultLabelSettings, StartAsTheFormSetsThem) {
    const TransparentLabelSettingStore store(FormSettings());
    EXPECT_EQ(store.Caption(), "");
    EXPECT_EQ(store.TextEffect(), 0);
    ASSERT_NE(store.Font(), nullptr);
    EXPECT_EQ(store.Font()->lfHeight, -213);
    EXPECT_EQ(store.Font()->lfWeight, FW_BOLD);
    // A COLORREF is laid out 0x00BBGGRR, so 0x0000FF is pure red.
    EXPECT_EQ(store.TextColour(), 0x0000FFu);
    EXPECT_EQ(store.HorizontalAlignment(), 1);
    EXPECT_FALSE(store.WordWrap());
    EXPECT_EQ(store.VerticalAlignment(), 1);
    EXPECT_EQ(std::get<std::vector<uint8_t>>(*store.Get(kFontSetting)).size(), 60u);
}

// Each case gets a fresh store so no earlier case leaks into it. Text effect is held to 0..3 (5
// reads back as 3, -1 as 0), both alignments to 0..2 (INT32_MIN becomes 0, INT32_MAX becomes 2),
// and font blocks of any length, colours and word-wrap values are kept exactly as given.
TEST(ResultLabelSettings, StoreEachValueByItsRule) {
    struct Case {
        int32_t index;
        LabelSettingValue given;
        LabelSettingValue stored;
    };
    const std::vector<uint8_t> font60 = ResultFontBlock(FW_NORMAL);
    // One byte longer than a font block: the store must keep it whole even though only 60 bytes
    // name a font.
    const std::vector<uint8_t> font61 = [&] {
        auto block = font60;
        block.push_back(0);
        return block;
    }();
    // The second caption is built with an explicit length of 4, so it holds "8", a NUL and "52";
    // only the part before the NUL, "8", is kept.
    const Case cases[] = {
        {kCaptionSetting, std::string("852"), std::string("852")},
        {kCaptionSetting,
         std::string("8\0"
                     "52",
                     4),
         std::string("8")},
        {kTextEffectSetting, -1, 0},
        {kTextEffectSetting, 2, 2},
        {kTextEffectSetting, 5, 3},
        {kFontSetting, font60, font60},
        {kFontSetting, font61, font61},
        {kFontSetting, std::vector<uint8_t>{}, std::vector<uint8_t>{}},
        {kTextColourSetting, static_cast<int32_t>(0xFF000000u), static_cast<int32_t>(0xFF000000u)},
        {kHorizontalAlignmentSetting, -1, 0},
        {kHorizontalAlignmentSetting, 7, 2},
        {kWordWrapSetting, 2, 2},
        {kWordWrapSetting, -1, -1},
        {kVerticalAlignmentSetting, INT32_MIN, 0},
        {kVerticalAlignmentSetting, INT32_MAX, 2},
    };
    for (const Case& test : cases) {
        TransparentLabelSettingStore store(FormSettings());
        // Store returns true for every known index given a value of the right kind, even when it
        // clamps that value.
        EXPECT_TRUE(store.Store(test.index, test.given));
        EXPECT_EQ(*store.Get(test.index), test.stored)
            << "index " << test.index << " given " << Show(test.given) << ": stored "
            << Show(*store.Get(test.index)) << ", expected " << Show(test.stored);
    }
}

TEST(ResultLabelSettings, OnlyAFontBlockOfExactlySixtyBytesNamesAFont) {
    TransparentLabelSettingStore store(FormSettings());
    // One store is reused, so each size must clear the font on its own; the full 60-byte block
    // stored afterwards shows the store was not left unable to name a font.
    for (size_t size : {0u, 59u, 61u}) {
        std::vector<uint8_t> block = ResultFontBlock(FW_NORMAL);
        block.resize(size);
        store.Store(kFontSetting, block);
        EXPECT_EQ(store.Font(), nullptr) << size << " bytes";
    }
    store.Store(kFontSetting, ResultFontBlock(FW_NORMAL));
    ASSERT_NE(store.Font(), nullptr);
    EXPECT_EQ(store.Font()->lfWeight, FW_NORMAL);
}

// Only indexes 0 to 6 exist. Caption needs text, while text effect and font need a number and a
// block. Each refusal returns false and leaves the form's values, as the reads afterwards confirm.
TEST(ResultLabelSettings, RefuseUnknownIndexesAndValuesOfTheWrongKind) {
    TransparentLabelSettingStore store(FormSettings());
    EXPECT_FALSE(store.Store(7, 1));
    EXPECT_FALSE(store.Store(-1, std::string("x")));
    EXPECT_FALSE(store.Store(kCaptionSetting, 12));
    EXPECT_FALSE(store.Store(kTextEffectSetting, std::string("3")));
    EXPECT_FALSE(store.Store(kFontSetting, std::string("font")));
    EXPECT_EQ(store.Caption(), "");
    EXPECT_EQ(store.TextEffect(), 0);
    EXPECT_NE(store.Font(), nullptr);
    EXPECT_FALSE(store.Get(7).has_value());
    EXPECT_FALSE(store.Get(-1).has_value());
}

// The caption "7" gives the label text whose look depends on each setting. Each case draws with
// the out-of-range value, then with the value it is clamped to, and the two captures of the label
// area must match pixel for pixel.
TEST(ResultLabelSettings, ClampedValuesDrawLikeTheValueTheyBecome) {
    struct Case {
        int32_t index;
        int32_t given;
        int32_t stored;
    };
    const Case cases[] = {
        {kTextEffectSetting, 5, 3},
        {kTextEffectSetting, -2, 0},
        {kHorizontalAlignmentSetting, -1, 0},
        {kHorizontalAlignmentSetting, 7, 2},
        {kVerticalAlignmentSetting, -3, 0},
        {kVerticalAlignmentSetting, 3, 2},
        {kWordWrapSetting, 2, 0},
    };
    Scenario scenario;
    scenario
        .Check([&](Screen& screen) {
            TransparentLabel* label = ResultLabel();
            ASSERT_NE(label, nullptr);
            label->SetSetting(kCaptionSetting, std::string("7"));
            // The cases run one after another on the same label, so each case leaves its clamped
            // value in place for the next.
            for (const Case& test : cases) {
                SCOPED_TRACE("index " + std::to_string(test.index) + " set to " +
                             std::to_string(test.given));
                label->SetSetting(test.index, test.given);
                // Lets the queued paint run before the capture; without it the capture could still
                // show the earlier drawing.
                DispatchWaitingMessages();
                const Capture given = CaptureArea(screen, kResultArea);
                // Word wrap is stored as given (2 stays 2), so for it only the drawing is
                // compared.
                if (test.index != kWordWrapSetting) {
                    EXPECT_EQ(*label->GetSetting(test.index), LabelSettingValue(test.stored));
                }
                label->SetSetting(test.index, test.stored);
                DispatchWaitingMessages();
                const Capture stored = CaptureArea(screen, kResultArea);
                EXPECT_EQ(DifferingPixels(stored, given), 0u) << DescribeDifference(stored, given);
            }
        })
        .Key(VK_ESCAPE);
    scenario.Run([] { RunWithExitHook(); });
}

// Setting the caption changes the window text at once. A draw from a head count of one can only
// give 1, which must then show as the caption, the window text and red pixels.
TEST(ResultLabelSettings, TheCaptionBecomesTheWindowTextAndSetResultTextSetsIt) {
    Scenario scenario;
    scenario
        .Check([](Screen& screen) {
            TransparentLabel* label = ResultLabel();
            ASSERT_NE(label, nullptr);
            label->SetSetting(kCaptionSetting, std::string("中奖"));
            EXPECT_EQ(screen.Text(label->Handle()), "中奖");
            EXPECT_EQ(label->Caption(), "中奖");
        })
        .Click(kEntryCentre.x, kEntryCentre.y)
        .Type("1")
        .Click(kDrawButtonCentre.x, kDrawButtonCentre.y)
        .Check([](Screen& screen) {
            TransparentLabel* label = ResultLabel();
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(screen.Text(label->Handle()), "1") << "a draw from one person";
            EXPECT_EQ(*label->GetSetting(kCaptionSetting), LabelSettingValue(std::string("1")));
            EXPECT_TRUE(HasRedPixel(screen, kResultArea));
        })
        .Key(VK_ESCAPE);
    scenario.Run([] { RunWithExitHook(); });
}

// Each case starts a fresh program. "12" is drawn, then scribbled black, then a setting is applied
// that changes nothing or is refused. The group box's inside must match the capture taken before
// the scribble, so the label must repaint its background and its text whatever it was given.
TEST(ResultLabel, EverySettingRepaintsTheAreaEvenWhenNothingChanges) {
    struct Case {
        const char* what;
        int32_t index;
        LabelSettingValue value;
    };
    const Case cases[] = {
        {"the same caption again", kCaptionSetting, std::string("12")},
        {"the same colour again", kTextColourSetting, static_cast<int32_t>(0x0000FF)},
        {"an index above 6", 7, 0},
        {"a value of the wrong kind", kTextEffectSetting, std::string("3")},
    };
    for (const Case& repeat : cases) {
        SCOPED_TRACE(repeat.what);
        RunProgramWith({[&](Screen& screen) {
            Set(kCaptionSetting, std::string("12"));
            const Capture before = CaptureArea(screen, kGroupInside);
            Scribble();
            ASSERT_EQ(screen.Pixel(kResultArea.left + 1, kResultArea.top + 1), kBlack)
                << "the scribble shows";
            Set(repeat.index, repeat.value);
            const Capture after = CaptureArea(screen, kGroupInside);
            EXPECT_EQ(DifferingPixels(after, before), 0u)
                << "the area behind the label and its text are painted again: "
                << DescribeDifference(after, before);
        }});
    }
}

TEST(ResultLabel, ClicksAndDoubleClicksOnTheLabelDoNothing) {
    // The middle of the result area, where all three clicks land.
    const POINT centre{(kResultArea.left + kResultArea.right) / 2,
                       (kResultArea.top + kResultArea.bottom) / 2};
    Capture before;
    Scenario scenario;
    // The two left clicks at one point make a double click and the right click follows. Afterwards
    // focus must still be on the head-count entry, and the text and pixels must be unchanged.
    scenario
        .Check([&](Screen& screen) {
            Set(kCaptionSetting, std::string("7"));
            before = CaptureArea(screen, kGroupInside);
            EXPECT_EQ(screen.WindowAt(centre.x, centre.y), ControlHandle(kResultLabel))
                << "the clicks reach the label";
        })
        .Click(centre.x, centre.y)
        .Click(centre.x, centre.y)
        .Click(centre.x, centre.y, layer::testing::MouseButton::Right)
        .Check([&](Screen& screen) {
            EXPECT_EQ(screen.Focus(), ControlHandle(kHeadCountEntry)) << "the entry keeps it";
            EXPECT_EQ(screen.Text(ControlHandle(kResultLabel)), "7");
            const Capture after = CaptureArea(screen, kGroupInside);
            EXPECT_EQ(DifferingPixels(after, before), 0u) << DescribeDifference(after, before);
        })
        .Key(VK_ESCAPE);
    scenario.Run([] { RunWithExitHook(); });
}

}  // namespace
}  // namespace quorvane::testing
