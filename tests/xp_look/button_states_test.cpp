// 按钮1 in the XP look in each of its states: hot while the mouse is over it, pressed, focused
// after a click, hot again after a new caption or font, and disabled.
#include "tests/xp_look/look_on_screen.h"

namespace quorvane::testing {
namespace {

// The band is sampled at row kButton.y + 2, inside the one-pixel ring and the one-pixel border, at
// the button's horizontal centre. Each call only queues a step. Run starts the program through
// RunProgram, and the pointer moves, clicks, keys and checks then happen in the order they were
// queued.
TEST_F(XpLookScenario, TheBandTurnsOrangeWhileTheMouseIsOverTheButtonButNotWhenItArrivesHeld) {
    Scenario scenario;
    // The inner check copies colour and when because it runs after expectBand has returned, when
    // Run plays the queued steps. A reference to either parameter would dangle by then.
    auto expectBand = [&](COLORREF colour, const char* when) {
        scenario.Check([colour, when](Screen& screen) {
            EXPECT_PIXEL(screen, kButtonCentre.x, kButton.y + 2, colour) << when;
        });
    };
    scenario.Move(kButtonCentre.x, kButtonCentre.y);
    expectBand(kOrangeTop, "mouse over the button");
    scenario.Move(kAway.x, kAway.y);
    expectBand(RGB(255, 255, 255), "mouse moved away");
    // The press happens over the background and the pointer then enters the button with the left
    // button still held. The white band expected next shows that a button entered this way does
    // not turn hot.
    scenario.Press(kAway.x, kAway.y).Move(kButtonCentre.x, kButtonCentre.y);
    expectBand(RGB(255, 255, 255), "arrived with the left button held");
    // The release over the button ends the held press before the pointer leaves. Escape is the
    // last input, as in each scenario here, before Run plays the queue.
    scenario.Release(kButtonCentre.x, kButtonCentre.y).Move(kAway.x, kAway.y).Key(VK_ESCAPE);
    scenario.Run([] { RunProgram(); });
}

// normalInk is filled by the first check and read by the second, so the two checks must stay in
// this order.
TEST_F(XpLookScenario, PressingShowsTheFlatBeigeButtonAndAClickLeavesItFocused) {
    Scenario scenario;
    RECT normalInk{};
    // The face rectangle is the button shrunk by 5 px on each side, so the ink search skips the
    // ring, the border and the band. For the button at (608, 383) it covers x 613 to 698 and y 388
    // to 481.
    const RECT face{kButton.x + 5, kButton.y + 5, kButton.x + kButtonWidth - 5,
                    kButton.y + kButtonHeight - 5};
    scenario.Type("5").Move(kButtonCentre.x, kButtonCentre.y).Check([&](Screen& screen) {
        normalInk = InkBounds(screen, face);
    });
    // While the button is held, the band row, the left edge at y + 50 and two face points near the
    // top and bottom all read the same beige, so the pressed button shows no band and no gradient.
    scenario.Press(kButtonCentre.x, kButtonCentre.y).Check([&](Screen& screen) {
        EXPECT_PIXEL(screen, kButtonCentre.x, kButton.y + 2, kBeige);
        EXPECT_PIXEL(screen, kButton.x + 2, kButton.y + 50, kBeige);
        EXPECT_PIXEL(screen, kButton.x + 10, kButton.y + 10, kBeige);
        EXPECT_PIXEL(screen, kButton.x + 10, kButton.y + kButtonHeight - 10, kBeige);
        const RECT pressedInk = InkBounds(screen, face);
        // If the first capture found no ink, InkBounds returned left == face.right and right ==
        // face.left. The shift comparisons below would then mean nothing, so the check stops here.
        ASSERT_LT(normalInk.left, normalInk.right) << "the caption shows no ink";
        // All four edges move by exactly one, so the pressed caption is shifted one pixel right
        // and one down, with its size unchanged.
        EXPECT_EQ(pressedInk.left, normalInk.left + 1);
        EXPECT_EQ(pressedInk.top, normalInk.top + 1);
        EXPECT_EQ(pressedInk.right, normalInk.right + 1);
        EXPECT_EQ(pressedInk.bottom, normalInk.bottom + 1);
    });
    // The pointer moves away after the release, so an orange band seen now comes from focus and
    // not from the hot state.
    scenario.Release(kButtonCentre.x, kButtonCentre.y)
        .Move(kAway.x, kAway.y)
        .Check([](Screen& screen) {
            // Focused after the click: the orange band and the dotted rectangle 3 px inside.
            EXPECT_EQ(screen.Focus(), ControlHandle(kDrawButton));
            const RECT button = ScreenRect(ControlHandle(kDrawButton));
            EXPECT_PIXEL(screen, kButtonCentre.x, kButton.y + 2, kOrangeTop);
            // The dotted rectangle lies 3 px inside the button, on row y + 3 at the top and row y
            // + height - 4 at the bottom. Rows 2 and 4 are band and face in one colour, so they
            // must not alternate.
            EXPECT_TRUE(RowIsDotted(screen, button, kButton.y + 3));
            EXPECT_TRUE(RowIsDotted(screen, button, kButton.y + kButtonHeight - 4));
            EXPECT_FALSE(RowIsDotted(screen, button, kButton.y + 2));
            EXPECT_FALSE(RowIsDotted(screen, button, kButton.y + 4));
        });
    scenario.Key(VK_ESCAPE);
    scenario.Run([] { RunProgram(); });
}

// A state the button showed before comes back as it was painted then, unless what the button
// looks like has changed meanwhile: a new caption or font is painted, not the old picture.
TEST_F(XpLookScenario, AButtonHotAgainAfterANewCaptionOrFontShowsThem) {
    // This is the same screen rectangle for all three captures, so the three Area vectors share
    // one layout of 96 pixels per row.
    const RECT button{kButton.x, kButton.y, kButton.x + kButtonWidth, kButton.y + kButtonHeight};
    // Both lambdas capture nothing, so each converts to the plain function pointer the constant
    // table holds.
    const struct {
        const char* name;
        void (*change)();
    } changes[] = {
        {"caption", [] { ::SetWindowTextA(ControlHandle(kDrawButton), "Go"); }},
        {"font",
         [] {
             ::SendMessageA(ControlHandle(kDrawButton), WM_SETFONT,
                            reinterpret_cast<WPARAM>(::GetStockObject(SYSTEM_FONT)), TRUE);
         }},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.name);
        // Each change gets a new Scenario and its own Run of the program, so the second change
        // starts from a button that the first change never touched.
        Scenario scenario;
        std::vector<COLORREF> hotBefore;
        std::vector<COLORREF> awayAfter;
        // hotBefore keeps the hot picture with the old caption or font. It is the picture that
        // must not come back.
        scenario.Move(kButtonCentre.x, kButtonCentre.y).Check([&](Screen& screen) {
            hotBefore = Area(screen, button);
        });
        // The change is made inside a check, while the program waits for input and the pointer is
        // already off the button. Settle then lets the repaint reach the screen before awayAfter
        // is captured.
        scenario.Move(kAway.x, kAway.y).Check([&](Screen&) { change.change(); });
        Settle(scenario).Check([&](Screen& screen) { awayAfter = Area(screen, button); });
        scenario.Move(kButtonCentre.x, kButtonCentre.y).Check([&](Screen& screen) {
            const std::vector<COLORREF> hotAfter = Area(screen, button);
            EXPECT_NE(hotAfter, hotBefore) << "the picture from before the change came back";
            // Hot differs from normal only in the band: the caption area is as painted just now.
            const RECT face{kButton.x + 8, kButton.y + 8, kButton.x + kButtonWidth - 8,
                            kButton.y + kButtonHeight - 8};
            for (int y = face.top; y < face.bottom; ++y) {
                for (int x = face.left; x < face.right; ++x) {
                    // Area stores rows of kButtonWidth pixels starting at button.left and
                    // button.top. For example, (616, 391) is at index 8 * 96 + 8 = 776. ASSERT
                    // stops at the first mismatch instead of reporting thousands.
                    const size_t index = static_cast<size_t>(y - button.top) * kButtonWidth +
                                         static_cast<size_t>(x - button.left);
                    ASSERT_EQ(hotAfter[index], awayAfter[index]) << "at " << x << ", " << y;
                }
            }
        });
        scenario.Move(kAway.x, kAway.y).Key(VK_ESCAPE);
        scenario.Run([] { RunProgram(); });
    }
}

// The button is disabled inside a check and painted by Settle. It is enabled again at the end of
// the same check, and the second Settle shows the normal look returning.
TEST_F(XpLookScenario, ADisabledButtonIsFlatWithADarkerBorderAndAGreyCaption) {
    Scenario scenario;
    scenario.Check([](Screen&) { ::EnableWindow(ControlHandle(kDrawButton), FALSE); });
    Settle(scenario).Check([](Screen& screen) {
        // The border is the button face minus 0x202020, the pixels inside the corners minus
        // 0x151515 and those beside them minus 0x111111.
        EXPECT_PIXEL(screen, kButton.x, kButton.y, kButtonFace);
        EXPECT_PIXEL(screen, kButtonCentre.x, kButton.y + 1, RGB(180, 176, 168));
        EXPECT_PIXEL(screen, kButton.x + 1, kButtonCentre.y, RGB(180, 176, 168));
        EXPECT_PIXEL(screen, kButton.x + 1, kButton.y + 1, kButtonFace);
        EXPECT_PIXEL(screen, kButton.x + 2, kButton.y + 2, RGB(191, 187, 179));
        EXPECT_PIXEL(screen, kButton.x + 1, kButton.y + 2, RGB(195, 191, 183));
        // The band row and a point deep in the face read the same colour, so the disabled button
        // is flat, without a band or a gradient.
        EXPECT_PIXEL(screen, kButtonCentre.x, kButton.y + 2, RGB(245, 244, 234));
        EXPECT_PIXEL(screen, kButton.x + 10, kButton.y + 10, RGB(245, 244, 234));
        const RECT face{kButton.x + 4, kButton.y + 4, kButton.x + kButtonWidth - 4,
                        kButton.y + kButtonHeight - 4};
        // With a light limit of 3 * 230 some caption ink must show. With the limit set to the
        // channel sum of the grey caption, nothing may be found, so left stays at face.right.
        EXPECT_LT(InkBounds(screen, face, 3 * 230).left, face.right) << "no caption";
        EXPECT_EQ(InkBounds(screen, face, 165 + 162 + 148).left, face.right)
            << "ink darker than RGB(165,162,148)";
        ::EnableWindow(ControlHandle(kDrawButton), TRUE);
    });
    Settle(scenario)
        .Check([](Screen& screen) {
            // After the button is enabled again, the border is olive and the band is white. The
            // pointer rests at the background point, so the button is not hot.
            EXPECT_PIXEL(screen, kButtonCentre.x, kButton.y + 1, kOlive);
            EXPECT_PIXEL(screen, kButtonCentre.x, kButton.y + 2, RGB(255, 255, 255));
        })
        .Key(VK_ESCAPE);
    scenario.Run([] { RunProgram(); });
}

}  // namespace
}  // namespace quorvane::testing
