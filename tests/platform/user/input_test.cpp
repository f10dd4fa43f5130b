// Input from the host: hit-testing (with the host's word on the window under the pointer),
// activation on click, capture, mouse-leave tracking (also when windows change under a still
// pointer), double-clicks, disabled windows, keys with their lParam fields, typed text, cursors,
// focus changes of the desktop, close requests and the end of the session.
#include <gtest/gtest.h>

#include <functional>

#include "platform/user/diagnostics.h"
#include "platform/user/input_router.h"
#include "tests/platform/user/window_test_support.h"

namespace layer::user::testing {
namespace {

using Kind = host::InputEvent::Kind;

class InputTest : public WindowTest {
  protected:
    // A frameless top-level window at (100, 100) with a child at (10, 10)-(60, 60) of it.
    void SetUp() override {
        // Base setup runs first, so the windows below are created in the environment that
        // WindowTest prepares.
        WindowTest::SetUp();
        top_ = Create("top", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200);
        child_ = Create("child", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, top_);
        // Pumping here handles the windows' own creation and show messages, so TakeInput later
        // sees only the input that a test sends.
        Pump();
    }

    // Queues a pointer event in screen coordinates, naming top_ as the host's window under the
    // pointer; button 1 is the one that the tests read back as the left button (WM_LBUTTON*).
    void Send(Kind kind, POINT point = {0, 0}, int button = 0) {
        host::InputEvent event;
        event.kind = kind;
        event.point = point;
        event.button = button;
        event.window = top_;
        host_->QueueInput(event);
    }
    // Key events name no window, so focus decides where they go; the default scan code 0x1E is the
    // one that the lParam checks below expect.
    void SendKey(UINT key, bool down, UINT scanCode = 0x1E) {
        host::InputEvent event;
        event.kind = down ? Kind::KeyDown : Kind::KeyUp;
        event.virtualKey = key;
        event.scanCode = scanCode;
        host_->QueueInput(event);
    }
    // The input messages waiting now (paint aside), taken from the queue without dispatching.
    std::vector<MSG> TakeInput() {
        std::vector<MSG> taken;
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            // Paint is dispatched rather than collected, so the messages returned, and the counts
            // taken from them, hold only input.
            if (message.message == WM_PAINT) {
                DispatchMessageA(&message);
                continue;
            }
            taken.push_back(message);
        }
        return taken;
    }

    HWND top_ = nullptr;
    HWND child_ = nullptr;
};

TEST_F(InputTest, AClickActivatesTheWindowAndReachesTheDeepestChildInClientCoordinates) {
    // Clearing the active window first makes the activation caused by the click observable.
    SetActiveWindow(nullptr);
    ASSERT_EQ(GetActiveWindow(), nullptr);
    // child_ covers screen (110,110)-(160,160), so the click at (115,117) lands in it at client
    // (115-110, 117-110) = (5,7), the lParam checked below.
    Send(Kind::ButtonDown, {100 + 15, 100 + 17}, 1);
    Send(Kind::ButtonUp, {100 + 15, 100 + 17}, 1);
    std::vector<MSG> input = TakeInput();
    ASSERT_EQ(input.size(), 2u);
    EXPECT_EQ(GetActiveWindow(), top_) << "a click activates the window";
    EXPECT_EQ(input[0].hwnd, child_);
    EXPECT_EQ(input[0].message, static_cast<UINT>(WM_LBUTTONDOWN));
    EXPECT_EQ(input[0].lParam, MAKELPARAM(5, 7));
    EXPECT_EQ(input[0].wParam, static_cast<WPARAM>(MK_LBUTTON));
    EXPECT_EQ(input[1].message, static_cast<UINT>(WM_LBUTTONUP));
    // By the time of the release no button is down any more, so its wParam is 0.
    EXPECT_EQ(input[1].wParam, 0u);
}

TEST_F(InputTest, AClickOnAnInactiveWindowNotifiesActivatesThenDelivers) {
    // The window created last is the active one, so top_ is inactive when the click comes.
    HWND other = Create("other", WS_POPUP | WS_VISIBLE, 500, 100, 100, 100);
    ASSERT_EQ(GetActiveWindow(), other);
    // The move is taken before logging starts, so the messages from the pointer entering stay out
    // of the log.
    Send(Kind::MouseMove, {150, 150});
    TakeInput();
    StartLog();
    Send(Kind::ButtonDown, {150, 150}, 1);
    Pump();
    // The order Wine shows for the same click.
    EXPECT_EQ(TakeLog(),
              (std::vector<std::string>{
                  "top WM_PARENTNOTIFY", "child WM_MOUSEACTIVATE", "top WM_MOUSEACTIVATE",
                  "CBT HCBT_ACTIVATE top", "other WM_NCACTIVATE", "other WM_ACTIVATE",
                  "top WM_NCACTIVATE", "top WM_ACTIVATE", "CBT HCBT_SETFOCUS top",
                  "other WM_KILLFOCUS", "top WM_SETFOCUS", "child WM_LBUTTONDOWN"}));
    // The release is sent so that no button stays held after the test.
    Send(Kind::ButtonUp, {150, 150}, 1);
    Pump();
}

TEST_F(InputTest, DisabledWindowsGetNoMouseInput) {
    EnableWindow(child_, FALSE);
    // The point still lies in top_, which is enabled, so the down goes there at its client point
    // (15,17).
    Send(Kind::ButtonDown, {100 + 15, 100 + 17}, 1);
    std::vector<MSG> input = TakeInput();
    ASSERT_EQ(input.size(), 1u);
    EXPECT_EQ(input[0].hwnd, top_) << "the click goes to the enabled window below";
    EnableWindow(top_, FALSE);
    // Both this release and a fresh click at client (150,17) of the now disabled top_ are dropped.
    Send(Kind::ButtonUp, {100 + 15, 100 + 17}, 1);
    Send(Kind::ButtonDown, {100 + 150, 100 + 17}, 1);
    EXPECT_TRUE(TakeInput().empty()) << "a disabled top-level window gets nothing";
}

TEST_F(InputTest, WhereTheLayersRectanglesOverlapTheHostsWindowIsTheOneUnderThePointer) {
    // On Wayland the compositor places the windows: "over" lies on top of top_ in the layer's
    // rectangles, but the pointer is over top_ on the screen, and the host says so.
    HWND over = Create("over", WS_POPUP | WS_VISIBLE, 150, 150, 100, 100);
    Pump();
    const POINT point{100 + 80, 100 + 80};
    ASSERT_EQ(WindowFromPoint(point), over);
    // Send names top_ as the host's window, so the move goes to top_ even though "over" is on top
    // in the layer; afterwards WindowFromPoint answers top_ at that point.
    Send(Kind::MouseMove, point);
    std::vector<MSG> input = TakeInput();
    ASSERT_EQ(input.size(), 1u);
    EXPECT_EQ(input[0].hwnd, top_);
    EXPECT_EQ(WindowFromPoint(point), top_) << "the window under the pointer";
    // Elsewhere, and where the host names no window, the layer's own order decides.
    EXPECT_EQ(WindowFromPoint(POINT{point.x + 1, point.y}), over);
    // This move names no host window, so the layer's own stacking places it in "over".
    host::InputEvent move;
    move.kind = Kind::MouseMove;
    move.point = point;
    host_->QueueInput(move);
    input = TakeInput();
    ASSERT_EQ(input.size(), 1u);
    EXPECT_EQ(input[0].hwnd, over);
    // A click follows the host too.
    Send(Kind::ButtonDown, point, 1);
    Send(Kind::ButtonUp, point, 1);
    input = TakeInput();
    ASSERT_FALSE(input.empty());
    EXPECT_EQ(input.back().hwnd, top_);
    EXPECT_EQ(input.back().message, static_cast<UINT>(WM_LBUTTONUP));
}

// A window procedure that makes its window invisible to hit-testing; the next test installs it on
// child_.
LRESULT CALLBACK TransparentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCHITTEST) {
        return HTTRANSPARENT;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

TEST_F(InputTest, AWindowAnsweringHttransparentPassesThePointOn) {
    // Only child_'s procedure changes, so the point (115,117) falls through to top_ at client
    // (15,17).
    SetWindowLongPtrA(child_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(TransparentProc));
    Send(Kind::MouseMove, {100 + 15, 100 + 17});
    std::vector<MSG> input = TakeInput();
    ASSERT_EQ(input.size(), 1u);
    EXPECT_EQ(input[0].hwnd, top_);
    EXPECT_EQ(input[0].lParam, MAKELPARAM(15, 17));
    EXPECT_EQ(WindowFromPoint(POINT{100 + 15, 100 + 17}), top_);
}

TEST_F(InputTest, CaptureTakesTheMouseEverywhereUntilReleased) {
    SetCapture(child_);
    EXPECT_EQ(GetCapture(), child_);
    // While captured, the move to (300,250) goes to child_, whose client origin is at (110,110):
    // 300-110 = 190 and 250-110 = 140.
    Send(Kind::MouseMove, {100 + 200, 100 + 150});
    std::vector<MSG> input = TakeInput();
    ASSERT_EQ(input.size(), 1u);
    EXPECT_EQ(input[0].hwnd, child_);
    EXPECT_EQ(input[0].lParam, MAKELPARAM(190, 140));
    StartLog();
    // Releasing notifies the window that loses capture; the same move then reaches top_, which
    // lies under the point.
    EXPECT_TRUE(ReleaseCapture());
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"child WM_CAPTURECHANGED"}));
    EXPECT_EQ(GetCapture(), nullptr);
    Send(Kind::MouseMove, {100 + 200, 100 + 150});
    input = TakeInput();
    ASSERT_EQ(input.size(), 1u);
    EXPECT_EQ(input[0].hwnd, top_);
}

TEST_F(InputTest, TrackLeaveReportsOneMouseLeaveWhenThePointerLeaves) {
    // Tracking needs the pointer over child_ first; (115,115) lies inside its (110..160) span.
    Send(Kind::MouseMove, {100 + 15, 100 + 15});
    TakeInput();
    TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, child_, 0};
    ASSERT_TRUE(_TrackMouseEvent(&track));
    TRACKMOUSEEVENT query{sizeof(query), TME_QUERY, nullptr, 0};
    ASSERT_TRUE(TrackMouseEvent(&query));
    EXPECT_EQ(query.hwndTrack, child_);
    // (120,120) is still inside the child.
    Send(Kind::MouseMove, {100 + 20, 100 + 20});
    EXPECT_EQ(TakeInput().size(), 1u) << "moving inside the window does not end tracking";
    // (250,250) is off the child but inside top_; the first move yields the leave ahead of its own
    // move, and the second move yields none.
    Send(Kind::MouseMove, {100 + 150, 100 + 150});
    Send(Kind::MouseMove, {100 + 160, 100 + 150});
    std::vector<MSG> input = TakeInput();
    ASSERT_EQ(input.size(), 3u);
    EXPECT_EQ(input[0].hwnd, child_);
    EXPECT_EQ(input[0].message, static_cast<UINT>(WM_MOUSELEAVE));
    EXPECT_EQ(input[1].message, static_cast<UINT>(WM_MOUSEMOVE));
    EXPECT_EQ(input[2].message, static_cast<UINT>(WM_MOUSEMOVE)) << "only one leave";

    // child_ is no longer under the pointer, so the leave is posted as soon as tracking starts.
    ASSERT_TRUE(_TrackMouseEvent(&track)) << "tracking a window the pointer is not over";
    input = TakeInput();
    ASSERT_EQ(input.size(), 1u);
    EXPECT_EQ(input[0].message, static_cast<UINT>(WM_MOUSELEAVE)) << "reports the leave at once";
    TRACKMOUSEEVENT hover{sizeof(hover), TME_HOVER, child_, HOVER_DEFAULT};
    // A hover request for child_ is refused.
    EXPECT_FALSE(TrackMouseEvent(&hover));
}

// The tracked child stops being the window under a still pointer for some reason. Disabled or
// hidden, or covered by another window, it hears of it at once; inside a disabled top-level
// window it is still the window under the pointer, so the leave comes when the pointer moves
// off it, as it does when another window took the capture; destroyed, it hears nothing.
TEST_F(InputTest, TheTrackedWindowGetsItsLeaveWhenItIsNoLongerUnderThePointer) {
    // Each case changes one thing while the pointer rests over the child, then counts the child's
    // leaves before and after the pointer moves off.
    struct Case {
        const char* what;
        std::function<void(HWND top, HWND child, HWND cover)> change;
        int leavesAtOnce;
        int leavesAfterMovingOff;
    };
    const Case cases[] = {
        {"child disabled", [](HWND, HWND child, HWND) { EnableWindow(child, FALSE); }, 1, 0},
        {"child hidden", [](HWND, HWND child, HWND) { ShowWindow(child, SW_HIDE); }, 1, 0},
        {"covered by a popup shown without activation",
         [](HWND, HWND, HWND cover) { ShowWindow(cover, SW_SHOWNA); }, 1, 0},
        {"covered by a popup shown and activated",
         [](HWND, HWND, HWND cover) { ShowWindow(cover, SW_SHOW); }, 1, 0},
        {"top-level window disabled, as for a modal box",
         [](HWND top, HWND, HWND) { EnableWindow(top, FALSE); }, 0, 1},
        {"capture taken by another window", [](HWND, HWND, HWND cover) { SetCapture(cover); }, 0,
         1},
        {"child destroyed", [](HWND, HWND child, HWND) { DestroyWindow(child); }, 0, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Fresh windows for each case sit at x 400 and beyond, clear of top_ (100..400); the
        // hidden cover spans (405,105)-(445,145) and so lies over the pointer at (420,120) once a
        // case shows it.
        HWND top = Create("top2", WS_POPUP | WS_VISIBLE, 400, 100, 300, 200);
        HWND child = Create("child2", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, top);
        HWND cover = Create("cover", WS_POPUP, 405, 105, 40, 40);
        Pump();
        Send(Kind::MouseMove, {400 + 20, 100 + 20});
        TakeInput();
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, child, 0};
        ASSERT_TRUE(TrackMouseEvent(&track));

        // Counts only the leaves addressed to this case's child; other input taken here is
        // dropped.
        auto leaves = [&] {
            int count = 0;
            for (const MSG& message : TakeInput()) {
                count += message.message == WM_MOUSELEAVE && message.hwnd == child ? 1 : 0;
            }
            return count;
        };
        test.change(top, child, cover);
        EXPECT_EQ(leaves(), test.leavesAtOnce) << "with the pointer still";
        // (600,250) is inside top2 but off the child.
        Send(Kind::MouseMove, {400 + 200, 100 + 150});
        EXPECT_EQ(leaves(), test.leavesAfterMovingOff) << "after the pointer moved off";
        // Whatever the case, no window is tracked any more at this point.
        TRACKMOUSEEVENT query{sizeof(query), TME_QUERY, nullptr, 0};
        ASSERT_TRUE(TrackMouseEvent(&query));
        EXPECT_EQ(query.hwndTrack, nullptr) << "tracking ended";
        // The windows are destroyed and the queue pumped, so the next case starts clean.
        DestroyWindow(cover);
        DestroyWindow(top);
        Pump();
    }
}

TEST_F(InputTest, DoubleClicksNeedTheClassStyleTheTimeAndThePlace) {
    // Clicks twice with a tick gap between the pairs and returns the first message of the second
    // pair, or 0 if there is none.
    auto clickTwice = [&](POINT first, POINT second, DWORD gap) {
        Send(Kind::ButtonDown, first, 1);
        Send(Kind::ButtonUp, first, 1);
        TakeInput();
        host_->AdvanceTickCount(gap);
        Send(Kind::ButtonDown, second, 1);
        Send(Kind::ButtonUp, second, 1);
        std::vector<MSG> input = TakeInput();
        return input.empty() ? 0u : input[0].message;
    };
    POINT point{100 + 20, 100 + 20};
    EXPECT_EQ(clickTwice(point, point, 100), static_cast<UINT>(WM_LBUTTONDBLCLK));
    // Advancing 1000 ticks between cases keeps the last click of one case from pairing with the
    // first click of the next.
    host_->AdvanceTickCount(1000);
    // With 501 ticks between the clicks, the second down stays a plain WM_LBUTTONDOWN.
    EXPECT_EQ(clickTwice(point, point, 501), static_cast<UINT>(WM_LBUTTONDOWN)) << "too slow";
    host_->AdvanceTickCount(1000);
    // Three pixels apart in x is enough to break the pair, even with a 10-tick gap.
    EXPECT_EQ(clickTwice(point, POINT{point.x + 3, point.y}, 10), static_cast<UINT>(WM_LBUTTONDOWN))
        << "too far apart";

    // A class registered with no style; its child at (200,100) inside top_ covers screen
    // (300,200)-(350,250), so (310,210) lands in it.
    WNDCLASSA plain{};
    plain.lpfnWndProc = DefWindowProcA;
    plain.lpszClassName = "NoDoubleClicks";
    RegisterClassA(&plain);
    CreateWindowExA(0, "NoDoubleClicks", "", WS_CHILD | WS_VISIBLE, 200, 100, 50, 50, top_, nullptr,
                    nullptr, nullptr);
    host_->AdvanceTickCount(1000);
    EXPECT_EQ(clickTwice(POINT{100 + 210, 100 + 110}, POINT{100 + 210, 100 + 110}, 10),
              static_cast<UINT>(WM_LBUTTONDOWN));
}

TEST_F(InputTest, KeysCarryTheirLparamFieldsAndKeyState) {
    SetFocus(child_);
    // Shift uses scan code 0x2A, while the 'A' events use the default 0x1E.
    SendKey(VK_SHIFT, true, 0x2A);
    SendKey('A', true);
    SendKey('A', true);
    SendKey('A', false);
    std::vector<MSG> input = TakeInput();
    ASSERT_EQ(input.size(), 4u);
    EXPECT_EQ(input[1].hwnd, child_);
    EXPECT_EQ(input[1].message, static_cast<UINT>(WM_KEYDOWN));
    EXPECT_EQ(input[1].wParam, static_cast<WPARAM>('A'));
    // The standard key lParam layout: bits 0-15 hold the repeat count 1 and bits 16-23 the scan
    // code 0x1E; the auto-repeat adds bit 30 (0x40000000) and the release adds bits 30 and 31
    // (0xC0000000).
    EXPECT_EQ(static_cast<DWORD>(input[1].lParam), 0x001E0001u);
    EXPECT_EQ(static_cast<DWORD>(input[2].lParam), 0x401E0001u) << "auto-repeat: was down";
    EXPECT_EQ(static_cast<DWORD>(input[3].lParam), 0xC01E0001u) << "release";
    // Shift still reads as held because its down was taken by TakeInput and no release has come
    // yet.
    EXPECT_LT(GetKeyState(VK_SHIFT), 0) << "Shift is held";
    EXPECT_NE(GetAsyncKeyState(VK_SHIFT) & 0x8000, 0);
    SendKey(VK_SHIFT, false, 0x2A);
    TakeInput();
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
}

TEST_F(InputTest, KeyStateFollowsTheMessagesTakenNotTheInputThatArrived) {
    // Shift+Esc arrives whole before the program takes the Esc, as a desktop host delivers a
    // burst of input in one go: while the program handles the Esc, Shift must still read as
    // held, although its release has already arrived.
    SetFocus(child_);
    // Calling the router directly puts all four events in before the loop below takes any message.
    auto arrive = [](UINT key, bool down, UINT scanCode) {
        host::InputEvent event;
        event.kind = down ? Kind::KeyDown : Kind::KeyUp;
        event.virtualKey = key;
        event.scanCode = scanCode;
        InputRouter::Instance().OnInput(event);
    };
    arrive(VK_SHIFT, true, 0x2A);
    arrive(VK_ESCAPE, true, 0x01);
    arrive(VK_ESCAPE, false, 0x01);
    arrive(VK_SHIFT, false, 0x2A);
    struct Seen {
        UINT message;
        WPARAM key;
        bool shiftHeld;
    };
    std::vector<Seen> seen;
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message != WM_PAINT) {
            // GetKeyState is read right after each message is taken, so it shows the state as of
            // that message.
            seen.push_back({message.message, message.wParam, GetKeyState(VK_SHIFT) < 0});
        }
    }
    // In order, seen holds the Shift down, Esc down, Esc up and Shift up.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[1].key, static_cast<WPARAM>(VK_ESCAPE));
    EXPECT_TRUE(seen[1].shiftHeld) << "Shift as it was when Esc went down";
    EXPECT_TRUE(seen[2].shiftHeld);
    EXPECT_FALSE(seen[3].shiftHeld) << "after the Shift release is taken";
    EXPECT_EQ(GetAsyncKeyState(VK_SHIFT) & 0x8000, 0) << "the physical key is up already";
}

TEST_F(InputTest, AltF4IsASystemKeyThatClosesTheWindow) {
    SetFocus(child_);
    // Alt and F4 use scan codes 0x38 and 0x3E.
    SendKey(VK_MENU, true, 0x38);
    SendKey(VK_F4, true, 0x3E);
    std::vector<MSG> input = TakeInput();
    ASSERT_EQ(input.size(), 2u);
    EXPECT_EQ(input[1].message, static_cast<UINT>(WM_SYSKEYDOWN));
    EXPECT_NE(input[1].lParam & (1L << 29), 0) << "the context bit says Alt is held";
    // Dispatching the F4 system key-down lets default handling close the window; Pump runs the
    // messages that follow from it.
    DispatchMessageA(&input[1]);
    Pump();
    EXPECT_FALSE(IsWindow(top_));
    // The key releases are sent so that Alt and F4 do not stay down after the test.
    SendKey(VK_F4, false, 0x3E);
    SendKey(VK_MENU, false, 0x38);
    Pump();
}

TEST_F(InputTest, TextBecomesCodePageBytesAndTranslateMakesOnlyControlCharacters) {
    SetFocus(child_);
    host::InputEvent text;
    text.kind = Kind::Text;
    text.text = "a\xE6\x8A\xBD";  // "a" and U+62BD, which is B3 E9 in code page 936
    host_->QueueInput(text);
    std::vector<MSG> input = TakeInput();
    // Each code-page byte becomes a message of its own: 'a', then the two bytes of the second
    // character.
    ASSERT_EQ(input.size(), 3u);
    EXPECT_EQ(input[0].wParam, static_cast<WPARAM>('a'));
    EXPECT_EQ(input[1].wParam, 0xB3u) << "lead byte first";
    EXPECT_EQ(input[2].wParam, 0xE9u);
    EXPECT_EQ(input[2].hwnd, child_);

    struct Case {
        UINT key;
        WPARAM character;
    };
    for (Case c : {Case{VK_RETURN, 0x0D}, Case{VK_BACK, 0x08}, Case{VK_ESCAPE, 0x1B},
                   Case{VK_TAB, 0x09}, Case{'A', 0}}) {
        // A hand-made key-down for child_ with lParam 1, which is a repeat count of 1 and no other
        // bits.
        MSG key{child_, WM_KEYDOWN, c.key, 1, 0, {0, 0}};
        // TranslateMessage returns TRUE for every one of these keys, 'A' included; any character
        // it makes is read back by TakeInput.
        EXPECT_TRUE(TranslateMessage(&key));
        std::vector<MSG> made = TakeInput();
        if (c.character == 0) {
            EXPECT_TRUE(made.empty()) << "printable keys make no character: " << c.key;
        } else {
            ASSERT_EQ(made.size(), 1u) << "key " << c.key;
            EXPECT_EQ(made[0].message, static_cast<UINT>(WM_CHAR));
            EXPECT_EQ(made[0].wParam, c.character);
        }
    }
}

TEST_F(InputTest, TheClassCursorIsSetOverTheClientArea) {
    WNDCLASSA beam{};
    beam.lpfnWndProc = DefWindowProcA;
    beam.lpszClassName = "Beam";
    beam.hCursor = LoadCursorA(nullptr, IDC_IBEAM);
    RegisterClassA(&beam);
    CreateWindowExA(0, "Beam", "", WS_CHILD | WS_VISIBLE, 100, 100, 50, 50, top_, nullptr, nullptr,
                    nullptr);
    // The Beam child at (100,100) inside top_ covers screen (200,200)-(250,250), so (210,210) is
    // over it.
    Send(Kind::MouseMove, {100 + 110, 100 + 110});
    TakeInput();
    EXPECT_EQ(host_->CurrentCursor(), host::Cursor::IBeam);
    // (120,120) is over child_, where the cursor reads Arrow.
    Send(Kind::MouseMove, {100 + 20, 100 + 20});
    TakeInput();
    EXPECT_EQ(host_->CurrentCursor(), host::Cursor::Arrow);
}

TEST_F(InputTest, DesktopFocusActivatesAndCloseRequestsCloseTheWindow) {
    // Desktop focus naming top_ makes it both active and focused.
    Send(Kind::FocusGained);
    Pump();
    EXPECT_EQ(GetActiveWindow(), top_);
    EXPECT_EQ(GetFocus(), top_);
    Send(Kind::FocusLost);
    Pump();
    EXPECT_EQ(GetActiveWindow(), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
    StartLog();
    // The close request goes through WM_SYSCOMMAND, which the CBT hook sees as 0xF060, before
    // WM_CLOSE destroys the window; more messages may follow, hence the lower bound on the log
    // size.
    Send(Kind::CloseRequest);
    Pump();
    std::vector<std::string> log = TakeLog();
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[0], "top WM_SYSCOMMAND");
    EXPECT_EQ(log[1], "CBT HCBT_SYSCOMMAND 0xF060") << "the hook hears of the command first";
    EXPECT_EQ(log[2], "top WM_CLOSE");
    EXPECT_FALSE(IsWindow(top_));
}

TEST_F(InputTest, SessionEndAsksEveryWindowAndEndsTheProcess) {
    // EXPECT_EXIT runs the block in a child process, so ending the process does not end the test
    // run; it expects exit code 0, and the empty pattern accepts any output.
    EXPECT_EXIT(
        {
            Send(Kind::SessionEnd);
            Pump();
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace layer::user::testing
