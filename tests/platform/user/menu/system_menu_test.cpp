// The system menu model: its items by window style, the same handle on every call, deleting and
// greying items, reverting, and handles that die with their window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/current_host.h"
#include "platform/host/headless/headless_host.h"
#include "platform/user/menu/system_menu.h"
#include "platform/win32.h"

namespace {

// Every window made through Create is destroyed in TearDown before the headless host is removed.
class SystemMenuTest : public ::testing::Test {
  protected:
    void SetUp() override { layer::host::HeadlessHost::Install(); }
    void TearDown() override {
        for (HWND window : windows_) {
            DestroyWindow(window);
        }
        layer::host::Install(nullptr);
    }
    // Top-level windows of the stock "Static" class; only the style varies between tests.
    HWND Create(DWORD style) {
        HWND window = CreateWindowExA(0, "Static", "menu", style, 0, 0, 200, 100, nullptr, nullptr,
                                      nullptr, nullptr);
        EXPECT_NE(nullptr, window);
        windows_.push_back(window);
        return window;
    }
    // The items as "id:state", in order.
    static std::vector<std::string> ItemsOf(HMENU menu) {
        std::vector<std::string> items;
        for (int index = 0; index < GetMenuItemCount(menu); ++index) {
            char line[32];
            // "%04X:%X" turns each item into its command id in four hex digits and its state in
            // hex, as in "F060:1000"; an item without an id shows 0000.
            std::snprintf(line, sizeof line, "%04X:%X", GetMenuItemID(menu, index),
                          GetMenuState(menu, static_cast<UINT>(index), MF_BYPOSITION));
            items.push_back(line);
        }
        return items;
    }

    std::vector<HWND> windows_;
};

using Items = std::vector<std::string>;

TEST_F(SystemMenuTest, ItemsFollowTheWindowsStyle) {
    const struct {
        const char* name;
        DWORD style;
        Items expected;
    } cases[] = {
        // The program's main window: caption and system menu, no boxes, no sizing frame.
        {"fixed", 0x02C80000, {"F010:0", "0000:803", "F060:1000"}},
        {"overlapped",
         WS_OVERLAPPEDWINDOW,
         {"F120:1", "F010:0", "F000:0", "F020:0", "F030:0", "0000:803", "F060:1000"}},
        {"minimise box only",
         WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
         {"F120:1", "F010:0", "F000:1", "F020:0", "F030:1", "0000:803", "F060:1000"}},
    };
    // Each case gets a fresh window, and its items are compared in order.
    for (const auto& test : cases) {
        HMENU menu = GetSystemMenu(Create(test.style), FALSE);
        ASSERT_NE(nullptr, menu) << test.name;
        EXPECT_EQ(test.expected, ItemsOf(menu)) << test.name;
    }
    // WS_POPUP alone has no WS_SYSMENU.
    EXPECT_EQ(nullptr, GetSystemMenu(Create(WS_POPUP), FALSE)) << "no WS_SYSMENU, no menu";
}

TEST_F(SystemMenuTest, TextsNameTheCommandsInChinese) {
    HMENU menu = GetSystemMenu(Create(0x02C80000), FALSE);
    char text[64];
    // The count 8 is the number of bytes copied, without the terminator.
    ASSERT_EQ(8, GetMenuStringA(menu, SC_MOVE, text, sizeof text, MF_BYCOMMAND));
    EXPECT_STREQ("\xD2\xC6\xB6\xAF(&M)", text);
    // Position 2 is the third item, which is the SC_CLOSE entry in this style's list.
    GetMenuStringA(menu, 2, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ("\xB9\xD8\xB1\xD5(&C)\tAlt+F4", text);
    // A 4-byte buffer takes 3 bytes plus the terminator, and the call returns 3.
    EXPECT_EQ(3, GetMenuStringA(menu, SC_CLOSE, text, 4, MF_BYCOMMAND)) << "cut to the buffer";
    EXPECT_STREQ("\xB9\xD8\xB1", text);
}

TEST_F(SystemMenuTest, DeleteEnableAndRevert) {
    HWND window = Create(0x02C80000);
    HMENU menu = GetSystemMenu(window, FALSE);
    EXPECT_EQ(menu, GetSystemMenu(window, FALSE));
    // EnableMenuItem returns the earlier state, so the second call reports the grey that the first
    // one set; an unknown id gives -1.
    EXPECT_EQ(MF_ENABLED, EnableMenuItem(menu, SC_CLOSE, MF_BYCOMMAND | MF_GRAYED));
    EXPECT_EQ(MF_GRAYED, EnableMenuItem(menu, SC_CLOSE, MF_BYCOMMAND | MF_ENABLED));
    EXPECT_EQ(-1, EnableMenuItem(menu, 0x1234, MF_BYCOMMAND | MF_GRAYED));

    EXPECT_TRUE(DeleteMenu(menu, SC_MOVE, MF_BYCOMMAND));
    EXPECT_EQ((Items{"0000:803", "F060:1000"}), ItemsOf(menu));
    // Clearing the error first makes sure the code read below comes from the failing delete.
    SetLastError(0);
    EXPECT_FALSE(DeleteMenu(menu, SC_MOVE, MF_BYCOMMAND));
    EXPECT_EQ(static_cast<DWORD>(ERROR_MENU_ITEM_NOT_FOUND), GetLastError());
    // Position 0 is now the id-0000 item; after it is removed only one item remains, at position
    // 0, so position 1 fails.
    EXPECT_TRUE(RemoveMenu(menu, 0, MF_BYPOSITION));
    EXPECT_FALSE(RemoveMenu(menu, 1, MF_BYPOSITION));
    EXPECT_EQ((Items{"F060:1000"}), ItemsOf(menu));

    // Reverting returns null yet refills the menu, so the next call gives the same handle with all
    // 3 items again.
    EXPECT_EQ(nullptr, GetSystemMenu(window, TRUE));
    EXPECT_EQ(menu, GetSystemMenu(window, FALSE)) << "reverting keeps the handle";
    EXPECT_EQ(3, GetMenuItemCount(menu));
}

TEST_F(SystemMenuTest, StatesFollowTheStyleWhenThePopupUpdatesThem) {
    HWND window = Create(WS_OVERLAPPEDWINDOW);
    HMENU menu = GetSystemMenu(window, FALSE);
    layer::user::Menu* model = layer::user::MenuTable::Instance().Find(menu);
    ASSERT_NE(nullptr, model);
    // Compared with the overlapped list, the first item's state goes from 1 to 0 and the second,
    // third and fifth go from 0 to 1; the rest stay the same.
    layer::user::MenuTable::Instance().UpdateStates(*model, WS_OVERLAPPEDWINDOW | WS_MAXIMIZE);
    EXPECT_EQ((Items{"F120:0", "F010:1", "F000:1", "F020:0", "F030:1", "0000:803", "F060:1000"}),
              ItemsOf(menu));
}

TEST_F(SystemMenuTest, HandlesDieWithTheirWindowAndMadeUpOnesFail) {
    HWND window = Create(0x02C80000);
    HMENU menu = GetSystemMenu(window, FALSE);
    DestroyWindow(window);
    // The list is cleared so that TearDown does not destroy the window a second time.
    windows_.clear();
    // The dead window's menu, a null handle and a made-up value all fail in the same way.
    for (HMENU bad : {menu, static_cast<HMENU>(nullptr), reinterpret_cast<HMENU>(0x1234)}) {
        SetLastError(0);
        EXPECT_EQ(-1, GetMenuItemCount(bad));
        EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_MENU_HANDLE), GetLastError());
        EXPECT_FALSE(DeleteMenu(bad, SC_CLOSE, MF_BYCOMMAND));
        EXPECT_EQ(static_cast<UINT>(-1), GetMenuState(bad, SC_CLOSE, MF_BYCOMMAND));
    }
    SetLastError(0);
    // Once the window is gone, asking for its system menu gives null and sets the invalid-window
    // error.
    EXPECT_EQ(nullptr, GetSystemMenu(window, FALSE));
    EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE), GetLastError());
}

}  // namespace
