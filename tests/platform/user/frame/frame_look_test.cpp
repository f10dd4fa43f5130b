// The classic caption's pixels on the headless screen: the gradient's ends, the close box's
// bevel and ×, the icon and the bold title in the active and the inactive colours, and the
// default hit-test answers across the frame.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/testing/scenario.h"
#include "platform/win32.h"
#include "tests/platform/user/frame/frame_test_window.h"

namespace layer::testing {
namespace {

// Window coordinates of the 405 x 238 test window: frame 3, caption rows 3..20, close box
// (384, 5)-(400, 19), icon (5, 4)-(21, 20), title from x 23.
constexpr int kCaptionRow = 10;

// Passes only when each of the red, green and blue channels is within the tolerance; for example
// 0x0A246A against 0x0B256B passes at tolerance 2, because every channel differs by 1. The looser
// match absorbs rounding in the gradient.
bool Near(COLORREF actual, COLORREF expected, int tolerance) {
    return std::abs(GetRValue(actual) - GetRValue(expected)) <= tolerance &&
           std::abs(GetGValue(actual) - GetGValue(expected)) <= tolerance &&
           std::abs(GetBValue(actual) - GetBValue(expected)) <= tolerance;
}

// How many pixels of the title band show the colour.
int CountInTitle(Screen& screen, HWND window, COLORREF color) {
    int found = 0;
    // Rows 4..19 and columns 23..379 cover the title band from where the title starts to just
    // short of the close box at x 384, so the close box's button-text × is never counted as title.
    for (int y = 4; y < 20; ++y) {
        for (int x = 23; x < 380; ++x) {
            // Screen::Pixel is read in screen coordinates, so each window point is shifted by the
            // window's top-left first.
            POINT at = OnWindow(window, x, y);
            found += screen.Pixel(at.x, at.y) == color ? 1 : 0;
        }
    }
    return found;
}

void CheckCaption(Screen& screen, HWND window, bool active) {
    auto pixel = [&](int x, int y) {
        POINT at = OnWindow(window, x, y);
        return screen.Pixel(at.x, at.y);
    };
    COLORREF from = ::GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    COLORREF to =
        ::GetSysColor(active ? COLOR_GRADIENTACTIVECAPTION : COLOR_GRADIENTINACTIVECAPTION);
    // The frame is 3 pixels wide, so (3, 3) is the caption's first pixel.
    EXPECT_EQ(pixel(3, 3), from) << "the gradient's left end";
    // Row 21 is the first row below the caption rows 3..20.
    EXPECT_EQ(pixel(3, 21), ::GetSysColor(COLOR_BTNFACE)) << "the line under the caption";
    // Column 401 is the last caption column inside the 3-pixel frame of a 405-wide window, which
    // is where the gradient ends.
    EXPECT_TRUE(Near(pixel(401, kCaptionRow), to, 2))
        << "the gradient's right end, right of the close box: " << std::hex
        << pixel(401, kCaptionRow) << " against " << to;
    // x 200 is near the middle of columns 3..401, whose centre is 202. Two columns over a
    // 398-column span shift a channel by at most about 1.3 for a full 255 range, so the tolerance
    // of 2 covers it.
    EXPECT_TRUE(
        Near(pixel(200, 3),
             RGB((GetRValue(from) + GetRValue(to)) / 2, (GetGValue(from) + GetGValue(to)) / 2,
                 (GetBValue(from) + GetBValue(to)) / 2),
             2))
        << "half-way along";

    // The close box: outer ring light and dark shadow, inner ring highlight and shadow, the ×
    // in button text from (388, 8), and face between its strokes.
    EXPECT_EQ(pixel(384, 5), ::GetSysColor(COLOR_3DLIGHT));
    // One pixel in from the outer corner at (384, 5) is the inner ring's top-left pixel.
    EXPECT_EQ(pixel(385, 6), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    // (399, 18) and (398, 17) are the outer and inner rings' bottom-right pixels.
    EXPECT_EQ(pixel(399, 18), ::GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(pixel(398, 17), ::GetSysColor(COLOR_BTNSHADOW));
    // (387, 12) lies inside both rings but left of the × strokes, which start at x 388.
    EXPECT_EQ(pixel(387, 12), ::GetSysColor(COLOR_BTNFACE));
    // The two top ends of the strokes, their crossing, and the lower-left end.
    for (POINT stroke : {POINT{388, 8}, POINT{395, 8}, POINT{391, 11}, POINT{388, 14}}) {
        EXPECT_EQ(pixel(stroke.x, stroke.y), ::GetSysColor(COLOR_BTNTEXT))
            << "× at " << stroke.x << "," << stroke.y;
    }

    // Within the 16 x 16 icon square, a pixel counts as icon when it differs from the caption
    // pixel at row 3 of the same column.
    int iconPixels = 0;
    for (int y = 4; y < 20; ++y) {
        for (int x = 5; x < 21; ++x) {
            // The gradient changes only along x, so row 3 gives the background that each column
            // would have without the icon.
            COLORREF gradient = pixel(x, 3);
            iconPixels += pixel(x, y) != gradient ? 1 : 0;
        }
    }
    EXPECT_GT(iconPixels, 40) << "the small icon is drawn at the caption's left";

    COLORREF text = ::GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT);
    EXPECT_GT(CountInTitle(screen, window, text), 40) << "the title in the caption text colour";
    // On an inactive caption, a single pixel in the active text colour means the title was drawn
    // with the wrong colour.
    if (!active) {
        EXPECT_EQ(CountInTitle(screen, window, ::GetSysColor(COLOR_CAPTIONTEXT)), 0)
            << "no active title colour on the inactive caption";
    }
}

// The Check lambdas capture window by reference, so they see the handle that Run's body assigns
// before the loop starts.
TEST(FrameLook, ActiveAndInactiveCaptions) {
    Scenario s;
    HWND window = nullptr;
    HWND other = nullptr;
    s.Check([&](Screen& screen) { CheckCaption(screen, window, true); })
        .Check([&](Screen&) {
            // The second window lies away from the first one (100..505 by 100..338), so it covers
            // none of the caption pixels checked. Because it becomes active, the first window's
            // caption is then drawn inactive.
            other = CreateFrameWindow(WS_CAPTION | WS_SYSMENU, RECT{600, 400, 800, 500});
            ASSERT_NE(other, nullptr);
            EXPECT_EQ(::GetActiveWindow(), other);
        })
        .Check([&](Screen& screen) { CheckCaption(screen, window, false); })
        .Key(VK_F4, kAlt);  // closes the other window, whose WM_DESTROY ends the loop
    s.Run([&] {
        window = CreateFrameWindow();
        ASSERT_NE(window, nullptr);
        RunFrameLoop();
    });
}

TEST(FrameLook, ALongTitleStopsBeforeTheCloseBox) {
    Scenario s;
    HWND window = nullptr;
    s.Check([&](Screen& screen) {
         ::SetWindowTextA(window, std::string(200, 'W').c_str());
         ::SetWindowPos(window, nullptr, 0, 0, 0, 0,
                        SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
         // Column 383 is one pixel left of the close box. No caption-text pixel there shows that
         // the 200-character title is cut off before the box.
         for (int y = 5; y < 19; ++y) {
             POINT gap = OnWindow(window, 383, y);
             EXPECT_NE(screen.Pixel(gap.x, gap.y), ::GetSysColor(COLOR_CAPTIONTEXT)) << y;
         }
         // The window's top-left is (100, 100) on the screen, so the close box's corner (384, 5)
         // is at (484, 105) on screen. Adding (4, 3) reaches window point (388, 8), where the ×
         // starts.
         EXPECT_EQ(screen.Pixel(484 + 4, 105 + 3), ::GetSysColor(COLOR_BTNTEXT));
     }).Key(VK_F4, kAlt);
    s.Run([&] {
        window = CreateFrameWindow();
        ASSERT_NE(window, nullptr);
        RunFrameLoop();
    });
}

// One hit-test probe: the window style, a point in window coordinates, and the WM_NCHITTEST answer
// expected there.
struct HitCase {
    DWORD style;
    POINT point;  // window coordinates
    LRESULT expected;
};

TEST(FrameHitTest, AnswersAcrossTheFrame) {
    const DWORD dialog = WS_CAPTION | WS_SYSMENU;
    const DWORD sizable = WS_OVERLAPPEDWINDOW;
    // The window is 405 x 238, so x 403 and y 236 fall in the right and bottom frame. Without
    // WS_THICKFRAME, the dialog style's edges answer HTBORDER; with it, the sizable style's edges
    // answer the sizing codes. Row 21 is the line under the caption, and (-5, 10) lies outside the
    // window.
    const HitCase cases[] = {
        {dialog, {200, 10}, HTCAPTION},    {dialog, {392, 12}, HTCLOSE},
        {dialog, {10, 10}, HTSYSMENU},     {dialog, {200, 100}, HTCLIENT},
        {dialog, {1, 100}, HTBORDER},      {dialog, {200, 236}, HTBORDER},
        {dialog, {200, 21}, HTNOWHERE},    {dialog, {-5, 10}, HTNOWHERE},
        {sizable, {1, 100}, HTLEFT},       {sizable, {403, 100}, HTRIGHT},
        {sizable, {1, 1}, HTTOPLEFT},      {sizable, {403, 236}, HTBOTTOMRIGHT},
        {sizable, {200, 1}, HTTOP},        {sizable, {391, 12}, HTCLOSE},
        {sizable, {370, 12}, HTMAXBUTTON}, {sizable, {355, 12}, HTMINBUTTON},
    };
    Scenario s;
    s.Run([&] {
        for (const HitCase& hit : cases) {
            // Each probe gets its own window with its own style, so one case cannot affect the
            // next.
            HWND window = CreateFrameWindow(hit.style);
            ASSERT_NE(window, nullptr);
            POINT at = OnWindow(window, hit.point.x, hit.point.y);
            // WM_NCHITTEST takes the point in screen coordinates, packed into lParam.
            LRESULT answer = ::SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y));
            EXPECT_EQ(answer, hit.expected) << "style " << std::hex << hit.style << std::dec
                                            << " at " << hit.point.x << "," << hit.point.y;
            ::DestroyWindow(window);
            // With no message loop running here, the queue is emptied by hand, including the
            // WM_QUIT posted by this window's WM_DESTROY, so nothing from this window is left for
            // the next case.
            MSG message;
            while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            }
        }
    });
}

}  // namespace
}  // namespace layer::testing
