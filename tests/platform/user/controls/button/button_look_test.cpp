// The classic look of buttons and group boxes, pixel by pixel: the bevels in their system colours,
// the default button's frame, the pressed offset, the focus rectangle, embossed disabled text, the
// etched group frame and the brushes the parent answers.
#include <gtest/gtest.h>

#include <functional>

#include "platform/testing/scenario.h"
#include "platform/win32.h"
#include "tests/platform/user/controls/button/control_test_window.h"

namespace layer::testing {
namespace {

// The helpers add this rectangle's left and top to control coordinates to reach screen pixels,
// taking the parent's client area to start at that corner.
constexpr RECT kParentRect{100, 100, 500, 400};

struct Ink {
    // Left and top start far above any coordinate and right and bottom at -1, so the first dark
    // pixel sets all four; right still at -1 means none was found.
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    bool Empty() const { return right < 0; }
};

// The bounding box of the dark (text) pixels inside a control's rectangle, in its coordinates.
Ink DarkInk(Screen& screen, const RECT& control, int inset) {
    Ink ink;
    // The inset skips the bevel rows and columns; e.g. kPush {10, 10, 85, 33} with inset 3 scans x
    // 13 to 81 and y 13 to 29.
    for (int y = control.top + inset; y < control.bottom - inset; ++y) {
        for (int x = control.left + inset; x < control.right - inset; ++x) {
            const COLORREF color = screen.Pixel(kParentRect.left + x, kParentRect.top + y);
            // A pixel counts as ink only when all three channels are below 100, so grey, face and
            // highlight pixels are never counted.
            if (GetRValue(color) < 100 && GetGValue(color) < 100 && GetBValue(color) < 100) {
                // Bounds are kept relative to the control's own top-left corner, so two controls
                // at different places can be compared directly.
                ink.left = std::min(ink.left, x - static_cast<int>(control.left));
                ink.right = std::max(ink.right, x - static_cast<int>(control.left));
                ink.top = std::min(ink.top, y - static_cast<int>(control.top));
                ink.bottom = std::max(ink.bottom, y - static_cast<int>(control.top));
            }
        }
    }
    return ink;
}

// Within a few steps of the colour on every channel: text edges are smoothed.
bool Near(COLORREF color, COLORREF wanted) {
    // A difference of at most 8 on each channel counts as the same colour.
    auto close = [](int a, int b) { return std::abs(a - b) <= 8; };
    return close(GetRValue(color), GetRValue(wanted)) &&
           close(GetGValue(color), GetGValue(wanted)) && close(GetBValue(color), GetBValue(wanted));
}

COLORREF PixelIn(Screen& screen, const RECT& control, int x, int y) {
    return screen.Pixel(kParentRect.left + control.left + x, kParentRect.top + control.top + y);
}

// Shows a parent with the controls the setup creates, runs the check on the screen, and ends.
void ShowAndCheck(const std::function<void(HWND parent)>& setup,
                  const std::function<void(Screen&)>& check, HBRUSH answer = nullptr) {
    HWND parent = nullptr;
    // The check is the scenario's first step, queued before EndProgram adds its steps, so it runs
    // once the program waits in its loop, after setup has created and shown the controls.
    Scenario s;
    s.Check(check);
    EndProgram(s);
    s.Run([&] {
        parent = CreateControlParent(kParentRect);
        // Set before setup, so controls see the parent's brush answer from their first paint.
        Parent().answerBrush = answer;
        setup(parent);
        RunProgramLoop(parent);
    });
}

struct EdgePoint {
    int x;
    int y;
    int colorIndex;
};

// In a 75 by 23 button, x runs 0 to 74 and y 0 to 22; column 37 and row 11 are the middles of the
// edges, with the outer ring at 0 and 74 or 22 and the inner ring one pixel in.
TEST(ButtonLook, PushButtonBevelsUseTheSystemColoursAtTheirPlaces) {
    constexpr RECT kPush{10, 10, 85, 33};
    constexpr RECT kDefault{100, 10, 175, 33};
    constexpr RECT kPressed{190, 10, 265, 33};
    // Raised: highlight then light at the top and left, dark shadow then shadow at the bottom
    // and right; the default button wraps that in a window-frame line; pressed swaps to sunken.
    const EdgePoint raised[] = {
        {0, 11, COLOR_BTNHIGHLIGHT}, {1, 11, COLOR_3DLIGHT},      {74, 11, COLOR_3DDKSHADOW},
        {73, 11, COLOR_BTNSHADOW},   {37, 0, COLOR_BTNHIGHLIGHT}, {37, 1, COLOR_3DLIGHT},
        {37, 22, COLOR_3DDKSHADOW},  {37, 21, COLOR_BTNSHADOW},   {2, 11, COLOR_BTNFACE},
    };
    // The default button's window-frame line takes the outer ring, pushing the highlight and dark
    // shadow one pixel inward, e.g. highlight from x 0 to x 1.
    const EdgePoint framed[] = {
        {0, 11, COLOR_WINDOWFRAME},  {74, 11, COLOR_WINDOWFRAME}, {37, 0, COLOR_WINDOWFRAME},
        {37, 22, COLOR_WINDOWFRAME}, {1, 11, COLOR_BTNHIGHLIGHT}, {73, 11, COLOR_3DDKSHADOW},
        {72, 11, COLOR_BTNSHADOW},   {37, 1, COLOR_BTNHIGHLIGHT}, {37, 21, COLOR_3DDKSHADOW},
    };
    const EdgePoint sunken[] = {
        {0, 11, COLOR_3DDKSHADOW},    {1, 11, COLOR_BTNSHADOW},  {74, 11, COLOR_BTNHIGHLIGHT},
        {73, 11, COLOR_3DLIGHT},      {37, 0, COLOR_3DDKSHADOW}, {37, 1, COLOR_BTNSHADOW},
        {37, 22, COLOR_BTNHIGHLIGHT}, {37, 21, COLOR_3DLIGHT},
    };
    ShowAndCheck(
        [&](HWND parent) {
            CreateControl(parent, "Button", "OK", BS_PUSHBUTTON, kPush, 1);
            CreateControl(parent, "Button", "OK", BS_DEFPUSHBUTTON, kDefault, 2);
            // BM_SETSTATE with TRUE shows the button pressed without any click or notification.
            HWND pressed = CreateControl(parent, "Button", "OK", BS_PUSHBUTTON, kPressed, 3);
            ::SendMessageA(pressed, BM_SETSTATE, TRUE, 0);
        },
        [&](Screen& screen) {
            // A generic lambda, so arrays of different lengths go through the same loop.
            auto expectAll = [&](const RECT& control, const auto& points, const char* name) {
                for (const EdgePoint& point : points) {
                    EXPECT_EQ(PixelIn(screen, control, point.x, point.y),
                              ::GetSysColor(point.colorIndex))
                        << name << " at (" << point.x << ", " << point.y << ")";
                }
            };
            expectAll(kPush, raised, "push button");
            expectAll(kDefault, framed, "default push button");
            expectAll(kPressed, sunken, "pressed push button");
        });
}

TEST(ButtonLook, TheCaptionMovesOnePixelDownAndRightWhilePressed) {
    constexpr RECT kPush{10, 10, 85, 33};
    constexpr RECT kPressed{100, 10, 175, 33};
    ShowAndCheck(
        [&](HWND parent) {
            CreateControl(parent, "Button", "OK", BS_PUSHBUTTON, kPush, 1);
            HWND pressed = CreateControl(parent, "Button", "OK", BS_PUSHBUTTON, kPressed, 2);
            ::SendMessageA(pressed, BM_SETSTATE, TRUE, 0);
        },
        [&](Screen& screen) {
            // Inset 3 keeps the bevel out of the bounding box, so only caption pixels are
            // measured.
            const Ink normal = DarkInk(screen, kPush, 3);
            const Ink pushed = DarkInk(screen, kPressed, 3);
            ASSERT_FALSE(normal.Empty());
            EXPECT_EQ(pushed.left, normal.left + 1);
            EXPECT_EQ(pushed.top, normal.top + 1);
            // The width is unchanged, so the caption moves rather than being redrawn at another
            // size.
            EXPECT_EQ(pushed.right - pushed.left, normal.right - normal.left);
            // Centred both ways in the 75 x 23 button.
            EXPECT_LE(std::abs(normal.left - (74 - normal.right)), 2)
                << "left " << normal.left << " right " << normal.right;
            EXPECT_LE(std::abs(normal.top - (22 - normal.bottom)), 2)
                << "top " << normal.top << " bottom " << normal.bottom;
        });
}

TEST(ButtonLook, TheFocusedButtonShowsADottedRectangleThreePixelsIn) {
    constexpr RECT kFocused{10, 10, 85, 33};
    constexpr RECT kPlain{100, 10, 175, 33};
    ShowAndCheck(
        [&](HWND parent) {
            HWND focused = CreateControl(parent, "Button", "", BS_PUSHBUTTON, kFocused, 1);
            CreateControl(parent, "Button", "", BS_PUSHBUTTON, kPlain, 2);
            ::SetFocus(focused);
        },
        [&](Screen& screen) {
            const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
            int dotted = 0;
            int gaps = 0;
            // Rows 3 to 19 are 17 pixels of the rectangle's left side at x 3; at least 7 drawn and
            // 7 left means they alternate.
            for (int y = 3; y <= 19; ++y) {
                (PixelIn(screen, kFocused, 3, y) != face ? dotted : gaps) += 1;
                EXPECT_EQ(PixelIn(screen, kFocused, 4, y), face) << "inside the rectangle, y " << y;
                EXPECT_EQ(PixelIn(screen, kPlain, 3, y), face) << "no focus, no rectangle";
            }
            EXPECT_GE(dotted, 7) << "every other pixel of the left side is drawn";
            EXPECT_GE(gaps, 7) << "and every other one is left";
            // The rectangle's right side is at x 71, i.e. 75 minus 4, with face just inside it at
            // x 70.
            EXPECT_NE(PixelIn(screen, kFocused, 71, 11), face) << "the right side is at w - 4";
            EXPECT_EQ(PixelIn(screen, kFocused, 70, 11), face);
        });
}

TEST(ButtonLook, DisabledCaptionsAreEmbossedInGreyAndHighlight) {
    constexpr RECT kDisabled{10, 10, 85, 33};
    ShowAndCheck(
        [&](HWND parent) {
            CreateControl(parent, "Button", "OK", BS_PUSHBUTTON | WS_DISABLED, kDisabled, 1);
        },
        [&](Screen& screen) {
            int grey = 0;
            int highlight = 0;
            // The scan covers x 3 to 71 and y 3 to 19, and each Near result adds 1 to its count.
            for (int y = 3; y < 20; ++y) {
                for (int x = 3; x < 72; ++x) {
                    const COLORREF color = PixelIn(screen, kDisabled, x, y);
                    grey += Near(color, ::GetSysColor(COLOR_GRAYTEXT));
                    highlight += Near(color, ::GetSysColor(COLOR_BTNHIGHLIGHT));
                }
            }
            EXPECT_GT(grey, 3) << "grey pixels";
            EXPECT_GT(highlight, 3) << "highlight pixels";
            // Embossed text uses only grey and highlight, so no pixel falls below 100 on every
            // channel.
            EXPECT_TRUE(DarkInk(screen, kDisabled, 3).Empty()) << "no dark text";
        });
}

TEST(ButtonLook, MultilineCaptionsBreakAtWordsAndStayCentred) {
    // A 60 by 104 button, so its last row is 103 and the vertical centring compares top with 103
    // minus bottom.
    constexpr RECT kTall{10, 10, 70, 114};
    ShowAndCheck(
        [&](HWND parent) {
            CreateControl(parent, "Button", "alpha beta gamma",
                          BS_PUSHBUTTON | BS_MULTILINE | BS_CENTER | BS_VCENTER, kTall, 1);
        },
        [&](Screen& screen) {
            const Ink ink = DarkInk(screen, kTall, 3);
            ASSERT_FALSE(ink.Empty());
            // More than 24 rows of ink mean the caption was broken over several lines.
            EXPECT_GT(ink.bottom - ink.top, 24) << "the words stand on several lines";
            EXPECT_LE(std::abs(ink.top - (103 - ink.bottom)), 3)
                << "top " << ink.top << " bottom " << ink.bottom;
        });
}

TEST(ButtonLook, GroupBoxesDrawAnEtchedFrameWithTheCaptionInTheTopLine) {
    constexpr RECT kGroup{10, 10, 210, 130};
    HDC measuring = nullptr;
    TEXTMETRICA metrics{};
    ShowAndCheck(
        [&](HWND parent) {
            CreateControl(parent, "Button", "Group", BS_GROUPBOX, kGroup, 1);
            // The caption's font height is measured in setup, on the parent's DC with
            // DEFAULT_GUI_FONT, and kept for the check that runs later.
            measuring = ::GetDC(parent);
            ::SelectObject(measuring, ::GetStockObject(DEFAULT_GUI_FONT));
            ::GetTextMetricsA(measuring, &metrics);
            ::ReleaseDC(parent, measuring);
        },
        [&](Screen& screen) {
            // The top line lies at half the font height; for a font 16 high it is row 8, with its
            // highlight at row 9.
            const int top = metrics.tmHeight / 2;
            const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
            const COLORREF highlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
            // Each side of the 200 by 120 frame is a shadow line with a highlight line after it:
            // columns 0 and 1, 198 and 199, rows 118 and 119.
            EXPECT_EQ(PixelIn(screen, kGroup, 0, 60), shadow);
            EXPECT_EQ(PixelIn(screen, kGroup, 1, 60), highlight);
            EXPECT_EQ(PixelIn(screen, kGroup, 198, 60), shadow);
            EXPECT_EQ(PixelIn(screen, kGroup, 199, 60), highlight);
            EXPECT_EQ(PixelIn(screen, kGroup, 100, 118), shadow);
            EXPECT_EQ(PixelIn(screen, kGroup, 100, 119), highlight);
            EXPECT_EQ(PixelIn(screen, kGroup, 180, top), shadow) << "top line at half the font";
            EXPECT_EQ(PixelIn(screen, kGroup, 180, top + 1), highlight);
            // Column 7 on the top line is face because the caption's gap interrupts the line
            // there.
            EXPECT_EQ(PixelIn(screen, kGroup, 7, top), ::GetSysColor(COLOR_BTNFACE))
                << "the caption's gap";
            // The rectangle is the caption's band in parent client coordinates, and the result is
            // relative to the group's left edge, so the caption starts 8 to 10 pixels in.
            const Ink caption = DarkInk(screen, RECT{10, 10, 210, 10 + metrics.tmHeight}, 0);
            ASSERT_FALSE(caption.Empty());
            EXPECT_GE(caption.left, 8);
            EXPECT_LE(caption.left, 10);
        });
}

TEST(ButtonLook, ButtonsPaintOnTheBrushesTheirParentAnswers) {
    constexpr RECT kGroup{10, 10, 210, 130};
    constexpr RECT kPush{220, 10, 295, 33};
    // Created before the scenario and deleted only after it has ended, so the brush outlives every
    // paint that uses it.
    HBRUSH red = ::CreateSolidBrush(RGB(255, 0, 0));
    ShowAndCheck(
        [&](HWND parent) {
            CreateControl(parent, "Button", "Group", BS_GROUPBOX, kGroup, 1);
            CreateControl(parent, "Button", "OK", BS_PUSHBUTTON, kPush, 2);
        },
        [&](Screen& screen) {
            // The parent counts each WM_CTLCOLORSTATIC and WM_CTLCOLORBTN it answers.
            EXPECT_GT(Parent().colorStaticQueries, 0) << "group boxes ask WM_CTLCOLORSTATIC";
            EXPECT_GT(Parent().colorButtonQueries, 0) << "push buttons ask WM_CTLCOLORBTN";
            EXPECT_EQ(PixelIn(screen, kGroup, 100, 60), RGB(255, 0, 0))
                << "the group box erases with the answer";
            // Pixel (8, 11) is inside the bevel, so it shows the face the button paints itself.
            EXPECT_EQ(PixelIn(screen, kPush, 8, 11), ::GetSysColor(COLOR_BTNFACE))
                << "a push button's face stays button-face";
        },
        red);
    ::DeleteObject(red);
}

}  // namespace
}  // namespace layer::testing
