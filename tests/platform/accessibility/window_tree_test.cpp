// The accessibility module's view of live windows on the headless host: labels found for
// entries, texts and selections counted in characters, clicks and focus done the way a user's
// would be.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/accessibility/window_tree.h"
#include "platform/host/headless/headless_host.h"
#include "platform/win32.h"
#include "tests/support/windows.h"

namespace layer::accessibility {
namespace {

std::vector<WORD> clicks;

LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        clicks.push_back(LOWORD(wParam));
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

class WindowTreeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        host::HeadlessHost::Install(host::HeadlessHost::kDefaultScreenSize, scale_);
        clicks.clear();
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = ParentProc;
        windowClass.lpszClassName = "TreeTestParent";
        RegisterClassA(&windowClass);
        top_ = CreateWindowExA(0, "TreeTestParent", "Top", WS_OVERLAPPEDWINDOW, 10, 10, 300, 200,
                               nullptr, nullptr, nullptr, nullptr);
        group_ = Child("Button", BS_GROUPBOX, "Group", top_);
        label_ = Child("Static", 0, "&Count", group_);
        hidden_ = Child("Static", 0, "Hidden", group_, false);
        entry_ = Child("Edit", ES_AUTOHSCROLL, "", group_);
        button_ = Child("Button", BS_PUSHBUTTON, "&Go", top_, true, 7);
        unlabelled_ = Child("Edit", 0, "", top_);
    }

    void TearDown() override {
        test_support::DestroyAllWindows();
        UnregisterClassA("TreeTestParent", nullptr);
    }

    HWND Child(const char* className, DWORD style, const char* text, HWND parent,
               bool visible = true, int id = 0) {
        return CreateWindowExA(0, className, text, WS_CHILD | (visible ? WS_VISIBLE : 0) | style, 0,
                               0, 50, 20, parent, reinterpret_cast<HMENU>(INT_PTR{id}), nullptr,
                               nullptr);
    }

    void Pump() {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_PAINT) {
                ValidateRect(message.hwnd, nullptr);
            }
            DispatchMessageA(&message);
        }
    }

    LayerWindowTree tree_;
    int scale_ = 1;
    HWND top_ = nullptr;
    HWND group_ = nullptr;
    HWND label_ = nullptr;
    HWND hidden_ = nullptr;
    HWND entry_ = nullptr;
    HWND button_ = nullptr;
    HWND unlabelled_ = nullptr;
};

TEST_F(WindowTreeTest, ExtentsAreTheScreensDevicePixels) {
    const RECT logical = tree_.ScreenRect(top_);
    EXPECT_EQ(logical.left, 10);
    EXPECT_EQ(logical.right - logical.left, 300);

    // The same window on a 200 % screen: the layer's coordinates stay, the extents double.
    for (const int scale : {2, 3}) {
        TearDown();
        scale_ = scale;
        SetUp();
        const RECT device = tree_.ScreenRect(top_);
        EXPECT_EQ(device.left, logical.left * scale) << scale;
        EXPECT_EQ(device.bottom, logical.bottom * scale) << scale;
        EXPECT_EQ(tree_.ScreenRect(nullptr).right, 0);
    }
}

TEST_F(WindowTreeTest, AnEntryIsNamedByTheLabelBeforeItOrByItsGroupBox) {
    struct Placement {
        RECT label;
        HWND expectedLabel;
        const char* expectedName;
    };
    // The entry lies at (60, 30)-(110, 50) in the group box.
    MoveWindow(entry_, 60, 30, 50, 20, FALSE);
    const Placement placements[] = {
        {{0, 30, 50, 50}, label_, "Count"},     // left of it on its line
        {{60, 0, 110, 20}, label_, "Count"},    // above it
        {{120, 30, 150, 50}, group_, "Group"},  // after it, a unit: the group box names it
        {{50, 30, 100, 50}, group_, "Group"},   // over it
    };
    for (const Placement& placement : placements) {
        MoveWindow(label_, placement.label.left, placement.label.top,
                   placement.label.right - placement.label.left,
                   placement.label.bottom - placement.label.top, FALSE);
        EXPECT_EQ(tree_.LabelOf(entry_), placement.expectedLabel) << placement.label.left;
        EXPECT_EQ(tree_.Describe(entry_).name, placement.expectedName) << placement.label.left;
    }
    // The window before this one is a push button, which names nothing, and no group box holds it.
    EXPECT_EQ(tree_.LabelOf(unlabelled_), nullptr);
    EXPECT_EQ(tree_.Describe(unlabelled_).name, "");
    EXPECT_EQ(tree_.LabelOf(label_), nullptr);
}

TEST_F(WindowTreeTest, TheTreeFollowsShowingAndDestruction) {
    EXPECT_TRUE(tree_.TopLevelWindows().empty());
    ShowWindow(top_, SW_SHOW);
    EXPECT_EQ(tree_.TopLevelWindows(), std::vector<HWND>{top_});
    EXPECT_EQ(tree_.Children(top_), (std::vector<HWND>{group_, button_, unlabelled_}));
    EXPECT_EQ(tree_.Parent(entry_), group_);
    EXPECT_NE(tree_.Describe(entry_).states & kShowing, 0u);
    EXPECT_EQ(tree_.Describe(hidden_).states & kShowing, 0u);
    DestroyWindow(button_);
    EXPECT_FALSE(tree_.Exists(button_));
    EXPECT_FALSE(tree_.Click(button_));
    EXPECT_EQ(tree_.Text(button_), "");
    EXPECT_EQ(tree_.Children(button_), std::vector<HWND>{});
}

TEST_F(WindowTreeTest, TextsAndSelectionsCountCharactersNotBytes) {
    // "中a文" in GBK: five bytes, three characters.
    SetWindowTextA(entry_,
                   "\xd6\xd0"
                   "a"
                   "\xce\xc4");
    EXPECT_EQ(tree_.Text(entry_), "中a文");
    EXPECT_EQ(tree_.Replace(entry_, 1, 2, "b文"), 2);
    EXPECT_EQ(tree_.Text(entry_), "中b文文");
    EXPECT_EQ(tree_.Caret(entry_), 3);
    EXPECT_TRUE(tree_.Select(entry_, 1, 3));
    EXPECT_EQ(tree_.Selection(entry_), (std::pair<int, int>{1, 3}));
    EXPECT_EQ(tree_.Replace(entry_, 2, -1, ""), 0);
    EXPECT_EQ(tree_.Text(entry_), "中b");
    // Offsets past the end are clamped to it.
    EXPECT_EQ(tree_.Replace(entry_, 9, 12, "!"), 1);
    EXPECT_EQ(tree_.Text(entry_), "中b!");
    // A label's text is readable but not editable.
    EXPECT_EQ(tree_.Text(label_), "&Count");
    EXPECT_EQ(tree_.Replace(label_, 0, -1, "x"), -1);
}

TEST_F(WindowTreeTest, EditsFromOutsideKeepToTheEntrysLimit) {
    SendMessageA(entry_, EM_LIMITTEXT, 5, 0);
    struct Edit {
        int start;
        int end;
        std::string text;
        int inserted;
        const char* result;
    };
    // A hundred million characters cost no more than the five that fit.
    const std::string flood(100'000'000, '7');
    const Edit edits[] = {
        {0, -1, "123456789", 5, "12345"},
        {5, 5, "x", 0, "12345"},     // full
        {0, 2, "中文", 1, "中345"},  // a double-byte character takes two of the bytes
        {0, -1, "", 0, ""},
        {0, 0,
         "ab\xff\xfe"
         "cd",
         2, "ab"},  // only whole, well-formed characters
        {0, -1, flood, 5, "77777"},
    };
    for (const Edit& edit : edits) {
        EXPECT_EQ(tree_.Replace(entry_, edit.start, edit.end, edit.text), edit.inserted)
            << edit.text.substr(0, 20);
        EXPECT_EQ(tree_.Text(entry_), edit.result) << edit.text.substr(0, 20);
    }
    // With no limit to speak of, one edit still inserts no more than a control takes by default.
    SendMessageA(entry_, EM_LIMITTEXT, 0, 0);
    EXPECT_EQ(tree_.Replace(entry_, 0, -1, flood), 30000);
    EXPECT_EQ(tree_.Replace(entry_, 30000, 30000, flood), 30000);
    EXPECT_EQ(GetWindowTextLengthA(entry_), 60000);
}

TEST_F(WindowTreeTest, CoordinatesAtTheEdgesOfTheRangeStayOutside) {
    ShowWindow(top_, SW_SHOW);
    SetWindowTextA(entry_, "50");
    const LONG edges[] = {INT32_MIN, INT32_MIN + 1, -1, INT32_MAX - 1, INT32_MAX};
    for (const LONG x : edges) {
        for (const LONG y : edges) {
            EXPECT_EQ(tree_.CharacterAt(entry_, POINT{x, y}), -1) << x << ", " << y;
        }
    }
    // Screen points wrap around as on Windows, without overflowing.
    POINT point{INT32_MIN, INT32_MAX};
    EXPECT_TRUE(ScreenToClient(entry_, &point));
    EXPECT_TRUE(ClientToScreen(entry_, &point));
    EXPECT_EQ(point.x, INT32_MIN);
    EXPECT_EQ(point.y, INT32_MAX);
    // A window far out on a 200 % screen: its extents stop at the end of the range.
    TearDown();
    scale_ = 2;
    SetUp();
    MoveWindow(top_, INT32_MAX / 2 + 1000, INT32_MIN / 2 - 1000, 300, 200, FALSE);
    const RECT device = tree_.ScreenRect(top_);
    EXPECT_EQ(device.right, INT32_MAX);
    EXPECT_EQ(device.top, INT32_MIN);
}

TEST_F(WindowTreeTest, CharacterBoxesLieOnTheTextInDevicePixels) {
    std::vector<LONG> widthsAtOne;
    for (const int scale : {1, 2}) {
        TearDown();
        scale_ = scale;
        SetUp();
        // "a中b": the hanzi is two bytes and one character.
        SetWindowTextA(entry_,
                       "a\xd6\xd0"
                       "b");
        const RECT entry = tree_.ScreenRect(entry_);
        std::vector<RECT> boxes;
        for (int offset = 0; offset <= 3; ++offset) {
            boxes.push_back(tree_.CharacterRect(entry_, offset));
        }
        for (int offset = 0; offset < 3; ++offset) {
            const RECT& box = boxes[offset];
            EXPECT_GT(box.right, box.left) << scale << " " << offset;
            EXPECT_GT(box.bottom, box.top) << scale << " " << offset;
            EXPECT_EQ(box.right, boxes[offset + 1].left) << "each box follows the one before";
            EXPECT_TRUE(box.left >= entry.left && box.right <= entry.right &&
                        box.top >= entry.top && box.bottom <= entry.bottom)
                << "inside the entry";
            const POINT middle{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
            EXPECT_EQ(tree_.CharacterAt(entry_, middle), offset) << scale;
            EXPECT_EQ(tree_.CharacterAt(entry_, POINT{box.left, box.top}), offset) << scale;
            EXPECT_EQ(tree_.CharacterAt(entry_, POINT{box.right - 1, box.top}), offset) << scale;
            if (scale == 1) {
                widthsAtOne.push_back(box.right - box.left);
            } else {
                EXPECT_EQ(box.right - box.left, widthsAtOne[offset] * scale) << offset;
            }
        }
        EXPECT_GT(boxes[1].right - boxes[1].left, boxes[0].right - boxes[0].left)
            << "the hanzi is wider than the letter";
        EXPECT_EQ(boxes[3].right, boxes[3].left) << "the caret's place after the text";
        EXPECT_EQ(tree_.CharacterRect(entry_, 4).right, 0) << "past the end";
        EXPECT_EQ(tree_.CharacterRect(entry_, -1).right, 0);
        EXPECT_EQ(tree_.CharacterRect(label_, 0).right, 0) << "a label is not an entry";
        EXPECT_EQ(tree_.CharacterAt(entry_, POINT{entry.right + 5, entry.top + 2}), -1);
        EXPECT_EQ(tree_.CharacterAt(label_, POINT{boxes[0].left, boxes[0].top}), -1);
    }
}

TEST_F(WindowTreeTest, APasswordIsNotGivenOut) {
    HWND password = Child("Edit", ES_PASSWORD,
                          "\xd6\xd0"
                          "ab",
                          top_);
    EXPECT_EQ(tree_.Text(password), "***");
}

TEST_F(WindowTreeTest, AClickReachesTheParentFromTheMessageLoop) {
    ShowWindow(top_, SW_SHOW);
    EXPECT_TRUE(tree_.Click(button_));
    EXPECT_TRUE(clicks.empty()) << "the click must wait for the message loop";
    Pump();
    EXPECT_EQ(clicks, std::vector<WORD>{7});
    // Nothing that is not a push button is clicked, nor a disabled button.
    EXPECT_FALSE(tree_.Click(group_));
    EnableWindow(button_, FALSE);
    EXPECT_FALSE(tree_.Click(button_));
}

TEST_F(WindowTreeTest, FocusGoesWhereTheModuleAsks) {
    ShowWindow(top_, SW_SHOW);
    EXPECT_TRUE(tree_.Focus(entry_));
    EXPECT_EQ(GetFocus(), entry_);
    EXPECT_NE(tree_.Describe(entry_).states & kFocused, 0u);
    EXPECT_NE(tree_.Describe(top_).states & kActive, 0u);
    // Labels and group boxes never take the focus.
    EXPECT_FALSE(tree_.Focus(label_));
    EXPECT_FALSE(tree_.Focus(group_));
    EXPECT_EQ(GetFocus(), entry_);
}

}  // namespace
}  // namespace layer::accessibility
