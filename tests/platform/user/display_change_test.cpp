// A change of the screen's size: the top-level windows hear WM_DISPLAYCHANGE, and a window whose
// caption could no longer be reached moves back onto the screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/user/display_change.h"
#include "tests/platform/user/window_test_support.h"

namespace layer::user::testing {
namespace {

// Handed to PlaceOnScreen as its third and fourth arguments; every expected rectangle below is
// worked out with these two values.
constexpr int kCaption = 19;
constexpr int kReachable = 54;

// Each case gives a window before and after on a 640×480 screen. A right edge at 25 moves in to
// left 0, yet a left edge at 400 stays, since 240 pixels remain. A top at -19 goes to 0, and a top
// at 470, only 10 above the bottom, is pulled up until the bottom is 480, so top 242. A window of
// 800×600 lands at (0, 0).
TEST(PlaceOnScreenTest, OnlyAWindowWhoseCaptionCannotBeReachedMoves) {
    const SIZE small{640, 480};
    struct Case {
        const char* what;
        RECT window;
        RECT expected;
    } const cases[] = {
        {"inside", {100, 100, 505, 338}, {100, 100, 505, 338}},
        {"partly right of the screen, its caption still there",
         {400, 100, 805, 338},
         {400, 100, 805, 338}},
        {"partly below, its caption still there", {100, 400, 505, 638}, {100, 400, 505, 638}},
        {"left of the screen but for a stretch of caption",
         {-380, 100, 25, 338},
         {0, 100, 405, 338}},
        {"right of the new screen: moves in as little as puts it whole inside",
         {700, 265, 1105, 503},
         {235, 242, 640, 480}},
        {"caption above the top", {100, -19, 505, 219}, {100, 0, 505, 238}},
        {"caption below the bottom", {100, 470, 505, 708}, {100, 242, 505, 480}},
        {"larger than the screen: the top-left corner at the screen's",
         {900, 900, 1700, 1500},
         {0, 0, 800, 600}},
    };
    for (const Case& each : cases) {
        const RECT placed = PlaceOnScreen(each.window, small, kCaption, kReachable);
        EXPECT_TRUE(EqualRect(&placed, &each.expected))
            << each.what << ": got (" << placed.left << ", " << placed.top << ", " << placed.right
            << ", " << placed.bottom << ")";
    }
}

class DisplayChangeTest : public WindowTest {};

TEST_F(DisplayChangeTest, TheWindowsHearOfItAndOneLeftOffTheScreenComesBack) {
    HWND centred = Create("centred", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 309, 265, 405, 238);
    HWND corner = Create("corner", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 10, 10, 200, 100);
    Pump();
    // Logging starts after the windows are shown, so the log holds only what the size change sent.
    StartLog();
    host_->ChangeScreenSize(SIZE{320, 240});
    Pump();
    const std::vector<std::string> log = TakeLog();
    for (const char* name : {"centred", "corner"}) {
        EXPECT_NE(std::find(log.begin(), log.end(), std::string(name) + " WM_DISPLAYCHANGE"),
                  log.end())
            << name;
    }
    // The centred window is 405×238 on a 320×240 screen. It is wider, so its left goes to 0; 238
    // fits in 240, so its top goes to 240 − 238 = 2. The corner window's right and bottom, 210 and
    // 110, lie inside, so it stays.
    RECT rect{};
    GetWindowRect(centred, &rect);
    EXPECT_EQ(rect.left, 0) << "wider than the screen: its left edge at the screen's";
    EXPECT_EQ(rect.top, 2) << "moved up as little as puts it whole on the screen";
    GetWindowRect(corner, &rect);
    EXPECT_EQ(rect.left, 10) << "a window that still fits stays";
    EXPECT_EQ(rect.top, 10);
    // The screen metrics report the new size as well as the windows being moved.
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 320);
}

}  // namespace
}  // namespace layer::user::testing
