// The XP look on the headless screen, in scheme 2 as the program switches it on: 按钮1 in each of
// its states, both group boxes, 编辑框1, the labels left alone, the prompt's OK button, switching
// schemes and switching off, and the buttons the look passes over.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/program.h"
#include "platform/testing/scenario.h"
#include "tests/app/quorvane_run.h"
#include "tests/support/pixels.h"
#include "window/form.h"
#include "xp_look/xp_look.h"

namespace quorvane::testing {
namespace {

using layer::testing::Scenario;
using layer::testing::Screen;
using test_support::Describe;
using test_support::kButtonFace;

// The scheme-2 colours these checks look for: the push button border, the group box frame, the top
// band of a hot or focused button, and the flat face of a pressed one.
constexpr COLORREF kOlive = RGB(55, 98, 6);
constexpr COLORREF kGroupFrame = RGB(191, 184, 191);
constexpr COLORREF kOrangeTop = RGB(255, 240, 207);
constexpr COLORREF kBeige = RGB(239, 227, 206);

// 按钮1 on the 1024 x 768 screen: 96 x 104 pixels from (608, 383).
constexpr POINT kButton{kClientOrigin.x + 296, kClientOrigin.y + 96};
constexpr int kButtonWidth = 96;
constexpr int kButtonHeight = 104;
// Half of each size: 96 / 2 = 48 across and 104 / 2 = 52 down.
constexpr POINT kButtonCentre{kButton.x + 48, kButton.y + 52};
// A point of the main window's own background, away from every control.
constexpr POINT kAway{kClientOrigin.x + 292, kClientOrigin.y + 208};

// What a check changes directly reaches the screen when the program next waits for input; a small
// move of the pointer over the main window's own background lets it get there.
Scenario& Settle(Scenario& scenario) {
    // Toggling between 0 and 1 sends each call to the other of two adjacent pixels, so consecutive
    // settles never repeat a point; the counter is shared by every scenario in the process.
    static int step = 0;
    step = 1 - step;
    return scenario.Move(kAway.x + step, kAway.y);
}

// The outer rectangle is in screen coordinates, the same ones the k constants and Screen::Pixel
// use, as the first test's left and top comparisons show.
RECT ScreenRect(HWND window) {
    RECT rect{};
    ::GetWindowRect(window, &rect);
    return rect;
}

// The bounding box of the text's ink: pixels whose channels add up to less than the limit.
RECT InkBounds(Screen& screen, const RECT& area, int limit = 3 * 128) {
    // The start is inverted, with right and bottom in left and top: if no pixel is dark enough it
    // comes back with left >= right, which callers treat as no ink.
    RECT bounds{area.right, area.bottom, area.left, area.top};
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            const COLORREF colour = screen.Pixel(x, y);
            // With the default limit 384, RGB(100, 100, 100) sums to 300 and counts as ink, while
            // RGB(128, 128, 128) sums to 384 and does not.
            if (GetRValue(colour) + GetGValue(colour) + GetBValue(colour) < limit) {
                // Right and bottom grow to x + 1 and y + 1, so the result is exclusive like the
                // area it scans.
                bounds = {std::min<LONG>(bounds.left, x), std::min<LONG>(bounds.top, y),
                          std::max<LONG>(bounds.right, x + 1),
                          std::max<LONG>(bounds.bottom, y + 1)};
            }
        }
    }
    return bounds;
}

std::vector<COLORREF> Area(Screen& screen, const RECT& area) {
    // Stored row by row, so pixel (x, y) sits at (y - top) * width + (x - left), the index the
    // caption-or-font test computes.
    std::vector<COLORREF> pixels;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            pixels.push_back(screen.Pixel(x, y));
        }
    }
    return pixels;
}

HWND ChildButton(HWND parent) {
    // Returns the first child of class Button in z-order, or null when there is none; the prompt
    // tests use it to find the OK button.
    for (HWND child = ::GetWindow(parent, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        char name[32] = {};
        ::GetClassNameA(child, name, sizeof(name));
        if (std::string(name) == "Button") {
            return child;
        }
    }
    return nullptr;
}

// The push button look whose rectangle starts at (left, top): ring, border, cut corners.
void ExpectPushButtonFrame(Screen& screen, const RECT& rect, COLORREF border) {
    // The corner pixel and the top row are button face, so the border starts one pixel in; at the
    // corners it steps diagonally to (left + 2, top + 2) and (right - 3, bottom - 3), leaving
    // (left + 1, top + 1) and (right - 2, bottom - 2) as face.
    const int middle = (rect.left + rect.right) / 2;
    EXPECT_PIXEL(screen, rect.left, rect.top, kButtonFace);
    EXPECT_PIXEL(screen, middle, rect.top, kButtonFace);
    EXPECT_PIXEL(screen, middle, rect.top + 1, border);
    EXPECT_PIXEL(screen, rect.left + 1, (rect.top + rect.bottom) / 2, border);
    EXPECT_PIXEL(screen, rect.left + 1, rect.top + 1, kButtonFace);
    EXPECT_PIXEL(screen, rect.left + 2, rect.top + 2, border);
    EXPECT_PIXEL(screen, rect.right - 2, rect.bottom - 2, kButtonFace);
    EXPECT_PIXEL(screen, rect.right - 3, rect.bottom - 3, border);
}

// Whether row y of the rectangle from x = left + 3 to right - 4 alternates pixel by pixel, as the
// dotted focus rectangle leaves it over a band of one colour per row.
bool RowIsDotted(Screen& screen, const RECT& rect, int y) {
    // Each pixel is compared with its right neighbour, ending with right - 5 against right - 4;
    // one equal pair means not dotted, and a rectangle too narrow to scan counts as dotted.
    for (int x = rect.left + 3; x < rect.right - 4; ++x) {
        if (screen.Pixel(x, y) == screen.Pixel(x + 1, y)) {
            return false;
        }
    }
    return true;
}

// The row of a group box's top frame line: the first row of its right-hand column in the frame
// colour.
int FrameTop(Screen& screen, const RECT& box) {
    // A row counts only if the pixel 20 in from the right on it and the right-hand column three
    // rows lower are both frame grey, which finds the straight top line past its rounded corner;
    // -1 when no row matches.
    for (int y = box.top; y < box.bottom; ++y) {
        if (screen.Pixel(box.right - 1, y + 3) == kGroupFrame &&
            screen.Pixel(box.right - 20, y) == kGroupFrame) {
            return y;
        }
    }
    return -1;
}

void ExpectGroupBoxLook(Screen& screen, HWND groupBox) {
    const RECT box = ScreenRect(groupBox);
    const int top = FrameTop(screen, box);
    // The frame line must sit below the window's top edge; a missing line stops the checks here.
    ASSERT_GT(top, box.top) << "no grey frame line found";
    const int t = top - box.top;
    // t is the line's offset below the top, and the caption band searched below spans box.top up
    // to top + t + 2, so t = 6 covers rows box.top to box.top + 13.
    EXPECT_LT(t, 12);
    // The frame and its rounded corners.
    EXPECT_PIXEL(screen, box.left, top + 3, kGroupFrame);
    EXPECT_PIXEL(screen, box.left + 20, box.bottom - 1, kGroupFrame);
    // Three pixels along each edge from the top-left and bottom-right corners stay button face,
    // rounding them off; (left + 2, top + 1) and (left + 1, top + 2) then carry the curve.
    for (int along = 0; along <= 2; ++along) {
        EXPECT_PIXEL(screen, box.left + along, top, kButtonFace);
        EXPECT_PIXEL(screen, box.left, top + along, kButtonFace);
        EXPECT_PIXEL(screen, box.right - 1 - along, box.bottom - 1, kButtonFace);
    }
    EXPECT_PIXEL(screen, box.left + 2, top + 1, kGroupFrame);
    EXPECT_PIXEL(screen, box.left + 1, top + 2, kGroupFrame);
    // The gap for the caption starts at x = 8, and the caption lies in it, black on the button
    // face.
    EXPECT_PIXEL(screen, box.left + 7, top, kGroupFrame);
    EXPECT_PIXEL(screen, box.left + 8, top, kButtonFace);
    const RECT ink = InkBounds(screen, {box.left, box.top, box.right, top + t + 2});
    ASSERT_LT(ink.left, ink.right) << "the caption shows no ink";
    // The caption's ink starts 9 to 12 pixels in from the left, at least one pixel past the start
    // of the gap.
    EXPECT_GE(ink.left, box.left + 9);
    EXPECT_LT(ink.left, box.left + 13);
    // ink.right is the first column past the ink, and on the frame row it must still be gap, not
    // grey line.
    EXPECT_EQ(screen.Pixel(ink.right, top), kButtonFace) << "the gap ends before the caption";
}

// Each test starts with the look off, as a new process does.
class XpLookScenario : public ::testing::Test {
  protected:
    // Switching off in TearDown as well keeps one test's scheme from reaching the next, even when
    // a test stops partway.
    void SetUp() override { SetXpLook(0); }
    void TearDown() override { SetXpLook(0); }
};

TEST_F(XpLookScenario, RestylesTheButtonTheGroupBoxesAndTheEntryBeforeTheWindowShows) {
    Scenario scenario;
    // This check runs before any input, so it sees the first showing with the look the program
    // switched on at start, though the fixture had it off.
    scenario
        .Check([](Screen& screen) {
            EXPECT_TRUE(XpLookIsOn());
            EXPECT_EQ(CurrentXpLookScheme(), 2);
            const RECT button = ScreenRect(ControlHandle(kDrawButton));
            EXPECT_EQ(button.left, kButton.x);
            EXPECT_EQ(button.top, kButton.y);
            // Neither hot nor focused, the button shows the white top band; the lower rows are
            // checked to within one unit per channel.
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
            EXPECT_FALSE(RowIsDotted(screen, button, kButton.y + 3))
                << "focus rectangle without focus";

            const RECT entry = ScreenRect(ControlHandle(kHeadCountEntry));
            // 编辑框1's outer edge is RGB(164, 185, 127), and the row and column just inside it are
            // white.
            EXPECT_PIXEL(screen, entry.left + 20, entry.top, RGB(164, 185, 127));
            EXPECT_PIXEL(screen, entry.left, entry.top + 10, RGB(164, 185, 127));
            EXPECT_PIXEL(screen, entry.right - 1, entry.bottom - 1, RGB(164, 185, 127));
            EXPECT_PIXEL(screen, entry.left + 20, entry.top + 1, RGB(255, 255, 255));
            EXPECT_PIXEL(screen, entry.right - 2, entry.top + 10, RGB(255, 255, 255));

            // Both group boxes run the same checks, so the trace names which one a failure came
            // from.
            for (uint32_t group : {kResultGroup, kHeadCountGroup}) {
                SCOPED_TRACE(group == kResultGroup ? "分组框1" : "分组框2");
                ExpectGroupBoxLook(screen, ControlHandle(group));
            }
            // The look keeps no record for the main window or either label.
            EXPECT_FALSE(XpLookRestyles(MainWindowHandle()));
            EXPECT_FALSE(XpLookRestyles(ControlHandle(kUnitLabel)));
            EXPECT_FALSE(XpLookRestyles(ControlHandle(kResultLabel)));
        })
        .Key(VK_ESCAPE);
    scenario.Run([] { RunProgram(); });
}

TEST_F(XpLookScenario, TheBandTurnsOrangeWhileTheMouseIsOverTheButtonButNotWhenItArrivesHeld) {
    Scenario scenario;
    // Each call queues a check at that point in the scenario, so the band is sampled after the
    // moves queued before it.
    auto expectBand = [&](COLORREF colour, const char* when) {
        scenario.Check([colour, when](Screen& screen) {
            EXPECT_PIXEL(screen, kButtonCentre.x, kButton.y + 2, colour) << when;
        });
    };
    scenario.Move(kButtonCentre.x, kButtonCentre.y);
    expectBand(kOrangeTop, "mouse over the button");
    scenario.Move(kAway.x, kAway.y);
    expectBand(RGB(255, 255, 255), "mouse moved away");
    // Pressing on the background and then moving onto 按钮1 with the button held must not make it
    // hot.
    scenario.Press(kAway.x, kAway.y).Move(kButtonCentre.x, kButtonCentre.y);
    expectBand(RGB(255, 255, 255), "arrived with the left button held");
    scenario.Release(kButtonCentre.x, kButtonCentre.y).Move(kAway.x, kAway.y).Key(VK_ESCAPE);
    scenario.Run([] { RunProgram(); });
}

TEST_F(XpLookScenario, PressingShowsTheFlatBeigeButtonAndAClickLeavesItFocused) {
    Scenario scenario;
    // Filled in by the first check and read by the second, so it lives outside both lambdas and is
    // captured by reference.
    RECT normalInk{};
    // The button inset by 5 pixels on each side keeps the border and bands out of the ink search.
    const RECT face{kButton.x + 5, kButton.y + 5, kButton.x + kButtonWidth - 5,
                    kButton.y + kButtonHeight - 5};
    // Typing a digit fills 编辑框1 first; with it empty, a click on 按钮1 brings up the prompt, as the
    // prompt test relies on.
    scenario.Type("5").Move(kButtonCentre.x, kButtonCentre.y).Check([&](Screen& screen) {
        normalInk = InkBounds(screen, face);
    });
    scenario.Press(kButtonCentre.x, kButtonCentre.y).Check([&](Screen& screen) {
        // Held down, the button is flat: the band, the left edge and the face near top and bottom
        // all show the same beige.
        EXPECT_PIXEL(screen, kButtonCentre.x, kButton.y + 2, kBeige);
        EXPECT_PIXEL(screen, kButton.x + 2, kButton.y + 50, kBeige);
        EXPECT_PIXEL(screen, kButton.x + 10, kButton.y + 10, kBeige);
        EXPECT_PIXEL(screen, kButton.x + 10, kButton.y + kButtonHeight - 10, kBeige);
        const RECT pressedInk = InkBounds(screen, face);
        ASSERT_LT(normalInk.left, normalInk.right) << "the caption shows no ink";
        // The pressed caption is the normal one shifted one pixel right and one down, at the same
        // size.
        EXPECT_EQ(pressedInk.left, normalInk.left + 1);
        EXPECT_EQ(pressedInk.top, normalInk.top + 1);
        EXPECT_EQ(pressedInk.right, normalInk.right + 1);
        EXPECT_EQ(pressedInk.bottom, normalInk.bottom + 1);
    });
    scenario.Release(kButtonCentre.x, kButtonCentre.y)
        .Move(kAway.x, kAway.y)
        .Check([](Screen& screen) {
            // Focused after the click: the orange band and the dotted rectangle 3 px inside.
            EXPECT_EQ(screen.Focus(), ControlHandle(kDrawButton));
            // Rows top + 3 and bottom - 4 alternate while top + 2 and top + 4 do not, pinning the
            // rectangle's top and bottom edges to single rows.
            const RECT button = ScreenRect(ControlHandle(kDrawButton));
            EXPECT_PIXEL(screen, kButtonCentre.x, kButton.y + 2, kOrangeTop);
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
    // The button's whole rectangle, so Area returns exactly kButtonWidth pixels per row.
    const RECT button{kButton.x, kButton.y, kButton.x + kButtonWidth, kButton.y + kButtonHeight};
    // Captureless lambdas convert to plain function pointers, which lets each change sit in a
    // constant table.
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
        // Each change gets its own scenario and its own run of the program, so the caption change
        // cannot alter the picture the font change compares against.
        Scenario scenario;
        std::vector<COLORREF> hotBefore;
        std::vector<COLORREF> awayAfter;
        scenario.Move(kButtonCentre.x, kButtonCentre.y).Check([&](Screen& screen) {
            hotBefore = Area(screen, button);
        });
        // The change is made while the pointer is away, so the hot picture painted before it is
        // the one that could come back.
        scenario.Move(kAway.x, kAway.y).Check([&](Screen&) { change.change(); });
        // Settle gets the change onto the screen before the normal picture is taken.
        Settle(scenario).Check([&](Screen& screen) { awayAfter = Area(screen, button); });
        scenario.Move(kButtonCentre.x, kButtonCentre.y).Check([&](Screen& screen) {
            const std::vector<COLORREF> hotAfter = Area(screen, button);
            // A differing hot picture could come from anything; the face comparison below ties it
            // to what was painted after the change.
            EXPECT_NE(hotAfter, hotBefore) << "the picture from before the change came back";
            // Hot differs from normal only in the band: the caption area is as painted just now.
            const RECT face{kButton.x + 8, kButton.y + 8, kButton.x + kButtonWidth - 8,
                            kButton.y + kButtonHeight - 8};
            for (int y = face.top; y < face.bottom; ++y) {
                for (int x = face.left; x < face.right; ++x) {
                    // Indexes Area's row-major vector: for (kButton.x + 8, kButton.y + 8) it is 8
                    // * 96 + 8 = 776.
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

TEST_F(XpLookScenario, ADisabledButtonIsFlatWithADarkerBorderAndAGreyCaption) {
    Scenario scenario;
    // Disabled inside a check, the change reaches the screen only at the program's next wait for
    // input, hence the Settle that follows.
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
        EXPECT_PIXEL(screen, kButtonCentre.x, kButton.y + 2, RGB(245, 244, 234));
        EXPECT_PIXEL(screen, kButton.x + 10, kButton.y + 10, RGB(245, 244, 234));
        const RECT face{kButton.x + 4, kButton.y + 4, kButton.x + kButtonWidth - 4,
                        kButton.y + kButtonHeight - 4};
        // A limit of 3 * 230 = 690 must find caption ink while 165 + 162 + 148 = 475 must find
        // none, so the caption is drawn, but lighter in sum than RGB(165, 162, 148).
        EXPECT_LT(InkBounds(screen, face, 3 * 230).left, face.right) << "no caption";
        EXPECT_EQ(InkBounds(screen, face, 165 + 162 + 148).left, face.right)
            << "ink darker than RGB(165,162,148)";
        ::EnableWindow(ControlHandle(kDrawButton), TRUE);
    });
    // Re-enabled, the next settled picture is back to the olive border and white band of a normal
    // button.
    Settle(scenario)
        .Check([](Screen& screen) {
            EXPECT_PIXEL(screen, kButtonCentre.x, kButton.y + 1, kOlive);
            EXPECT_PIXEL(screen, kButtonCentre.x, kButton.y + 2, RGB(255, 255, 255));
        })
        .Key(VK_ESCAPE);
    scenario.Run([] { RunProgram(); });
}

TEST_F(XpLookScenario, ThePromptsOkButtonIsRestyledAsTheFocusedDefaultButton) {
    Scenario scenario;
    scenario.Click(kButtonCentre.x, kButtonCentre.y)
        .Check([](Screen& screen) {
            HWND prompt = TopLevelWithText("信息：");
            ASSERT_NE(prompt, nullptr);
            HWND ok = ChildButton(prompt);
            ASSERT_NE(ok, nullptr);
            EXPECT_TRUE(XpLookRestyles(ok));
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

TEST_F(XpLookScenario, SwitchingSchemesRepaintsAtOnceAndSwitchingOffRestoresEverything) {
    Scenario scenario;
    // A 16 x 32 strip of the unit label, which together with kResultArea must match pixel for
    // pixel before and after the schemes change.
    const RECT unitLabel{kClientOrigin.x + 368, kClientOrigin.y + 40, kClientOrigin.x + 384,
                         kClientOrigin.y + 72};
    std::vector<COLORREF> labelsBefore;
    auto labels = [unitLabel](Screen& screen) {
        std::vector<COLORREF> pixels = Area(screen, unitLabel);
        const std::vector<COLORREF> result = Area(screen, kResultArea);
        pixels.insert(pixels.end(), result.begin(), result.end());
        return pixels;
    };
    // The labels are captured while scheme 2 is still on, before scheme 3 is asked for.
    scenario.Check([&](Screen& screen) {
        labelsBefore = labels(screen);
        EXPECT_EQ(SetXpLook(3), 1);
    });
    Settle(scenario).Check([](Screen& screen) {
        // Scheme 3 brings its own border RGB(0, 60, 116) and entry edge RGB(198, 197, 215), and
        // the group box still passes ExpectGroupBoxLook, all with no input beyond the settle.
        EXPECT_PIXEL(screen, kButtonCentre.x, kButton.y + 1, RGB(0, 60, 116));
        EXPECT_PIXEL(screen, kButtonCentre.x, kButton.y + 2, RGB(255, 255, 255));
        const RECT entry = ScreenRect(ControlHandle(kHeadCountEntry));
        EXPECT_PIXEL(screen, entry.left + 20, entry.top, RGB(198, 197, 215));
        ExpectGroupBoxLook(screen, ControlHandle(kHeadCountGroup));
    });
    // Tab moves the focus onto 按钮1, whose scheme-3 focused band is checked before the look is
    // switched off.
    scenario.Key(VK_TAB).Check([](Screen& screen) {
        // Focused in scheme 3: the blue band.
        EXPECT_PIXEL(screen, kButtonCentre.x, kButton.y + 2, RGB(206, 231, 255));
        // Switching off while on gives a nonzero result; a second switch-off below is expected to
        // give 0.
        EXPECT_NE(SetXpLook(0), 0);
        EXPECT_FALSE(XpLookIsOn());
    });
    Settle(scenario).Check([&](Screen& screen) {
        for (uint32_t control : {kDrawButton, kHeadCountEntry, kHeadCountGroup, kResultGroup}) {
            // Prints the failing control's id in hexadecimal.
            EXPECT_FALSE(XpLookRestyles(ControlHandle(control))) << std::hex << control;
        }
        // Colours are compared through Describe so a failure prints readable text; each must
        // differ from what scheme 3 painted.
        EXPECT_NE(Describe(screen.Pixel(kButtonCentre.x, kButton.y + 1)),
                  Describe(RGB(0, 60, 116)));
        EXPECT_NE(Describe(screen.Pixel(kButtonCentre.x, kButton.y + 2)),
                  Describe(RGB(206, 231, 255)));
        const RECT entry = ScreenRect(ControlHandle(kHeadCountEntry));
        EXPECT_NE(Describe(screen.Pixel(entry.left + 20, entry.top)), Describe(RGB(198, 197, 215)));
        // Neither the scheme change nor switching off may alter a single label pixel.
        EXPECT_TRUE(labels(screen) == labelsBefore) << "the labels changed with the look";
        // Already off, a second switch-off gives 0 and leaves the scheme at 0.
        EXPECT_EQ(SetXpLook(0), 0);
        EXPECT_EQ(CurrentXpLookScheme(), 0);
    });
    // Space on the focused button with an empty entry brings up the prompt.
    scenario.Key(VK_SPACE)
        .Check([](Screen& screen) {
            // With the look off, the prompt's OK button is not restyled and its second row is not
            // olive.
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
            // The two 0x40010000 cases differ only in text, so the text alone decides them;
            // BS_BITMAP is passed over even with a text.
            const Case cases[] = {
                {"text-less WS_CHILD | WS_TABSTOP", "", 0x40010000, false},
                {"BS_BITMAP", "picture", WS_CHILD | WS_VISIBLE | BS_BITMAP, false},
                {"the same style with a text", "OK", 0x40010000, true},
                {"a text-less visible push button", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, true},
            };
            HWND main = MainWindowHandle();
            for (const Case& c : cases) {
                SCOPED_TRACE(c.name);
                // Created while the look is on, so the look gives its answer at creation.
                HWND created = ::CreateWindowExA(0, "Button", c.text, c.style, 4, 4, 40, 20, main,
                                                 nullptr, nullptr, nullptr);
                ASSERT_NE(created, nullptr);
                EXPECT_EQ(XpLookRestyles(created), c.restyled) << "when created";
                // Switching on again visits the existing window with the same answer.
                SetXpLook(2);
                EXPECT_EQ(XpLookRestyles(created), c.restyled) << "when visited";
                ::DestroyWindow(created);
                // After DestroyWindow the look keeps no record of the handle.
                EXPECT_FALSE(XpLookRestyles(created)) << "record left after destruction";
            }
        })
        .Key(VK_ESCAPE);
    scenario.Run([] { RunProgram(); });
}

// A procedure placed in front of a restyled button after the look, counting one test message.
WNDPROC buttonProcedureBehindTest = nullptr;
// Reset just before the message is sent, so it counts only that one delivery.
int testMessagesSeen = 0;
constexpr UINT kTestMessage = WM_USER + 77;

// Counts kTestMessage, then hands every message, that one included, to the procedure that was in
// place when this one was installed.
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
        // A visible push button with text, created while scheme 2 is on, so the look takes it
        // before this test's procedure goes in front.
        button = ::CreateWindowExA(0, "Button", "OK", WS_CHILD | WS_VISIBLE, 20, 30, 60, 24,
                                   MainWindowHandle(), nullptr, nullptr, nullptr);
        ASSERT_TRUE(XpLookRestyles(button));
        // SetWindowLongPtrA returns the procedure it replaced, which CountTestMessages forwards
        // to.
        buttonProcedureBehindTest = reinterpret_cast<WNDPROC>(::SetWindowLongPtrA(
            button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountTestMessages)));
        rect = ScreenRect(button);
        // Switching off must drop the record even with another procedure installed in front of the
        // look's.
        EXPECT_EQ(SetXpLook(0), 1);
        EXPECT_FALSE(XpLookRestyles(button));
    });
    Settle(scenario).Check([&](Screen& screen) {
        // (left + 30, top + 1) is the middle of the 60-pixel button's border row, olive only while
        // restyled.
        EXPECT_NE(Describe(screen.Pixel(rect.left + 30, rect.top + 1)), Describe(kOlive));
        EXPECT_EQ(SetXpLook(2), 1);
        EXPECT_TRUE(XpLookRestyles(button));
    });
    Settle(scenario)
        .Check([&](Screen& screen) {
            EXPECT_PIXEL(screen, rect.left + 30, rect.top + 1, kOlive);
            testMessagesSeen = 0;
            ::SendMessageA(button, kTestMessage, 0, 0);
            // A count of exactly one shows CountTestMessages is still reached, once, after the
            // look was switched off and on again.
            EXPECT_EQ(testMessagesSeen, 1);
            ::DestroyWindow(button);
            EXPECT_FALSE(XpLookRestyles(button));
        })
        .Key(VK_ESCAPE);
    scenario.Run([] { RunProgram(); });
}

}  // namespace
}  // namespace quorvane::testing
