// The desktop's keyboard focus follows the layer's activation: every way a top-level window
// becomes active reaches the host, windows shown without activation never take it, and the
// keyboard the desktop gives a window under a modal box leaves the box active.
#include <gtest/gtest.h>

#include <functional>

#include "tests/platform/user/window_test_support.h"

namespace layer::user::testing {
namespace {

using Kind = host::InputEvent::Kind;

class DesktopFocusTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        first_ = Create("first", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 0, 0, 300, 200);
        second_ = Create("second", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 400, 0, 300, 200);
        Pump();
    }

    HWND first_ = nullptr;
    HWND second_ = nullptr;
};

TEST_F(DesktopFocusTest, EveryActivationReachesTheDesktop) {
    EXPECT_EQ(host_->KeyboardFocus(), second_) << "the window shown last is active";
    struct Case {
        const char* what;
        std::function<void()> activate;
        HWND expected;
    };
    host::InputEvent click;
    click.kind = Kind::ButtonDown;
    click.point = POINT{100, 100};
    click.button = 1;
    host::InputEvent release = click;
    release.kind = Kind::ButtonUp;
    const Case cases[] = {
        {"SetActiveWindow", [&] { SetActiveWindow(first_); }, first_},
        {"SetForegroundWindow", [&] { SetForegroundWindow(second_); }, second_},
        {"a click on the inactive window",
         [&] {
             host_->QueueInput(click);
             host_->QueueInput(release);
             Pump();
         },
         first_},
        {"SetFocus into the inactive window", [&] { SetFocus(second_); }, second_},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        test.activate();
        EXPECT_EQ(GetActiveWindow(), test.expected);
        EXPECT_EQ(host_->KeyboardFocus(), test.expected);
    }
}

// A modal box: the owner is disabled while the box is up; when the box goes away the owner is
// active again and has the desktop's keyboard again.
TEST_F(DesktopFocusTest, TheWindowActiveAgainAfterABoxHasTheKeyboardAgain) {
    HWND box = Create("box", WS_POPUP | WS_CAPTION, 100, 50, 120, 80, nullptr, 0);
    EnableWindow(second_, FALSE);
    ShowWindow(box, SW_SHOW);
    Pump();
    EXPECT_EQ(host_->KeyboardFocus(), box);
    EnableWindow(second_, TRUE);
    DestroyWindow(box);
    Pump();
    EXPECT_EQ(GetActiveWindow(), second_);
    EXPECT_EQ(host_->KeyboardFocus(), second_);
}

TEST_F(DesktopFocusTest, WindowsShownWithoutActivationLeaveTheKeyboardWhereItIs) {
    for (int command : {SW_SHOWNOACTIVATE, SW_SHOWNA}) {
        SCOPED_TRACE(command);
        HWND popup = Create("popup", WS_POPUP, 50, 50, 100, 40, second_, WS_EX_TOOLWINDOW);
        ShowWindow(popup, command);
        Pump();
        EXPECT_EQ(GetActiveWindow(), second_);
        EXPECT_EQ(host_->KeyboardFocus(), second_);
        const host::HeadlessHost::TopLevel* shown = host_->FindTopLevel(popup);
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->info.visible);
        EXPECT_FALSE(shown->info.activating) << "the host may not let the show take the keyboard";
        EXPECT_TRUE(shown->info.popupMenu) << "a captionless tool popup is a menu to the desktop";
        DestroyWindow(popup);
        EXPECT_EQ(host_->KeyboardFocus(), second_);
    }
    HWND shownActive = Create("active", WS_POPUP | WS_CAPTION, 50, 50, 100, 40);
    ShowWindow(shownActive, SW_SHOW);
    EXPECT_TRUE(host_->FindTopLevel(shownActive)->info.activating);
    EXPECT_FALSE(host_->FindTopLevel(shownActive)->info.popupMenu);
}

// Activation that came from the desktop is the desktop's already; the layer follows it.
TEST_F(DesktopFocusTest, TheDesktopsOwnFocusChangeActivatesTheWindow) {
    host::InputEvent gained;
    gained.kind = Kind::FocusGained;
    gained.window = first_;
    host_->QueueInput(gained);
    Pump();
    EXPECT_EQ(GetActiveWindow(), first_);
    EXPECT_EQ(host_->KeyboardFocus(), first_);
}

// A Wayland compositor gives the keyboard to the window the user clicked, even one a modal box
// has disabled: the box stays the active window there, as Windows activates the box when the
// window under it is clicked, and typing still reaches the box.
TEST_F(DesktopFocusTest, TheKeyboardGivenToAWindowUnderAModalBoxKeepsTheBoxActive) {
    HWND box = Create("box", WS_POPUP | WS_CAPTION, 100, 50, 120, 80, nullptr, 0);
    EnableWindow(second_, FALSE);
    ShowWindow(box, SW_SHOW);
    Pump();
    ASSERT_EQ(GetActiveWindow(), box);
    host::InputEvent lost;
    lost.kind = Kind::FocusLost;
    lost.window = box;
    host::InputEvent gained;
    gained.kind = Kind::FocusGained;
    gained.window = second_;
    host_->QueueInput(lost);
    Pump();
    host_->QueueInput(gained);
    Pump();
    EXPECT_EQ(GetActiveWindow(), box);
    EnableWindow(second_, TRUE);
    DestroyWindow(box);
}

}  // namespace
}  // namespace layer::user::testing
