// Painting: where window DCs may draw (WS_CLIPCHILDREN, WS_CLIPSIBLINGS, WS_EX_TRANSPARENT), the
// order of WM_PAINT, and what the RDW_ flags send and when.
#include <gtest/gtest.h>

#include "tests/platform/user/window_test_support.h"

namespace layer::user::testing {
namespace {

using Log = std::vector<std::string>;

// The three colours compared with screen pixels below; kBlack is what the ClipChildren case
// expects where the parent may not draw.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Fixture for the painting tests: every helper works on a 300 by 200 client placed at screen (100,
// 100).
class PaintingTest : public WindowTest {
  protected:
    // A frameless top-level window at (100, 100), so that client and screen differ by a shift.
    HWND CreateTop(DWORD extraStyle) {
        return Create("top", WS_POPUP | WS_VISIBLE | extraStyle, 100, 100, 300, 200);
    }
    // Fills a window's whole client area through GetDC and shows the result.
    void FillClient(HWND window, COLORREF color) {
        // GetDC gives a DC for the client area; drawing through it shows on screen at ReleaseDC,
        // as DrawingThroughGetDcShowsOnReleaseWithoutWaitingForTheQueue checks.
        HDC dc = GetDC(window);
        ASSERT_NE(dc, nullptr);
        RECT client;
        GetClientRect(window, &client);
        HBRUSH brush = CreateSolidBrush(color);
        FillRect(dc, &client, brush);
        DeleteObject(brush);
        // ReleaseDC returns 1 when it released a DC handed out by GetDC; the Pump after it runs
        // any paint the fill caused.
        EXPECT_EQ(ReleaseDC(window, dc), 1);
        Pump();
    }
    // Lets every pending paint happen first, so that fills are not painted over afterwards.
    void Settle() { Pump(); }
};

// One row per style combination: the styles given to the parent and the two children, and the
// colour expected at two pixels after the fills.
struct ClipCase {
    const char* name;
    DWORD parentStyle;
    DWORD lowerStyle;
    DWORD upperExStyle;
    COLORREF parentFillAtUpperOnly;  // parent filled red: the pixel where only the upper child is
    COLORREF lowerFillAtOverlap;     // lower child filled green: the pixel where both overlap
};

class ClipTest : public PaintingTest, public ::testing::WithParamInterface<ClipCase> {};

// Two children overlap: lower at (10,10)-(110,110), upper on top at (50,50)-(150,150).
TEST_P(ClipTest, WindowDcDrawsOnlyWhereTheStylesAllow) {
    const ClipCase& c = GetParam();
    // The parent's client origin is screen (100, 100), so each pixel below is a client point plus
    // 100 on both axes.
    HWND top = CreateTop(c.parentStyle);
    HWND lower = Create("lower", WS_CHILD | WS_VISIBLE | c.lowerStyle, 10, 10, 100, 100, top);
    HWND upper = Create("upper", WS_CHILD | WS_VISIBLE, 50, 50, 100, 100, top, c.upperExStyle);
    // Raises upper above lower among the siblings, whatever order creation gave them.
    SetWindowPos(upper, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Paints everything pending first, so no later WM_PAINT covers the fills checked below.
    Settle();

    FillClient(top, kRed);
    // Client (130, 130) lies in upper only: the parent's red reaches it unless WS_CLIPCHILDREN
    // keeps the parent's DC out, leaving it black.
    EXPECT_EQ(host_->ScreenPixel(100 + 130, 100 + 130), c.parentFillAtUpperOnly);
    FillClient(lower, kGreen);
    // Client (80, 80) lies in both children: lower's green reaches it unless WS_CLIPSIBLINGS keeps
    // lower out under upper, where the parent's earlier red stays.
    EXPECT_EQ(host_->ScreenPixel(100 + 80, 100 + 80), c.lowerFillAtOverlap);
    // Client (20, 20) lies in lower alone, so its green shows in every case.
    EXPECT_EQ(host_->ScreenPixel(100 + 20, 100 + 20), kGreen) << "the lower child's own area";
}

// The name lambda titles each instance after its row, for example
// Styles/ClipTest.WindowDcDrawsOnlyWhereTheStylesAllow/ClipSiblings.
INSTANTIATE_TEST_SUITE_P(
    Styles, ClipTest,
    ::testing::Values(ClipCase{"NoClipping", 0, 0, 0, kRed, kGreen},
                      ClipCase{"ClipChildren", WS_CLIPCHILDREN, 0, 0, kBlack, kGreen},
                      ClipCase{"ClipSiblings", 0, WS_CLIPSIBLINGS, 0, kRed, kRed},
                      // A transparent window hides nothing: neither the parent nor the sibling
                      // below it loses the pixels under it.
                      ClipCase{"TransparentUpper", WS_CLIPCHILDREN, WS_CLIPSIBLINGS,
                               WS_EX_TRANSPARENT, kRed, kGreen}),
    [](const ::testing::TestParamInfo<ClipCase>& info) { return info.param.name; });

TEST_F(PaintingTest, ParentsPaintBeforeChildrenAndATransparentWindowAfterTheSiblingsBelow) {
    HWND top = CreateTop(0);
    HWND transparent =
        Create("transparent", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, top, WS_EX_TRANSPARENT);
    // Created after transparent, then placed below it by the SetWindowPos that raises transparent,
    // so the window on top paints last.
    Create("below", WS_CHILD | WS_VISIBLE, 20, 20, 50, 50, top);
    SetWindowPos(transparent, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    Settle();
    // top has no WS_CLIPCHILDREN, so invalidating all of it invalidates both children too (the
    // DefaultWithoutClipChildren row below), and all three get WM_PAINT.
    InvalidateRect(top, nullptr, FALSE);
    StartLog();
    Pump();
    EXPECT_EQ(TakeLog(), (Log{"top WM_PAINT", "below WM_PAINT", "transparent WM_PAINT"}));
}

TEST_F(PaintingTest, PaintComesOnlyWhenNothingElseIsPendingAndBeforeTimers) {
    HWND top = CreateTop(0);
    Settle();
    InvalidateRect(top, nullptr, FALSE);
    PostMessageA(top, WM_USER, 0, 0);
    SetTimer(top, 7, 10, nullptr);
    // Moving the host clock 20 ms past the 10 ms period makes the timer due before the queue is
    // read.
    host_->AdvanceTickCount(20);
    // The expected order puts WM_QUIT after the posted WM_USER but before the generated WM_PAINT
    // and WM_TIMER.
    PostQuitMessage(3);
    MSG message;
    std::vector<UINT> order;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        order.push_back(message.message);
        if (message.message == WM_PAINT) {
            // Without validating, the update area would stay and WM_PAINT would come back on every
            // peek, so the loop would never end.
            ValidateRect(message.hwnd, nullptr);
        }
        if (message.message == WM_TIMER) {
            // Killing the timer keeps WM_TIMER from coming back, which also keeps the loop finite.
            KillTimer(top, 7);
        }
    }
    EXPECT_EQ(order, (std::vector<UINT>{WM_USER, WM_QUIT, WM_PAINT, WM_TIMER}));
}

TEST_F(PaintingTest, RedrawWithUpdateNowSendsFrameEraseAndPaintAtOnce) {
    HWND top = CreateTop(WS_CLIPCHILDREN);
    // WS_BORDER gives the child a frame, so RDW_FRAME has a non-client area to paint.
    HWND child = Create("child", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 50, 50, top);
    Settle();
    StartLog();
    // RDW_ERASENOW and RDW_UPDATENOW send all three messages before RedrawWindow returns, in the
    // order frame, erase, paint.
    RedrawWindow(child, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ERASENOW | RDW_UPDATENOW);
    EXPECT_EQ(TakeLog(), (Log{"child WM_NCPAINT", "child WM_ERASEBKGND", "child WM_PAINT"}));
    MSG message;
    // Everything was painted inside the call, so no WM_PAINT is left to be generated.
    EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE)) << "nothing left to paint";
}

TEST_F(PaintingTest, UpdateNowPaintsTheChildrenThatTheParentDoesNotClip) {
    HWND top = CreateTop(WS_CLIPCHILDREN);
    // group has no WS_CLIPCHILDREN, so a redraw of group reaches its label.
    HWND group = Create("group", WS_CHILD | WS_VISIBLE, 10, 10, 200, 150, top);
    Create("label", WS_CHILD | WS_VISIBLE, 20, 20, 50, 50, group, WS_EX_TRANSPARENT);
    Settle();
    // The label's area in group's client coordinates: created at (20, 20) with a size of 50 by 50.
    RECT behindLabel{20, 20, 70, 70};
    StartLog();
    RedrawWindow(group, &behindLabel, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ERASENOW | RDW_UPDATENOW);
    // Both windows get their frame and erase before either gets WM_PAINT, and group paints before
    // the transparent label.
    EXPECT_EQ(TakeLog(), (Log{"group WM_NCPAINT", "group WM_ERASEBKGND", "label WM_NCPAINT",
                              "label WM_ERASEBKGND", "group WM_PAINT", "label WM_PAINT"}));
    StartLog();
    // Without RDW_ALLCHILDREN the redraw stops at top, whose WS_CLIPCHILDREN keeps group and label
    // out.
    RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(TakeLog(), (Log{"top WM_PAINT"})) << "a parent that clips its children paints alone";
}

TEST_F(PaintingTest, MovingATopLevelWindowCarriesItsPixelsAndRepaintsNothing) {
    HWND top = CreateTop(0);
    Settle();
    FillClient(top, kGreen);
    // Keeps the 300 by 200 size and changes only the position.
    MoveWindow(top, 400, 300, 300, 200, TRUE);
    RECT update;
    // No update area: the move carried the pixels rather than invalidating the window.
    EXPECT_FALSE(GetUpdateRect(top, &update, FALSE));
    Pump();
    // The green fill shows at the new origin (400, 300) after the move.
    EXPECT_EQ(host_->ScreenPixel(400 + 10, 300 + 10), kGreen);
    MoveWindow(top, 400, 300, 310, 200, TRUE);
    // Ten pixels wider than before, so this time the window is invalidated.
    EXPECT_TRUE(GetUpdateRect(top, &update, FALSE)) << "a new size repaints";
}

TEST_F(PaintingTest, DrawingThroughGetDcShowsOnReleaseWithoutWaitingForTheQueue) {
    HWND top = CreateTop(0);
    Settle();
    HDC dc = GetDC(top);
    RECT part{0, 0, 10, 10};
    HBRUSH brush = CreateSolidBrush(kRed);
    FillRect(dc, &part, brush);
    DeleteObject(brush);
    EXPECT_NE(host_->ScreenPixel(100 + 5, 100 + 5), kRed) << "not shown while the DC is held";
    ReleaseDC(top, dc);
    // The fill is on screen right after ReleaseDC, with no Pump in between.
    EXPECT_EQ(host_->ScreenPixel(100 + 5, 100 + 5), kRed);
}

// What the handler below saw of the screen between and after its two fills.
struct HandlerSight {
    // own is the procedure TwoFillsProc replaced and host the fixture's host; the counts and the
    // pixel are written by the handler and read by the test after SendMessageA returns.
    WNDPROC own = nullptr;
    host::HeadlessHost* host = nullptr;
    int presentsBefore = 0;
    int presentsInside = 0;
    COLORREF firstFillInside = 0;
};
// A global, because a window procedure gets no pointer to the test; each test that uses it resets
// it first.
HandlerSight sight;

// Reads the host's present counter for a top-level window, or 0 when the host has no record of the
// window.
int PresentCount(host::HeadlessHost& host, HWND window) {
    const host::HeadlessHost::TopLevel* shown = host.FindTopLevel(window);
    return shown != nullptr ? shown->presentCount : 0;
}

// On WM_APP fills two squares, each through its own GetDC and ReleaseDC and a redraw with
// RDW_UPDATENOW in between.
LRESULT CALLBACK TwoFillsProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Every other message goes to the replaced procedure, so the window behaves as before.
    if (message != WM_APP) {
        return CallWindowProcA(sight.own, window, message, wParam, lParam);
    }
    sight.presentsBefore = PresentCount(*sight.host, window);
    // Red covers client x 0 to 10 and green x 20 to 30, both 10 pixels high; x 10 to 20 between
    // them is left alone.
    for (const auto& [left, colour] : {std::pair{0, kRed}, std::pair{20, kGreen}}) {
        HDC dc = GetDC(window);
        const RECT square{left, 0, left + 10, 10};
        HBRUSH brush = CreateSolidBrush(colour);
        FillRect(dc, &square, brush);
        DeleteObject(brush);
        ReleaseDC(window, dc);
        // Without RDW_INVALIDATE this only asks for pending updates at once; the test checks that
        // even so nothing reaches the screen while the handler runs.
        RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW);
        if (left == 0) {
            // Screen (105, 105) lies in the red square and is read while the handler still runs.
            sight.firstFillInside = sight.host->ScreenPixel(100 + 5, 100 + 5);
        }
    }
    // The presents made during the handler: the count now minus the count at entry.
    sight.presentsInside = PresentCount(*sight.host, window) - sight.presentsBefore;
    return 0;
}

TEST_F(PaintingTest, DrawingWhileAMessageIsHandledShowsOnceWhenItIsHandled) {
    HWND top = CreateTop(0);
    Settle();
    sight = HandlerSight{};
    sight.host = host_;
    // SetWindowLongPtrA returns the previous procedure, kept so that TwoFillsProc can forward to
    // it.
    sight.own = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(top, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TwoFillsProc)));
    // Client (15, 5) lies between the squares; what it shows now is what it must still show
    // afterwards.
    const COLORREF between = host_->ScreenPixel(100 + 15, 100 + 5);
    SendMessageA(top, WM_APP, 0, 0);
    EXPECT_EQ(sight.presentsInside, 0) << "nothing presented while the message is handled";
    EXPECT_NE(sight.firstFillInside, kRed);
    // Exactly one present after the handler returns, carrying both fills at once.
    EXPECT_EQ(PresentCount(*host_, top), sight.presentsBefore + 1) << "one present for both fills";
    EXPECT_EQ(host_->ScreenPixel(100 + 5, 100 + 5), kRed);
    EXPECT_EQ(host_->ScreenPixel(100 + 25, 100 + 5), kGreen);
    EXPECT_EQ(host_->ScreenPixel(100 + 15, 100 + 5), between) << "nothing else changed";
}

TEST_F(PaintingTest, EraseNowErasesWithoutPainting) {
    HWND top = CreateTop(0);
    Settle();
    StartLog();
    // Without RDW_UPDATENOW only the erase happens now; WM_PAINT stays pending.
    RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ERASENOW);
    EXPECT_EQ(TakeLog(), (Log{"top WM_ERASEBKGND"}));
    RECT update;
    EXPECT_TRUE(GetUpdateRect(top, &update, FALSE));
    // The update area still spans the whole 300-wide client.
    EXPECT_EQ(update.right, 300);
}

// childInvalidated says whether the child has an update area after the parent is redrawn with
// RDW_INVALIDATE plus flags.
struct ChildrenCase {
    const char* name;
    DWORD parentStyle;
    UINT flags;
    bool childInvalidated;
};

class RedrawChildrenTest : public PaintingTest,
                           public ::testing::WithParamInterface<ChildrenCase> {};

TEST_P(RedrawChildrenTest, ChildrenFollowTheFlagsAndTheParentsClipping) {
    const ChildrenCase& c = GetParam();
    HWND top = CreateTop(c.parentStyle);
    HWND child = Create("child", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, top);
    Settle();
    RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | c.flags);
    RECT update;
    // GetUpdateRect returns nonzero only when the child has an update area, compared here as a
    // bool.
    EXPECT_EQ(GetUpdateRect(child, &update, FALSE) != FALSE, c.childInvalidated);
}

// Rows: by default children follow unless the parent has WS_CLIPCHILDREN; RDW_NOCHILDREN keeps
// them out, and RDW_ALLCHILDREN reaches them through the parent's clipping.
INSTANTIATE_TEST_SUITE_P(
    Flags, RedrawChildrenTest,
    ::testing::Values(ChildrenCase{"DefaultWithoutClipChildren", 0, 0, true},
                      ChildrenCase{"DefaultWithClipChildren", WS_CLIPCHILDREN, 0, false},
                      ChildrenCase{"NoChildren", 0, RDW_NOCHILDREN, false},
                      ChildrenCase{"AllChildren", WS_CLIPCHILDREN, RDW_ALLCHILDREN, true}),
    [](const ::testing::TestParamInfo<ChildrenCase>& info) { return info.param.name; });

TEST_F(PaintingTest, InternalPaintGivesAPaintWithAnEmptyUpdateArea) {
    HWND top = CreateTop(0);
    Settle();
    // RDW_INTERNALPAINT invalidates nothing yet still makes a WM_PAINT due.
    RedrawWindow(top, nullptr, nullptr, RDW_INTERNALPAINT);
    MSG message;
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_PAINT));
    PAINTSTRUCT paint;
    ASSERT_NE(BeginPaint(top, &paint), nullptr);
    // The update area is empty, so rcPaint has zero width.
    EXPECT_EQ(paint.rcPaint.right - paint.rcPaint.left, 0);
    EndPaint(top, &paint);
    // EndPaint clears the internal paint, so no second WM_PAINT comes.
    EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE));
}

TEST_F(PaintingTest, BeginPaintClipsToTheUpdateRegion) {
    HWND top = CreateTop(0);
    Settle();
    // Green everywhere first, so a pixel outside the update area shows whether the red fill
    // leaked.
    FillClient(top, kGreen);
    RECT part{10, 10, 20, 20};
    // Only client (10,10)-(20,20) is invalid, and FALSE asks for no erase.
    InvalidateRect(top, &part, FALSE);
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(top, &paint);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(paint.rcPaint.left, 10);
    EXPECT_EQ(paint.rcPaint.bottom, 20);
    RECT all{0, 0, 300, 200};
    HBRUSH brush = CreateSolidBrush(kRed);
    // Fills the whole client, yet the DC from BeginPaint draws only inside the invalid square.
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    EndPaint(top, &paint);
    Pump();
    EXPECT_EQ(host_->ScreenPixel(100 + 15, 100 + 15), kRed);
    // (15, 15) in the square turns red; (25, 15) outside it stays green.
    EXPECT_EQ(host_->ScreenPixel(100 + 25, 100 + 15), kGreen);
}

TEST_F(PaintingTest, RegionsInvalidateValidateAndReadBackTheUpdateArea) {
    HWND top = CreateTop(0);
    Settle();
    HRGN region = CreateRectRgn(10, 10, 20, 20);
    HRGN second = CreateRectRgn(30, 30, 40, 40);
    // The union of two disjoint squares, (10,10)-(20,20) and (30,30)-(40,40).
    CombineRgn(region, region, second, RGN_OR);
    EXPECT_TRUE(InvalidateRgn(top, region, FALSE));
    HRGN update = CreateRectRgn(0, 0, 0, 0);
    // Two separate rectangles make a COMPLEXREGION.
    EXPECT_EQ(GetUpdateRgn(top, update, FALSE), COMPLEXREGION);
    RECT bounds;
    EXPECT_TRUE(GetUpdateRect(top, &bounds, FALSE));
    // The bounds of the union run from (10, 10) to (40, 40).
    EXPECT_EQ(bounds.left, 10);
    EXPECT_EQ(bounds.bottom, 40);
    EXPECT_TRUE(ValidateRgn(top, second));
    // Validating the second square leaves one rectangle, a SIMPLEREGION; validating the rest
    // leaves a NULLREGION.
    EXPECT_EQ(GetUpdateRgn(top, update, FALSE), SIMPLEREGION);
    EXPECT_TRUE(ValidateRgn(top, region));
    EXPECT_EQ(GetUpdateRgn(top, update, FALSE), NULLREGION);
    DeleteObject(region);
    DeleteObject(second);
    DeleteObject(update);
    // region was deleted just above, so its handle no longer names a region.
    EXPECT_FALSE(InvalidateRgn(top, region, TRUE)) << "a deleted region is refused";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST_F(PaintingTest, GetDcExCanExcludeAScreenRegion) {
    HWND top = CreateTop(0);
    Settle();
    FillClient(top, kGreen);
    // The region is in screen coordinates: client (10,10)-(20,20) shifted by the window's (100,
    // 100) origin.
    HRGN hole = CreateRectRgn(100 + 10, 100 + 10, 100 + 20, 100 + 20);
    // DCX_EXCLUDERGN keeps the DC from drawing inside hole, while the rest of the client stays
    // drawable.
    HDC dc = GetDCEx(top, hole, DCX_EXCLUDERGN);
    ASSERT_NE(dc, nullptr);
    RECT all{0, 0, 300, 200};
    HBRUSH brush = CreateSolidBrush(kRed);
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    ReleaseDC(top, dc);
    Pump();
    EXPECT_EQ(host_->ScreenPixel(100 + 15, 100 + 15), kGreen);
    EXPECT_EQ(host_->ScreenPixel(100 + 25, 100 + 15), kRed);
    EXPECT_FALSE(DeleteObject(hole)) << "the DC owned the region and deleted it on release";
}

TEST_F(PaintingTest, GetDcExOwnsItsRegionOnlyWhenItClipsWithIt) {
    HWND top = CreateTop(0);
    Settle();
    struct Case {
        DWORD flags;
        bool owned;
    };
    // Rows: the region is owned when the DC clips with it (DCX_INTERSECTRGN, DCX_EXCLUDERGN) and
    // stays the caller's with DCX_WINDOW or no flags.
    for (const Case& test : {Case{DCX_INTERSECTRGN, true}, Case{DCX_EXCLUDERGN, true},
                             Case{DCX_WINDOW, false}, Case{0, false}}) {
        HRGN region = CreateRectRgn(100, 100, 150, 150);
        HDC dc = GetDCEx(top, region, test.flags);
        ASSERT_NE(dc, nullptr);
        ReleaseDC(top, dc);
        // DeleteObject fails for a region the DC owned and deleted on release, and succeeds for
        // one still the caller's.
        EXPECT_EQ(DeleteObject(region), test.owned ? FALSE : TRUE) << "flags " << test.flags;
    }
    // A window destroyed with the DC still held deletes the DC's region too.
    HRGN region = CreateRectRgn(100, 100, 150, 150);
    ASSERT_NE(GetDCEx(top, region, DCX_INTERSECTRGN), nullptr);
    // The DC from GetDCEx is never released; destroying its window deletes the DC's region.
    DestroyWindow(top);
    EXPECT_FALSE(DeleteObject(region));
}

}  // namespace
}  // namespace layer::user::testing
