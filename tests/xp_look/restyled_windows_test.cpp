// Which of the program's windows the XP look restyles, in scheme 2 as the program switches it
// on: 按钮1, both group boxes and 编辑框1 before the window shows, the labels left alone, the
// prompt's OK button, and the buttons the look passes over.
#include "tests/xp_look/look_on_screen.h"

namespace quorvane::testing {
namespace {

TEST_F(XpLookScenario, RestylesTheButtonTheGroupBoxesAndTheEntryBeforeTheWindowShows) {
    Scenario scenario;
    // The fixture switched the look off, yet the program switches it on by itself while starting,
    // so this check sees what it painted for the window's first showing; Escape then ends the
    // program.
    scenario
        .Check([](Screen& screen) {
            EXPECT_TRUE(XpLookIsOn());
            EXPECT_EQ(CurrentXpLookScheme(), 2);
            const RECT button = ScreenRect(ControlHandle(kDrawButton));
            EXPECT_EQ(button.left, kButton.x);
            EXPECT_EQ(button.top, kButton.y);
            // Beyond the olive frame, a normal face has a white top band at y + 2 and RGB(252,
            // 252, 251) at y + 4, while the lower rows are checked to within one unit per channel.
            ExpectPushButtonFrame(screen, button, kOlive);
            EXPECT_PIXEL(screen, kButtonCentre.x, kButton.y + 2, RGB(255, 255, 255));
            EXPECT_PIXEL(screen, kButtonCentre.x, kButton.y + 4, RGB(252, 252, 251));
            const COLORREF bandBottom =
                screen.Pixel(kButtonCentre.x, kButton.y + kButtonHeight - 3);
            EXPECT_NEAR(GetRValue(bandBottom), 226, 1) << Describe(bandBottom);
            EXPECT_NEAR(GetGValue(bandBottom), 223, 1) << Describe(bandBottom);
            EXPECT_NEAR(GetBValue(bandBottom), 214, 1) << Describe(bandBottom);
            const COLORREF faceBottom = screen.Pixel(kButton.x + 10, kButton.y + kButtonHeight - 5);
            EXPECT_NEAR(GetRValue(faceBottom), 236, 1) << Describe(faceBottom);
            EXPECT_NEAR(GetGValue(faceBottom), 225, 1) << Describe(faceBottom);
            EXPECT_NEAR(GetBValue(faceBottom), 201, 1) << Describe(faceBottom);
            // Row y + 3 is where a focus rectangle would run, and no control holds the focus yet,
            // so the row must not alternate.
            EXPECT_FALSE(RowIsDotted(screen, button, kButton.y + 3))
                << "focus rectangle without focus";

            const RECT entry = ScreenRect(ControlHandle(kHeadCountEntry));
            // 编辑框1 gets a one-pixel RGB(164, 185, 127) edge, sampled on its top, left and
            // bottom-right, with a white row and column just inside it.
            EXPECT_PIXEL(screen, entry.left + 20, entry.top, RGB(164, 185, 127));
            EXPECT_PIXEL(screen, entry.left, entry.top + 10, RGB(164, 185, 127));
            EXPECT_PIXEL(screen, entry.right - 1, entry.bottom - 1, RGB(164, 185, 127));
            EXPECT_PIXEL(screen, entry.left + 20, entry.top + 1, RGB(255, 255, 255));
            EXPECT_PIXEL(screen, entry.right - 2, entry.top + 10, RGB(255, 255, 255));

            for (uint32_t group : {kResultGroup, kHeadCountGroup}) {
                SCOPED_TRACE(group == kResultGroup ? "分组框1" : "分组框2");
                ExpectGroupBoxLook(screen, ControlHandle(group));
            }
            // These windows carry no record of the look at all, not merely an unchanged picture.
            EXPECT_FALSE(XpLookRestyles(MainWindowHandle()));
            EXPECT_FALSE(XpLookRestyles(ControlHandle(kUnitLabel)));
            EXPECT_FALSE(XpLookRestyles(ControlHandle(kResultLabel)));
        })
        .Key(VK_ESCAPE);
    scenario.Run([] { RunProgram(); });
}

TEST_F(XpLookScenario, ThePromptsOkButtonIsRestyledAsTheFocusedDefaultButton) {
    Scenario scenario;
    // 编辑框1 is still empty when 按钮1 is clicked, which brings up the top-level window with text 信息：;
    // Return closes it and Escape ends the program.
    scenario.Click(kButtonCentre.x, kButtonCentre.y)
        .Check([](Screen& screen) {
            HWND prompt = TopLevelWithText("信息：");
            ASSERT_NE(prompt, nullptr);
            HWND ok = ChildButton(prompt);
            ASSERT_NE(ok, nullptr);
            EXPECT_TRUE(XpLookRestyles(ok));
            // The OK button holds the focus as soon as the box shows, so it must show the orange
            // band and dotted rectangle of a focused button, not the white band of 按钮1 without
            // focus.
            EXPECT_EQ(screen.Focus(), ok);
            const RECT rect = ScreenRect(ok);
            ExpectPushButtonFrame(screen, rect, kOlive);
            EXPECT_PIXEL(screen, (rect.left + rect.right) / 2, rect.top + 2, kOrangeTop);
            EXPECT_TRUE(RowIsDotted(screen, rect, rect.top + 3));
            // The box itself keeps its own look.
            EXPECT_FALSE(XpLookRestyles(prompt));
        })
        .Key(VK_RETURN)
        .Key(VK_ESCAPE);
    scenario.Run([] { RunProgram(); });
}

TEST_F(XpLookScenario, PassesOverTheBareTabStopButtonAndBitmapButtons) {
    Scenario scenario;
    scenario
        .Check([](Screen&) {
            struct Case {
                const char* name;
                const char* text;
                DWORD style;
                bool restyled;
            };
            // 0x40010000 is WS_CHILD | WS_TABSTOP without WS_VISIBLE: without text it is passed
            // over, with text it is taken; a visible text-less push button is taken, and BS_BITMAP
            // is passed over despite its text.
            const Case cases[] = {
                {"text-less WS_CHILD | WS_TABSTOP", "", 0x40010000, false},
                {"BS_BITMAP", "picture", WS_CHILD | WS_VISIBLE | BS_BITMAP, false},
                {"the same style with a text", "OK", 0x40010000, true},
                {"a text-less visible push button", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, true},
            };
            HWND main = MainWindowHandle();
            for (const Case& c : cases) {
                SCOPED_TRACE(c.name);
                HWND created = ::CreateWindowExA(0, "Button", c.text, c.style, 4, 4, 40, 20, main,
                                                 nullptr, nullptr, nullptr);
                ASSERT_NE(created, nullptr);
                EXPECT_EQ(XpLookRestyles(created), c.restyled) << "when created";
                // Switching on again visits the existing window with the same answer.
                SetXpLook(2);
                EXPECT_EQ(XpLookRestyles(created), c.restyled) << "when visited";
                ::DestroyWindow(created);
                // The handle is stale here; a false answer shows the look dropped its record of
                // the destroyed window.
                EXPECT_FALSE(XpLookRestyles(created)) << "record left after destruction";
            }
        })
        .Key(VK_ESCAPE);
    scenario.Run([] { RunProgram(); });
}

}  // namespace
}  // namespace quorvane::testing
