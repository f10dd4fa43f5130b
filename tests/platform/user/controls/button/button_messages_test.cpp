// The Button class's messages: state and check bits, the automatic check boxes and radio buttons,
// styles, fonts, dialog codes and hit-testing.
#include <gtest/gtest.h>

#include <vector>

#include "platform/testing/scenario.h"
#include "platform/win32.h"
#include "tests/platform/user/controls/button/control_test_window.h"

namespace layer::testing {
namespace {

// Runs the body with a parent window on a fresh headless screen, then destroys the parent.
template <typename Body>
void WithParent(Body body) {
    Scenario s;
    s.Run([&] {
        // CreateControlParent also resets the shared ParentRecord, so clicks counted in an earlier
        // test are never seen here.
        HWND parent = CreateControlParent({0, 0, 300, 200});
        // On failure ASSERT_NE returns from this lambda, so neither the body nor the cleanup runs;
        // there is no window to destroy then.
        ASSERT_NE(parent, nullptr);
        body(parent);
        ::DestroyWindow(parent);
        // DestroyWindow sends WM_DESTROY, and the parent's handler posts WM_QUIT. This loop
        // removes that message and anything else still queued without dispatching it, so the queue
        // is empty when the lambda returns.
        MSG message;
        while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        }
    });
}

TEST(ButtonMessages, PushButtonsKeepThePushedAndFocusBitsButNoCheck) {
    WithParent([](HWND parent) {
        HWND button = CreateControl(parent, "Button", "OK", BS_PUSHBUTTON, {0, 0, 75, 23}, 1);
        // A new push button reports no state bits at all.
        EXPECT_EQ(StateOf(button), 0u);
        ::SendMessageA(button, BM_SETSTATE, TRUE, 0);
        EXPECT_EQ(StateOf(button), static_cast<UINT>(BST_PUSHED));
        ::SetFocus(button);
        // Focus adds BST_FOCUS and leaves BST_PUSHED alone, so the bits are independent of each
        // other.
        EXPECT_EQ(StateOf(button), static_cast<UINT>(BST_PUSHED | BST_FOCUS));
        ::SendMessageA(button, BM_SETSTATE, FALSE, 0);
        ::SendMessageA(button, BM_SETCHECK, BST_CHECKED, 0);
        EXPECT_EQ(::SendMessageA(button, BM_GETCHECK, 0, 0), BST_UNCHECKED)
            << "a push button has no check";
        // Unpushing clears only BST_PUSHED. The ignored BM_SETCHECK added nothing, so only the
        // focus bit is left.
        EXPECT_EQ(StateOf(button), static_cast<UINT>(BST_FOCUS));
        ::SendMessageA(button, BM_CLICK, 0, 0);
        // ClicksOf counts the BN_CLICKED entries that the parent recorded for this handle, so a
        // single BM_CLICK must add exactly one.
        EXPECT_EQ(ClicksOf(button), 1) << "BM_CLICK notifies like a click";
    });
}

// Each row gives the check expected after each successive click, so its length is also the number
// of clicks and of BN_CLICKED notifications. For example, BS_AUTO3STATE goes unchecked, checked,
// indeterminate, unchecked, while the non-automatic styles never move.
TEST(ButtonMessages, ClicksCycleTheChecksOfTheAutomaticTypesOnly) {
    struct Case {
        DWORD style;
        std::vector<LRESULT> checksAfterClicks;
    };
    const Case cases[] = {
        {BS_AUTOCHECKBOX, {BST_CHECKED, BST_UNCHECKED, BST_CHECKED}},
        {BS_AUTO3STATE, {BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED}},
        {BS_CHECKBOX, {BST_UNCHECKED, BST_UNCHECKED}},
        {BS_3STATE, {BST_UNCHECKED}},
        {BS_AUTORADIOBUTTON, {BST_CHECKED, BST_CHECKED}},
        {BS_RADIOBUTTON, {BST_UNCHECKED}},
    };
    WithParent([&](HWND parent) {
        for (const Case& test : cases) {
            // Every button reuses id 7 and the same rectangle. Each one is destroyed before the
            // next is made.
            HWND button = CreateControl(parent, "Button", "x", test.style, {0, 0, 80, 20}, 7);
            for (size_t click = 0; click < test.checksAfterClicks.size(); ++click) {
                ::SendMessageA(button, BM_CLICK, 0, 0);
                EXPECT_EQ(::SendMessageA(button, BM_GETCHECK, 0, 0), test.checksAfterClicks[click])
                    << "style " << test.style << " after click " << click + 1;
            }
            // BM_CLICK notifies for every style, including the ones whose check never changes.
            EXPECT_EQ(ClicksOf(button), static_cast<int>(test.checksAfterClicks.size()));
            ::DestroyWindow(button);
        }
    });
}

TEST(ButtonMessages, SetCheckAcceptsIndeterminateOnlyForThreeStateBoxes) {
    WithParent([](HWND parent) {
        HWND twoState = CreateControl(parent, "Button", "a", BS_CHECKBOX, {0, 0, 80, 20}, 1);
        HWND threeState = CreateControl(parent, "Button", "b", BS_3STATE, {0, 20, 80, 40}, 2);
        ::SendMessageA(twoState, BM_SETCHECK, BST_INDETERMINATE, 0);
        ::SendMessageA(threeState, BM_SETCHECK, BST_INDETERMINATE, 0);
        // A two-state box told BST_INDETERMINATE reports BST_CHECKED rather than refusing the
        // value.
        EXPECT_EQ(::SendMessageA(twoState, BM_GETCHECK, 0, 0), BST_CHECKED);
        EXPECT_EQ(::SendMessageA(threeState, BM_GETCHECK, 0, 0), BST_INDETERMINATE);
        ::SendMessageA(threeState, BM_SETCHECK, 0x7F, 0);
        EXPECT_EQ(::SendMessageA(threeState, BM_GETCHECK, 0, 0) & ~3, 0)
            << "only check bits are kept";
        // CheckDlgButton finds the child by id through the parent; id 1 is twoState.
        EXPECT_TRUE(::CheckDlgButton(parent, 1, BST_UNCHECKED));
        EXPECT_EQ(::IsDlgButtonChecked(parent, 1), 0u);
        // No child has id 99, so the call returns FALSE.
        EXPECT_FALSE(::CheckDlgButton(parent, 99, BST_CHECKED)) << "no such control";
    });
}

TEST(ButtonMessages, AnAutomaticRadioButtonUnchecksTheOthersOfItsGroupOnly) {
    WithParent([](HWND parent) {
        const DWORD radio = BS_AUTORADIOBUTTON;
        // WS_GROUP starts a group, so first and second share one group and nextGroup starts
        // another. Clicking second unchecks first, but it leaves nextGroup checked from its own
        // click.
        HWND first = CreateControl(parent, "Button", "1", radio | WS_GROUP, {0, 0, 80, 20}, 1);
        HWND second = CreateControl(parent, "Button", "2", radio, {0, 20, 80, 40}, 2);
        HWND nextGroup = CreateControl(parent, "Button", "3", radio | WS_GROUP, {0, 40, 80, 60}, 3);
        ::SendMessageA(first, BM_CLICK, 0, 0);
        ::SendMessageA(nextGroup, BM_CLICK, 0, 0);
        ::SendMessageA(second, BM_CLICK, 0, 0);
        EXPECT_EQ(::SendMessageA(first, BM_GETCHECK, 0, 0), BST_UNCHECKED);
        EXPECT_EQ(::SendMessageA(second, BM_GETCHECK, 0, 0), BST_CHECKED);
        EXPECT_EQ(::SendMessageA(nextGroup, BM_GETCHECK, 0, 0), BST_CHECKED);
    });
}

TEST(ButtonMessages, DialogCodesSayWhatKindOfButtonItIs) {
    struct Case {
        DWORD style;
        LRESULT code;
    };
    // Only the push buttons add a default or undefault flag, and the group box answers DLGC_STATIC
    // without DLGC_BUTTON.
    const Case cases[] = {
        {BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
        {BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
        {BS_GROUPBOX, DLGC_STATIC},
        {BS_AUTOCHECKBOX, DLGC_BUTTON},
        {BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
    };
    WithParent([&](HWND parent) {
        for (const Case& test : cases) {
            HWND button = CreateControl(parent, "Button", "x", test.style, {0, 0, 80, 20}, 1);
            EXPECT_EQ(::SendMessageA(button, WM_GETDLGCODE, 0, 0), test.code)
                << "style " << test.style;
            ::DestroyWindow(button);
        }
    });
}

TEST(ButtonMessages, SetStyleChangesTheTypeAndKeepsTheWindowStyles) {
    WithParent([](HWND parent) {
        HWND button =
            CreateControl(parent, "Button", "OK", BS_PUSHBUTTON | WS_TABSTOP, {0, 0, 75, 23}, 1);
        ::SendMessageA(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
        const DWORD style = static_cast<DWORD>(::GetWindowLongA(button, GWL_STYLE));
        // BS_TYPEMASK isolates the type bits, so this checks that the type was replaced.
        EXPECT_EQ(style & BS_TYPEMASK, static_cast<DWORD>(BS_DEFPUSHBUTTON));
        // The window style bits outside the type mask must survive BM_SETSTYLE.
        EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE | WS_TABSTOP),
                  static_cast<DWORD>(WS_CHILD | WS_VISIBLE | WS_TABSTOP));
    });
}

TEST(ButtonMessages, FontsAreKeptAsGivenAndClassNamesAreTheSystemOnes) {
    WithParent([](HWND parent) {
        HWND button = CreateControl(parent, "bUtToN", "OK", BS_PUSHBUTTON, {0, 0, 75, 23}, 1);
        ASSERT_NE(button, nullptr) << "class names are matched without regard to case";
        char name[16] = {};
        ::GetClassNameA(button, name, sizeof name);
        EXPECT_STREQ(name, "Button");
        // Zero means no font has been set yet.
        EXPECT_EQ(::SendMessageA(button, WM_GETFONT, 0, 0), 0);
        // A negative height asks for a font matched by character height.
        HFONT font =
            ::CreateFontA(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "");
        ::SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        // The same handle comes back. The button is destroyed before the font is deleted, so it
        // never holds a deleted font.
        EXPECT_EQ(::SendMessageA(button, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(font));
        ::DestroyWindow(button);
        ::DeleteObject(font);
    });
}

TEST(ButtonMessages, GroupBoxesAreTransparentToTheMouseAndNeverTakeTheFocus) {
    WithParent([](HWND parent) {
        // The parent's client origin is the screen origin, so (50, 50) lies inside the group box
        // in both coordinate systems.
        HWND group = CreateControl(parent, "Button", "G", BS_GROUPBOX, {10, 10, 200, 150}, 1);
        HWND button = CreateControl(parent, "Button", "B", BS_PUSHBUTTON, {0, 160, 75, 183}, 2);
        ::SetFocus(button);
        EXPECT_EQ(::SendMessageA(group, WM_NCHITTEST, 0, MAKELPARAM(50, 50)), HTTRANSPARENT);
        // A child that answers HTTRANSPARENT is passed over, so the point falls to the parent.
        EXPECT_EQ(::WindowFromPoint(POINT{50, 50}), parent);
        ::SendMessageA(group, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        ::SendMessageA(group, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
        ::SendMessageA(group, WM_KEYDOWN, VK_SPACE, 0);
        ::SendMessageA(group, WM_KEYUP, VK_SPACE, 0);
        ::SendMessageA(group, BM_CLICK, 0, 0);
        // Neither mouse, keyboard nor BM_CLICK moves the focus to a group box.
        EXPECT_EQ(::GetFocus(), button);
        EXPECT_EQ(::GetCapture(), nullptr);
        EXPECT_EQ(ClicksOf(group), 0);
    });
}

}  // namespace
}  // namespace layer::testing
