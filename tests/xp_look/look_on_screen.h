// What the scenario tests of the XP look share: the program's 按钮1 and the main window's own
// background on the headless screen, the colours of scheme 2, and checks of the shapes the look
// paints.
#pragma once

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

using layer::testing::Scenario;
using layer::testing::Screen;
using test_support::Describe;
using test_support::kButtonFace;

constexpr COLORREF kOlive = RGB(55, 98, 6);
constexpr COLORREF kGroupFrame = RGB(191, 184, 191);
constexpr COLORREF kOrangeTop = RGB(255, 240, 207);
constexpr COLORREF kBeige = RGB(239, 227, 206);

// 按钮1 on the 1024 x 768 screen: 96 x 104 pixels from (608, 383).
constexpr POINT kButton{kClientOrigin.x + 296, kClientOrigin.y + 96};
constexpr int kButtonWidth = 96;
constexpr int kButtonHeight = 104;
constexpr POINT kButtonCentre{kButton.x + 48, kButton.y + 52};
// A point of the main window's own background, away from every control.
constexpr POINT kAway{kClientOrigin.x + 292, kClientOrigin.y + 208};

// What a check changes directly reaches the screen when the program next waits for input; a small
// move of the pointer over the main window's own background lets it get there.
inline Scenario& Settle(Scenario& scenario) {
    static int step = 0;
    step = 1 - step;
    return scenario.Move(kAway.x + step, kAway.y);
}

inline RECT ScreenRect(HWND window) {
    RECT rect{};
    ::GetWindowRect(window, &rect);
    return rect;
}

// The bounding box of the text's ink: pixels whose channels add up to less than the limit.
inline RECT InkBounds(Screen& screen, const RECT& area, int limit = 3 * 128) {
    RECT bounds{area.right, area.bottom, area.left, area.top};
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            const COLORREF colour = screen.Pixel(x, y);
            if (GetRValue(colour) + GetGValue(colour) + GetBValue(colour) < limit) {
                bounds = {std::min<LONG>(bounds.left, x), std::min<LONG>(bounds.top, y),
                          std::max<LONG>(bounds.right, x + 1),
                          std::max<LONG>(bounds.bottom, y + 1)};
            }
        }
    }
    return bounds;
}

inline std::vector<COLORREF> Area(Screen& screen, const RECT& area) {
    std::vector<COLORREF> pixels;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            pixels.push_back(screen.Pixel(x, y));
        }
    }
    return pixels;
}

inline HWND ChildButton(HWND parent) {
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
inline void ExpectPushButtonFrame(Screen& screen, const RECT& rect, COLORREF border) {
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
inline bool RowIsDotted(Screen& screen, const RECT& rect, int y) {
    for (int x = rect.left + 3; x < rect.right - 4; ++x) {
        if (screen.Pixel(x, y) == screen.Pixel(x + 1, y)) {
            return false;
        }
    }
    return true;
}

// The row of a group box's top frame line: the first row of its right-hand column in the frame
// colour.
inline int FrameTop(Screen& screen, const RECT& box) {
    for (int y = box.top; y < box.bottom; ++y) {
        if (screen.Pixel(box.right - 1, y + 3) == kGroupFrame &&
            screen.Pixel(box.right - 20, y) == kGroupFrame) {
            return y;
        }
    }
    return -1;
}

inline void ExpectGroupBoxLook(Screen& screen, HWND groupBox) {
    const RECT box = ScreenRect(groupBox);
    const int top = FrameTop(screen, box);
    ASSERT_GT(top, box.top) << "no grey frame line found";
    const int t = top - box.top;
    EXPECT_LT(t, 12);
    // The frame and its rounded corners.
    EXPECT_PIXEL(screen, box.left, top + 3, kGroupFrame);
    EXPECT_PIXEL(screen, box.left + 20, box.bottom - 1, kGroupFrame);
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
    EXPECT_GE(ink.left, box.left + 9);
    EXPECT_LT(ink.left, box.left + 13);
    EXPECT_EQ(screen.Pixel(ink.right, top), kButtonFace) << "the gap ends before the caption";
}

// Each test starts with the look off, as a new process does.
class XpLookScenario : public ::testing::Test {
  protected:
    void SetUp() override { SetXpLook(0); }
    void TearDown() override { SetXpLook(0); }
};

}  // namespace quorvane::testing
