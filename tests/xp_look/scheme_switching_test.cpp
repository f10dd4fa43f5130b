// Switching the XP look's scheme and switching it off: the windows repaint at once, switching off
// restores everything, and a button subclassed after the look keeps working through both.
#include "tests/xp_look/look_on_screen.h"

namespace quorvane::testing {
namespace {

TEST_F(XpLookScenario, SwitchingSchemesRepaintsAtOnceAndSwitchingOffRestoresEverything) {
    Scenario scenario;
    // The unit label's rectangle, 16 by 32 pixels at client offset (368, 40). Its pixels and the
    // result area are captured while the look is still off, then compared after scheme 3 has been
    // switched on and off again.
    const RECT unitLabel{kClientOrigin.x + 368, kClientOrigin.y + 40, kClientOrigin.x + 384,
                         kClientOrigin.y + 72};
    std::vector<COLORREF> labelsBefore;
    // Appends the result-area pixels to the unit-label pixels, so one vector equality covers both
    // regions.
    auto labels = [unitLabel](Screen& screen) {
        std::vector<COLORREF> pixels = Area(screen, unitLabel);
        const std::vector<COLORREF> result = Area(screen, kResultArea);
        pixels.insert(pixels.end(), result.begin(), result.end());
        return pixels;
    };
    scenario.Check([&](Screen& screen) {
        labelsBefore = labels(screen);
        // The test expects 1 from a call that changes the scheme; a repeated switch-off further
        // down is expected to give 0.
        EXPECT_EQ(SetXpLook(3), 1);
    });
    // Pixels are read only after Settle, so the checks below see the repaint made under scheme 3,
    // not the earlier frame.
    Settle(scenario).Check([](Screen& screen) {
        EXPECT_PIXEL(screen, kButtonCentre.x, kButton.y + 1, RGB(0, 60, 116));
        EXPECT_PIXEL(screen, kButtonCentre.x, kButton.y + 2, RGB(255, 255, 255));
        const RECT entry = ScreenRect(ControlHandle(kHeadCountEntry));
        EXPECT_PIXEL(screen, entry.left + 20, entry.top, RGB(198, 197, 215));
        ExpectGroupBoxLook(screen, ControlHandle(kHeadCountGroup));
    });
    scenario.Key(VK_TAB).Check([](Screen& screen) {
        // Focused in scheme 3: the blue band.
        EXPECT_PIXEL(screen, kButtonCentre.x, kButton.y + 2, RGB(206, 231, 255));
        // The look is switched off while the button holds the focus. The next check therefore has
        // to see neither the unfocused nor the focused scheme-3 colours.
        EXPECT_NE(SetXpLook(0), 0);
        EXPECT_FALSE(XpLookIsOn());
    });
    Settle(scenario).Check([&](Screen& screen) {
        // Each of the four form controls must no longer be restyled; streaming the number in hex
        // names the control that failed.
        for (uint32_t control : {kDrawButton, kHeadCountEntry, kHeadCountGroup, kResultGroup}) {
            EXPECT_FALSE(XpLookRestyles(ControlHandle(control))) << std::hex << control;
        }
        // Colours are compared through Describe so that a failure prints readable values. Only a
        // difference from scheme 3 is required, not any particular classic colour.
        EXPECT_NE(Describe(screen.Pixel(kButtonCentre.x, kButton.y + 1)),
                  Describe(RGB(0, 60, 116)));
        EXPECT_NE(Describe(screen.Pixel(kButtonCentre.x, kButton.y + 2)),
                  Describe(RGB(206, 231, 255)));
        const RECT entry = ScreenRect(ControlHandle(kHeadCountEntry));
        EXPECT_NE(Describe(screen.Pixel(entry.left + 20, entry.top)), Describe(RGB(198, 197, 215)));
        // The labels are drawn by the program itself, so switching the look on and off must leave
        // their pixels exactly as captured.
        EXPECT_TRUE(labels(screen) == labelsBefore) << "the labels changed with the look";
        // With the look already off there is nothing to change. The call gives 0 and the scheme
        // stays 0.
        EXPECT_EQ(SetXpLook(0), 0);
        EXPECT_EQ(CurrentXpLookScheme(), 0);
    });
    // Space on the focused button with an empty entry brings up the prompt.
    scenario.Key(VK_SPACE)
        .Check([](Screen& screen) {
            // The prompt appears after the look is off, so its button must be neither restyled nor
            // painted with kOlive at its top edge.
            HWND prompt = TopLevelWithText("信息：");
            ASSERT_NE(prompt, nullptr);
            HWND ok = ChildButton(prompt);
            ASSERT_NE(ok, nullptr);
            EXPECT_FALSE(XpLookRestyles(ok));
            const RECT rect = ScreenRect(ok);
            EXPECT_NE(Describe(screen.Pixel((rect.left + rect.right) / 2, rect.top + 1)),
                      Describe(kOlive));
        })
        .Key(VK_RETURN)
        .Key(VK_ESCAPE);
    scenario.Run([] { RunProgram(); });
}

// A procedure placed in front of a restyled button after the look, counting one test message.
WNDPROC buttonProcedureBehindTest = nullptr;
// Reset just before the single send, so it must read exactly 1 if CountTestMessages is still first
// in the button's chain.
int testMessagesSeen = 0;
// A private message in the WM_USER range that no control handles, used only to prove the subclass
// still receives messages.
constexpr UINT kTestMessage = WM_USER + 77;

// Every message, the counted one included, is passed on to the procedure that was installed before
// this one.
LRESULT CALLBACK CountTestMessages(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kTestMessage) {
        ++testMessagesSeen;
    }
    return ::CallWindowProcA(buttonProcedureBehindTest, window, message, wParam, lParam);
}

TEST_F(XpLookScenario, AButtonSubclassedAfterTheLookSurvivesSwitchingOffAndOn) {
    Scenario scenario;
    HWND button = nullptr;
    RECT rect{};
    scenario.Check([&](Screen&) {
        // Created while the look is on, so the look restyles it at creation; the assertion stops
        // the test if it did not.
        button = ::CreateWindowExA(0, "Button", "OK", WS_CHILD | WS_VISIBLE, 20, 30, 60, 24,
                                   MainWindowHandle(), nullptr, nullptr, nullptr);
        ASSERT_TRUE(XpLookRestyles(button));
        // The subclass goes in front of whatever procedure the look left on the button. Switching
        // the look off and on must neither unhook it nor bypass it.
        buttonProcedureBehindTest = reinterpret_cast<WNDPROC>(::SetWindowLongPtrA(
            button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountTestMessages)));
        rect = ScreenRect(button);
        // The look is switched off while this subclass sits in front of its procedure.
        EXPECT_EQ(SetXpLook(0), 1);
        EXPECT_FALSE(XpLookRestyles(button));
    });
    Settle(scenario).Check([&](Screen& screen) {
        EXPECT_NE(Describe(screen.Pixel(rect.left + 30, rect.top + 1)), Describe(kOlive));
        // Scheme 2 restyles the same button again, and its top edge is then expected in kOlive.
        EXPECT_EQ(SetXpLook(2), 1);
        EXPECT_TRUE(XpLookRestyles(button));
    });
    Settle(scenario)
        .Check([&](Screen& screen) {
            EXPECT_PIXEL(screen, rect.left + 30, rect.top + 1, kOlive);
            testMessagesSeen = 0;
            ::SendMessageA(button, kTestMessage, 0, 0);
            // One send, one count: the message passed through CountTestMessages exactly once.
            EXPECT_EQ(testMessagesSeen, 1);
            ::DestroyWindow(button);
            // Once the button is destroyed, the look no longer reports it as restyled.
            EXPECT_FALSE(XpLookRestyles(button));
        })
        .Key(VK_ESCAPE);
    scenario.Run([] { RunProgram(); });
}

}  // namespace
}  // namespace quorvane::testing
