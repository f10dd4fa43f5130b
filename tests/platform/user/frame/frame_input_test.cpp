// A person closing and moving a captioned window on the headless screen: the close box (with its
// pressed look following the pointer), Alt+F4 and the system menu's Close end the window; the
// caption drag and the keyboard Move place it where they should.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>

#include "platform/testing/scenario.h"
#include "platform/win32.h"
#include "tests/platform/user/frame/frame_test_window.h"

namespace layer::testing {
namespace {

// Screen points on the test window at (100, 100): the close box spans (484, 105)-(500, 119).
constexpr POINT kCloseBox{492, 112};
// A caption point away from the icon and the close box, used to drag and to see which window lies
// under the caption.
constexpr POINT kCaption{250, 110};
constexpr POINT kIcon{110, 112};
// The system menu opened under the icon starts at (103, 122); "关闭" is its third row.
constexpr POINT kMenuClose{140, 160};
// A point on the Move row of the system menu while the window is at (100, 100); the keyboard move
// test shifts it with the window.
constexpr POINT kMenuMove{140, 134};

// The window is created inside the scenario's run, so the steps already queued act on it. The
// handle goes out through created because the steps' lambdas hold a reference to the caller's
// variable. It returns when RunFrameLoop ends, which the tests bring about by closing the window
// in their last step.
void RunWindow(Scenario& scenario, HWND* created = nullptr) {
    scenario.Run([created] {
        HWND window = CreateFrameWindow();
        ASSERT_NE(window, nullptr) << "error " << ::GetLastError();
        if (created != nullptr) {
            *created = window;
        }
        RunFrameLoop();
    });
}

struct CloseCase {
    const char* name;
    std::function<void(Scenario&)> steps;
};

class FrameClose : public ::testing::TestWithParam<CloseCase> {};

// Whatever the way, the window must see exactly one WM_CLOSE and be destroyed, and the last
// recorded command must be SC_CLOSE. The low four bits of a system command are masked off before
// comparing.
TEST_P(FrameClose, EndsTheWindowThroughWmClose) {
    Scenario s;
    GetParam().steps(s);
    HWND window = nullptr;
    RunWindow(s, &window);
    EXPECT_TRUE(Record().loopEnded);
    EXPECT_EQ(Record().count(WM_CLOSE), 1) << GetParam().name;
    EXPECT_FALSE(::IsWindow(window)) << GetParam().name;
    ASSERT_FALSE(Record().commands.empty());
    EXPECT_EQ(Record().commands.back() & 0xFFF0, static_cast<WPARAM>(SC_CLOSE));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, FrameClose,
    ::testing::Values(
        CloseCase{"close box", [](Scenario& s) { s.Click(kCloseBox.x, kCloseBox.y); }},
        CloseCase{"Alt+F4", [](Scenario& s) { s.Key(VK_F4, kAlt); }},
        CloseCase{"Alt+Space then C",
                  [](Scenario& s) {
                      s.Key(VK_SPACE, kAlt)
                          .Check([](Screen& screen) {
                              EXPECT_NE(screen.WindowAt(kMenuClose.x, kMenuClose.y),
                                        screen.WindowAt(kCaption.x, kCaption.y))
                                  << "the menu is open over the window";
                          })
                          .Key('C');
                  }},
        CloseCase{"icon click then the Close item",
                  [](Scenario& s) { s.Click(kIcon.x, kIcon.y).Click(kMenuClose.x, kMenuClose.y); }},
        CloseCase{"right-click on the caption then Enter on Close",
                  [](Scenario& s) {
                      // Only the keyboard chooses the item here: two Down presses and Enter in the
                      // menu that the right-click opened on the caption.
                      s.Click(kCaption.x, kCaption.y, MouseButton::Right)
                          .Key(VK_DOWN)
                          .Key(VK_DOWN)
                          .Key(VK_RETURN);
                  }}),
    [](const ::testing::TestParamInfo<CloseCase>& info) {
        // Test names may hold only letters, digits and underscores, so everything else is dropped:
        // "Alt+Space then C" becomes "AltSpacethenC". The names stay distinct because the case
        // names differ in their letters.
        std::string name;
        for (const char* c = info.param.name; *c; ++c) {
            if (std::isalnum(static_cast<unsigned char>(*c))) {
                name += *c;
            }
        }
        return name;
    });

// Pressing on the box captures the pointer to the window, and the box's top-left pixel tells its
// look: shadow colours while sunken, the light colour while raised. Releasing off the box ends the
// capture without WM_CLOSE. The single WM_CLOSE counted after the run therefore comes from the
// Alt+F4.
TEST(FrameCloseBox, PressedLookFollowsThePointerAndAReleaseOffTheBoxDoesNotClose) {
    const POINT bevel{484, 105};  // the box's top-left pixel
    const POINT away{300, 250};
    Scenario s;
    HWND window = nullptr;
    s.Press(kCloseBox.x, kCloseBox.y)
        .Check([&](Screen& screen) {
            EXPECT_EQ(screen.Pixel(bevel.x, bevel.y), ::GetSysColor(COLOR_BTNSHADOW))
                << "sunken while held";
            EXPECT_EQ(screen.Pixel(bevel.x + 1, bevel.y + 1), ::GetSysColor(COLOR_3DDKSHADOW));
            EXPECT_EQ(::GetCapture(), window);
        })
        .Move(away.x, away.y)
        .Check([&](Screen& screen) {
            EXPECT_EQ(screen.Pixel(bevel.x, bevel.y), ::GetSysColor(COLOR_3DLIGHT))
                << "raised with the pointer off the box";
        })
        .Move(kCloseBox.x, kCloseBox.y)
        .Check([&](Screen& screen) {
            EXPECT_EQ(screen.Pixel(bevel.x, bevel.y), ::GetSysColor(COLOR_BTNSHADOW));
        })
        .Release(away.x, away.y)
        .Check([&](Screen& screen) {
            EXPECT_TRUE(::IsWindow(window));
            EXPECT_EQ(Record().count(WM_CLOSE), 0);
            EXPECT_EQ(::GetCapture(), nullptr);
            EXPECT_EQ(screen.Pixel(bevel.x, bevel.y), ::GetSysColor(COLOR_3DLIGHT));
        })
        .Key(VK_F4, kAlt);
    RunWindow(s, &window);
    EXPECT_EQ(Record().count(WM_CLOSE), 1);
}

TEST(FrameCloseBox, AGreyedCloseBoxDoesNotClose) {
    Scenario s;
    HWND window = nullptr;
    // Greying SC_CLOSE in the system menu and redrawing the frame at once makes the box show the
    // disabled × before the next check reads a pixel.
    s.Check([&](Screen&) {
         ::EnableMenuItem(::GetSystemMenu(window, FALSE), SC_CLOSE, MF_GRAYED);
         ::RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
     })
        .Check([](Screen& screen) {
            // The ×'s first stroke pixel at (4, 3) in the box is embossed grey.
            EXPECT_EQ(screen.Pixel(484 + 4, 105 + 3), ::GetSysColor(COLOR_BTNSHADOW));
        })
        .Click(kCloseBox.x, kCloseBox.y)
        .Check([&](Screen&) {
            EXPECT_TRUE(::IsWindow(window));
            EXPECT_EQ(Record().count(WM_CLOSE), 0);
        })
        .Key(VK_F4, kAlt);
    RunWindow(s, &window);
}

TEST(FrameMove, DraggingTheCaptionMovesTheWindowByTheMouseDelta) {
    Scenario s;
    HWND window = nullptr;
    // From the press at (250, 110) the pointer ends 57 right and 41 down, so the window at (100,
    // 100) must end at (157, 141) with its width of 405 unchanged. The two moves give at least two
    // WM_MOVING inside one enter/exit pair.
    s.Press(kCaption.x, kCaption.y)
        .Move(kCaption.x + 30, kCaption.y + 20)
        .Move(kCaption.x + 57, kCaption.y + 41)
        .Check([&](Screen&) { EXPECT_EQ(::GetCapture(), window) << "held during the drag"; })
        .Release(kCaption.x + 57, kCaption.y + 41)
        .Check([&](Screen& screen) {
            RECT rect;
            ::GetWindowRect(window, &rect);
            EXPECT_EQ(rect.left, 157);
            EXPECT_EQ(rect.top, 141);
            EXPECT_EQ(rect.right - rect.left, 405);
            EXPECT_EQ(::GetCapture(), nullptr);
            EXPECT_EQ(screen.WindowAt(157 + 10, 141 + 10), window);
            EXPECT_EQ(screen.Pixel(157 + 3, 141 + 3), ::GetSysColor(COLOR_ACTIVECAPTION))
                << "the caption's first gradient pixel moved along";
            EXPECT_NE(screen.WindowAt(100 + 10, 100 + 10), window) << "the old place is uncovered";
            EXPECT_EQ(Record().count(WM_ENTERSIZEMOVE), 1);
            EXPECT_EQ(Record().count(WM_EXITSIZEMOVE), 1);
            EXPECT_GE(Record().count(WM_MOVING), 2);
        })
        .Key(VK_F4, kAlt);
    RunWindow(s, &window);
}

TEST(FrameMove, KeyboardMoveStepsEightPixelsEnterKeepsAndEscGoesBack) {
    Scenario s;
    HWND window = nullptr;
    // Returns a check. window is captured by reference because it is set only once RunWindow has
    // created the window, while the expected corner is copied.
    auto expectAt = [&](LONG left, LONG top) {
        return [&window, left, top](Screen& screen) {
            RECT rect;
            ::GetWindowRect(window, &rect);
            EXPECT_EQ(rect.left, left);
            EXPECT_EQ(rect.top, top);
            EXPECT_EQ(screen.WindowAt(left + 10, top + 10), window);
        };
    };
    // Alt+Space then M starts the keyboard move, and each arrow moves 8 pixels: two Right and one
    // Down take (100, 100) to (116, 108), which Enter keeps. The second move, opened from the
    // shifted icon, goes Left once and Up twice to (108, 92). Esc returns it to (116, 108), where
    // that move began.
    s.Key(VK_SPACE, kAlt)
        .Key('M')
        .Key(VK_RIGHT)
        .Key(VK_RIGHT)
        .Key(VK_DOWN)
        .Check(expectAt(116, 108))
        .Key(VK_RETURN)
        .Check(expectAt(116, 108))
        .Click(kIcon.x + 16, kIcon.y + 8)  // the icon, now 16 right and 8 down
        .Click(kMenuMove.x + 16, kMenuMove.y + 8)
        .Key(VK_LEFT)
        .Key(VK_UP)
        .Key(VK_UP)
        .Check(expectAt(108, 92))
        .Key(VK_ESCAPE)
        .Check(expectAt(116, 108))
        .Check([&](Screen&) {
            EXPECT_EQ(Record().count(WM_ENTERSIZEMOVE), 2);
            EXPECT_EQ(Record().count(WM_EXITSIZEMOVE), 2);
            EXPECT_EQ(::GetCapture(), nullptr);
        })
        .Key(VK_F4, kAlt);
    RunWindow(s, &window);
}

// Where a window manager runs, a caption drag and the system menu's Move are its own: the layer
// hands them over and moves nothing itself. The letter that chose Move goes with the menu.
TEST(FrameMove, AWindowManagerTakesTheCaptionDragAndTheKeyboardMove) {
    Scenario s;
    HWND window = nullptr;
    // With desktop moves on, a press and a move on the caption hand the host one drag that is not
    // by keyboard. The window stays at left 100, no capture is taken, the left button reads as up,
    // and no WM_ENTERSIZEMOVE comes. Choosing Move with a typed M hands over a second move, by
    // keyboard. That M gives no WM_CHAR, while the later A gives one.
    s.Check([](Screen& screen) { screen.Host().SetDesktopMoves(true); })
        .Press(kCaption.x, kCaption.y)
        .Move(kCaption.x + 30, kCaption.y + 20)
        .Check([&](Screen& screen) {
            const auto& moves = screen.Host().DesktopMovesTaken();
            ASSERT_EQ(moves.size(), 1u);
            EXPECT_EQ(moves[0].window, window);
            EXPECT_FALSE(moves[0].byKeyboard);
            RECT rect;
            ::GetWindowRect(window, &rect);
            EXPECT_EQ(rect.left, 100) << "the layer moved nothing itself";
            EXPECT_EQ(::GetCapture(), nullptr);
            EXPECT_EQ(::GetKeyState(VK_LBUTTON) & 0x8000, 0)
                << "the window manager keeps the release";
            EXPECT_EQ(Record().count(WM_ENTERSIZEMOVE), 0);
        })
        .Release(kCaption.x + 30, kCaption.y + 20)
        .Key(VK_SPACE, kAlt)
        .KeyTyping('M', "m")
        .Check([&](Screen& screen) {
            const auto& moves = screen.Host().DesktopMovesTaken();
            ASSERT_EQ(moves.size(), 2u);
            EXPECT_TRUE(moves[1].byKeyboard);
            EXPECT_EQ(Record().count(WM_CHAR), 0) << "the letter that chose Move typed nothing";
        })
        .KeyTyping('A', "a")
        .Check([&](Screen&) { EXPECT_EQ(Record().count(WM_CHAR), 1) << "later letters type"; })
        .Key(VK_F4, kAlt);
    RunWindow(s, &window);
}

}  // namespace
}  // namespace layer::testing
