// The edit control's messages: EM_SETSEL's rules, limits, notifications, undo, typed double-byte
// characters, styles, text retrieval and the colour query, as Windows and the probe answer them.
#include <gtest/gtest.h>

#include "platform/testing/screen.h"
#include "tests/platform/user/controls/edit/edit_test_support.h"

namespace layer::user::edit::testing {
namespace {

using Selection = std::pair<DWORD, DWORD>;

TEST_F(EditTest, SetSelectionFollowsTheDocumentedRules) {
    HWND edit = CreateEdit(ES_LEFT | ES_AUTOHSCROLL, "abc");
    EXPECT_EQ(SelectionOf(edit), Selection(0, 0)) << "after creation";
    // Each row starts from the selection the row before left, as the probe ran them.
    struct Row {
        int start;
        int end;
        Selection expected;
    };
    const Row rows[] = {
        {2, 1, {1, 2}},   // the lower end comes first
        {-1, 0, {1, 1}},  // -1 collapses onto the caret, which was at 1
        {1, 99, {1, 3}},  // clamped to the text
        {0, -1, {0, 3}},  // everything
        {-5, 2, {2, 3}},  // other negative starts count as huge unsigned values
    };
    for (const Row& row : rows) {
        SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(row.start), row.end);
        EXPECT_EQ(SelectionOf(edit), row.expected) << "EM_SETSEL " << row.start << ", " << row.end;
    }
    EXPECT_EQ(SendMessageA(edit, EM_GETSEL, 0, 0), MAKELRESULT(2, 3));
}

TEST_F(EditTest, PositionsInsideADoubleByteCharacterSnapToItsStart) {
    HWND edit = CreateEdit(ES_LEFT | ES_AUTOHSCROLL, Gbk("中奖12").c_str());
    SendMessageA(edit, EM_SETSEL, 1, 3);
    EXPECT_EQ(SelectionOf(edit), Selection(0, 2));
    SetWindowTextA(edit, Gbk("中奖12").c_str());
    EXPECT_EQ(SelectionOf(edit), Selection(0, 0)) << "setting the text puts the caret first";
}

// A lone lead byte (0x81 before 0x1F, which cannot trail it) pairs with the byte that a change
// brings next to it. The caret then stands before the new character, and editing goes on there.
TEST_F(EditTest, AChangeThatJoinsALoneLeadByteLeavesTheCaretBeforeTheNewCharacter) {
    struct Case {
        DWORD style;
        const char* text;
        DWORD selectionStart;
        DWORD selectionEnd;
        const char* replacement;
        std::string joined;
    };
    const Case cases[] = {
        // Removing the byte between them joins 0x81 and 'A'.
        {ES_LEFT | ES_AUTOHSCROLL,
         "\x81\x1F"
         "A",
         1, 2, "",
         "\x81"
         "A"},
        // Inserting a lead byte before 'A', in a box that must check that the text still fits.
        {ES_LEFT, "A", 0, 0, "\x81",
         "\x81"
         "A"},
    };
    for (const Case& each : cases) {
        HWND edit = CreateEdit(each.style, each.text);
        SendMessageA(edit, EM_SETSEL, each.selectionStart, each.selectionEnd);
        SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(each.replacement));
        EXPECT_EQ(TextOf(edit), each.joined);
        EXPECT_EQ(SelectionOf(edit), Selection(0, 0));
        SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("x"));
        EXPECT_EQ(TextOf(edit), "x" + each.joined);
        DestroyWindow(edit);
    }
}

TEST_F(EditTest, LimitStartsAt30000AndZeroMeansTheLargest) {
    HWND edit = CreateEdit();
    EXPECT_EQ(SendMessageA(edit, EM_GETLIMITTEXT, 0, 0), 30000);
    SendMessageA(edit, EM_LIMITTEXT, 0, 0);
    EXPECT_EQ(SendMessageA(edit, EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFE);
    SendMessageA(edit, EM_SETLIMITTEXT, 3, 0);
    Parent().notifications.clear();
    Type(edit, "abcd");
    EXPECT_EQ(TextOf(edit), "abc");
    EXPECT_EQ(Parent().notifications.back(), EN_MAXTEXT);
    SetWindowTextA(edit, "longer than the limit");
    EXPECT_EQ(TextOf(edit), "longer than the limit") << "the limit binds the user only";
    SendMessageA(edit, EM_SETSEL, 0, -1);
    SendMessageA(edit, EM_SETLIMITTEXT, 4, 0);
    Type(edit, Gbk("中奖"));
    EXPECT_EQ(TextOf(edit), Gbk("中奖"));
    Type(edit, "x");
    EXPECT_EQ(TextOf(edit), Gbk("中奖")) << "full: nothing more goes in";
}

TEST_F(EditTest, NotificationsReachTheParentInOrder) {
    HWND edit = CreateEdit(ES_LEFT | ES_AUTOHSCROLL, "created");
    EXPECT_TRUE(Parent().notifications.empty()) << "the text given at creation notifies nobody";
    SetFocus(edit);
    Type(edit, "ab");
    SetWindowTextA(edit, "x");
    SetFocus(parent_);
    const std::vector<WORD> expected = {EN_SETFOCUS, EN_UPDATE, EN_CHANGE, EN_UPDATE,
                                        EN_CHANGE,   EN_UPDATE, EN_CHANGE, EN_KILLFOCUS};
    EXPECT_EQ(Parent().notifications, expected);
}

TEST_F(EditTest, UndoTakesBackARunOfTypingOrDeletingAndThenRedoesIt) {
    HWND edit = CreateEdit(ES_LEFT | ES_AUTOHSCROLL, "ab");
    EXPECT_FALSE(SendMessageA(edit, EM_CANUNDO, 0, 0));
    SendMessageA(edit, EM_SETSEL, 2, 2);
    Type(edit, "cd");
    EXPECT_TRUE(SendMessageA(edit, EM_CANUNDO, 0, 0));
    SendMessageA(edit, EM_UNDO, 0, 0);
    EXPECT_EQ(TextOf(edit), "ab");
    SendMessageA(edit, EM_UNDO, 0, 0);
    EXPECT_EQ(TextOf(edit), "abcd");
    Type(edit, "\b\b");
    EXPECT_EQ(TextOf(edit), "ab");
    SendMessageA(edit, WM_CHAR, 0x1A, 1);  // Ctrl+Z
    EXPECT_EQ(TextOf(edit), "abcd");
    SendMessageA(edit, EM_SETSEL, 1, 3);
    Type(edit, "X");
    SendMessageA(edit, EM_UNDO, 0, 0);
    EXPECT_EQ(TextOf(edit), "abcd") << "typing over a selection undoes as one change";
}

TEST_F(EditTest, DoubleByteCharactersArriveInTwoBytesAndLeaveWhole) {
    HWND edit = CreateEdit();
    Type(edit, Gbk("中") + "1" + Gbk("１"));
    EXPECT_EQ(TextOf(edit), Gbk("中1１"));
    Type(edit, "\b");
    EXPECT_EQ(TextOf(edit), Gbk("中1"));
    SendMessageA(edit, EM_SETSEL, 0, 0);
    SendMessageA(edit, WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_EQ(TextOf(edit), "1");
    // A lead byte followed by a byte that cannot trail it is dropped; the byte counts alone.
    SendMessageA(edit, EM_SETSEL, 1, 1);
    Type(edit, "\xD6\x1Fy\xD6/");
    EXPECT_EQ(TextOf(edit), "1y/");
}

TEST_F(EditTest, StylesFilterWhatIsTyped) {
    struct Row {
        DWORD style;
        const char* typed;
        const char* expected;
    };
    const Row rows[] = {
        {ES_NUMBER, "a1b2", "12"},
        {ES_UPPERCASE, "aB1", "AB1"},
        {ES_LOWERCASE, "aB1", "ab1"},
        {ES_READONLY, "ab", ""},
    };
    for (const Row& row : rows) {
        HWND edit = CreateEdit(ES_AUTOHSCROLL | row.style);
        Type(edit, row.typed);
        EXPECT_EQ(TextOf(edit), row.expected) << "style " << std::hex << row.style;
        DestroyWindow(edit);
    }
}

TEST_F(EditTest, ReplaceSelectionKeepsTheFirstLineAndIgnoresReadOnly) {
    HWND edit = CreateEdit(ES_AUTOHSCROLL | ES_READONLY, "abc");
    SendMessageA(edit, EM_SETSEL, 1, 2);
    SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("XY\r\nsecond"));
    EXPECT_EQ(TextOf(edit), "aXYc");
    EXPECT_EQ(SelectionOf(edit), Selection(3, 3));
    SendMessageA(edit, EM_SETREADONLY, FALSE, 0);
    EXPECT_EQ(GetWindowLongA(edit, GWL_STYLE) & ES_READONLY, 0);
    Type(edit, "z");
    EXPECT_EQ(TextOf(edit), "aXYzc");
}

TEST_F(EditTest, GetTextNeverSplitsACharacterAndBigSelectionsAnswerMinusOne) {
    HWND edit = CreateEdit(ES_AUTOHSCROLL, Gbk("中奖").c_str());
    char buffer[4] = {'?', '?', '?', '?'};
    EXPECT_EQ(SendMessageA(edit, WM_GETTEXT, 4, reinterpret_cast<LPARAM>(buffer)), 2);
    EXPECT_EQ(std::string(buffer), Gbk("中"));
    EXPECT_EQ(SendMessageA(edit, WM_GETTEXT, 0, reinterpret_cast<LPARAM>(buffer)), 0);
    EXPECT_EQ(SendMessageA(edit, WM_GETTEXT, 10, 0), 0);

    SetWindowTextA(edit, std::string(70000, 'a').c_str());
    SendMessageA(edit, EM_SETSEL, 0, -1);
    EXPECT_EQ(SendMessageA(edit, EM_GETSEL, 0, 0), -1);
    EXPECT_EQ(SelectionOf(edit), Selection(0, 70000));
}

TEST_F(EditTest, AsksTheParentForColoursAndPaintsWithTheAnswer) {
    Parent().brush = CreateSolidBrush(RGB(255, 255, 0));
    Parent().backgroundColour = RGB(255, 255, 0);
    HWND edit = CreateEdit(ES_AUTOHSCROLL, "");
    layer::testing::Screen screen(*host_);
    POINT inside = OnScreen(edit, 40, 10);
    EXPECT_EQ(screen.Pixel(inside.x, inside.y), RGB(255, 255, 0));
    ASSERT_FALSE(Parent().colourQueries.empty());
    EXPECT_EQ(Parent().colourQueries.back(), static_cast<UINT>(WM_CTLCOLOREDIT));

    SendMessageA(edit, EM_SETREADONLY, TRUE, 0);
    Pump();
    EXPECT_EQ(Parent().colourQueries.back(), static_cast<UINT>(WM_CTLCOLORSTATIC));
    DeleteObject(Parent().brush);
    Parent().brush = nullptr;
    InvalidateRect(edit, nullptr, TRUE);
    Pump();
    EXPECT_EQ(screen.Pixel(inside.x, inside.y), GetSysColor(COLOR_BTNFACE))
        << "without an answer a read-only box takes the default static colours";
}

// A box as narrow as the program's entry (44 x 17 inside its edge), filled by typing: the text
// scrolls by whole characters just far enough to show the caret, and nothing is drawn into the
// margins. The positions of the first character were read from the reference implementation
// with the same font.
TEST_F(EditTest, TypedTextScrollsByWholeCharactersAndLeavesTheMarginsBlank) {
    HWND edit = CreateEdit(ES_LEFT | ES_AUTOHSCROLL, "");
    SetWindowPos(edit, nullptr, 0, 0, 48, 21, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT client{};
    GetClientRect(edit, &client);
    ASSERT_EQ(client.right, 44);
    EXPECT_EQ(SendMessageA(edit, EM_GETMARGINS, 0, 0), MAKELRESULT(1, 2));
    RECT format{};
    SendMessageA(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    EXPECT_EQ(format.left, 2);
    EXPECT_EQ(format.right, 41);

    const std::string letters = "abcdefghijklmnopqrstuvwxyz";
    const int firstCharacterX[] = {2,   2,   2,   2,   2,    2,    -4,   -11, -11,
                                   -17, -24, -24, -34, -47,  -50,  -59,  -62, -73,
                                   -73, -80, -87, -94, -101, -106, -111, -115};
    for (size_t index = 0; index < letters.size(); ++index) {
        Type(edit, letters.substr(index, 1));
        const LRESULT position = SendMessageA(edit, EM_POSFROMCHAR, 0, 0);
        EXPECT_EQ(static_cast<short>(LOWORD(position)), firstCharacterX[index])
            << "after typing " << letters.substr(0, index + 1);
    }
    // Moving the caret past an edge brings it back to about the middle of the box, but the end
    // of the text never leaves the right edge.
    const struct {
        WPARAM key;
        int presses;
        int firstCharacterX;
    } moves[] = {
        {VK_LEFT, 6, -115}, {VK_LEFT, 1, -94},  {VK_LEFT, 1, -94},  {VK_HOME, 1, 2},
        {VK_RIGHT, 6, 2},   {VK_RIGHT, 1, -17}, {VK_RIGHT, 3, -17}, {VK_RIGHT, 1, -34},
        {VK_RIGHT, 2, -34}, {VK_RIGHT, 1, -59}, {VK_END, 1, -115},
    };
    for (const auto& move : moves) {
        for (int press = 0; press < move.presses; ++press) {
            SendMessageA(edit, WM_KEYDOWN, move.key, 1);
        }
        const LRESULT position = SendMessageA(edit, EM_POSFROMCHAR, 0, 0);
        EXPECT_EQ(static_cast<short>(LOWORD(position)), move.firstCharacterX)
            << "caret at " << SelectionOf(edit).second;
    }

    Pump();
    layer::testing::Screen screen(*host_);
    const COLORREF background = GetSysColor(COLOR_WINDOW);
    int inked = 0;
    for (int y = 0; y < client.bottom; ++y) {
        for (int x = 0; x < client.right; ++x) {
            const POINT at = OnScreen(edit, x, y);
            const bool blank = screen.Pixel(at.x, at.y) == background;
            if (x < format.left || x >= format.right) {
                EXPECT_TRUE(blank) << "ink in a margin at " << x << ", " << y;
            } else {
                inked += blank ? 0 : 1;
            }
        }
    }
    EXPECT_GT(inked, 40) << "the end of the text shows";
}

TEST_F(EditTest, MarginsFollowTheFontAndEmSetMargins) {
    HWND edit = CreateEdit(ES_LEFT | ES_AUTOHSCROLL, "");
    const struct {
        WPARAM which;
        WORD left, right;
        LRESULT expected;
    } cases[] = {
        {EC_LEFTMARGIN | EC_RIGHTMARGIN, EC_USEFONTINFO, EC_USEFONTINFO, MAKELRESULT(3, 3)},
        {EC_LEFTMARGIN, 7, 9, MAKELRESULT(7, 3)},
        {EC_RIGHTMARGIN, 9, 5, MAKELRESULT(7, 5)},
        {0, 20, 20, MAKELRESULT(7, 5)},
    };
    for (const auto& c : cases) {
        SendMessageA(edit, EM_SETMARGINS, c.which, MAKELPARAM(c.left, c.right));
        EXPECT_EQ(SendMessageA(edit, EM_GETMARGINS, 0, 0), c.expected)
            << "flags " << c.which << " widths " << c.left << ", " << c.right;
    }
    RECT format{};
    SendMessageA(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    RECT client{};
    GetClientRect(edit, &client);
    EXPECT_EQ(format.left, 1 + 7);
    EXPECT_EQ(format.right, client.right - 1 - 5);

    // A new font brings its own narrow margins again.
    SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), 0);
    EXPECT_EQ(SendMessageA(edit, EM_GETMARGINS, 0, 0), MAKELRESULT(1, 2));
}

TEST_F(EditTest, AnswersTheDialogCodeAndCarriesTheIBeam) {
    HWND edit = CreateEdit();
    EXPECT_EQ(SendMessageA(edit, WM_GETDLGCODE, 0, 0), 0x89);
    EXPECT_EQ(GetClassLongPtrA(edit, GCLP_HCURSOR),
              reinterpret_cast<ULONG_PTR>(LoadCursorA(nullptr, IDC_IBEAM)));
    char name[16] = {};
    GetClassNameA(edit, name, sizeof(name));
    EXPECT_STREQ(name, "Edit");
}

}  // namespace
}  // namespace layer::user::edit::testing
