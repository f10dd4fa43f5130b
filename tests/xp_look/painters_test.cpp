// The XP look's painters drawn into a memory DC: the push button in its states, the group box
// frame and caption gap by alignment, the edit border, and the caption's line breaking.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32.h"
#include "tests/support/pixels.h"
#include "xp_look/colours.h"
#include "xp_look/edit_border.h"
#include "xp_look/group_box.h"
#include "xp_look/push_button.h"

namespace quorvane {
namespace {

using test_support::Describe;
using test_support::kButtonFace;

// Each canvas starts in this colour, so a pixel still showing it was not touched by the painter.
// The group box and edit border tests rely on this for their interiors.
constexpr COLORREF kMarker = RGB(255, 0, 255);

// A memory DC over a bitmap filled with the marker colour, with the form's kind of font.
class MemoryCanvas {
  public:
    // Every canvas is filled with kMarker before a painter draws on it.
    MemoryCanvas(int width, int height) : size_{width, height} {
        dc_ = ::CreateCompatibleDC(nullptr);
        bitmap_ = ::CreateCompatibleBitmap(dc_, width, height);
        // The original bitmap is kept so that the destructor can select it back before bitmap_ is
        // deleted.
        previousBitmap_ = ::SelectObject(dc_, bitmap_);
        // A negative height asks for a character height of 12 px rather than a cell height. The
        // empty face name leaves the choice of typeface to the font mapper.
        font_ = ::CreateFontA(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, 134, 0, 0, 0, 0, "");
        Fill(kMarker);
    }
    // The original bitmap is selected again first, so bitmap_ is no longer in the DC when it is
    // deleted. The DC itself is deleted last.
    ~MemoryCanvas() {
        ::SelectObject(dc_, previousBitmap_);
        ::DeleteObject(bitmap_);
        ::DeleteObject(font_);
        ::DeleteDC(dc_);
    }
    // Copying is deleted because two canvases would then free the same GDI handles.
    MemoryCanvas(const MemoryCanvas&) = delete;
    MemoryCanvas& operator=(const MemoryCanvas&) = delete;

    void Fill(COLORREF colour) {
        HBRUSH brush = ::CreateSolidBrush(colour);
        RECT all{0, 0, size_.cx, size_.cy};
        ::FillRect(dc_, &all, brush);
        ::DeleteObject(brush);
    }
    HDC Dc() const { return dc_; }
    HFONT Font() const { return font_; }
    SIZE Size() const { return size_; }
    COLORREF At(int x, int y) const { return ::GetPixel(dc_, x, y); }
    // The bounding box of the text's ink, the pixels whose channels add up to less than the
    // limit (text is drawn smoothed, so few pixels take the text colour exactly); empty when
    // there are none.
    RECT InkBounds(const RECT& area, int limit = 3 * 128) const {
        // The box starts inverted as {right, bottom, left, top}, so when nothing is found left
        // equals area.right. Tests detect empty results by testing for exactly that.
        RECT bounds{area.right, area.bottom, area.left, area.top};
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) {
                const COLORREF colour = At(x, y);
                if (GetRValue(colour) + GetGValue(colour) + GetBValue(colour) < limit) {
                    bounds = {std::min<LONG>(bounds.left, x), std::min<LONG>(bounds.top, y),
                              std::max<LONG>(bounds.right, x + 1),
                              std::max<LONG>(bounds.bottom, y + 1)};
                }
            }
        }
        return bounds;
    }

  private:
    SIZE size_;
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ previousBitmap_;
    HFONT font_;
};

// Colours are compared through Describe so that a failure prints readable colours, followed by the
// coordinates.
#define EXPECT_COLOUR(canvas, x, y, expected)                      \
    EXPECT_EQ(Describe((canvas).At((x), (y))), Describe(expected)) \
        << "at (" << (x) << "," << (y) << ")"

// Fills a PushButtonPaint with the canvas size, the state, the scheme, the button face colour, the
// caption and the canvas font, centred both ways and multiline. It then paints onto the canvas and
// returns the description used.
PushButtonPaint DrawButton(const MemoryCanvas& canvas, XpLookState state, int32_t scheme = 2,
                           std::string text = "抽 奖") {
    PushButtonPaint paint;
    paint.size = canvas.Size();
    paint.state = state;
    paint.scheme = scheme;
    paint.buttonFace = kButtonFace;
    paint.text = std::move(text);
    paint.font = canvas.Font();
    paint.style = BS_CENTER | BS_VCENTER | BS_MULTILINE;
    PaintPushButton(canvas.Dc(), paint);
    return paint;
}

// Each case paints a new 96 x 104 canvas, the size of 按钮1. It then checks the button-face ring,
// the border one pixel in, the cut corners with face at (1,1) and border at (2,2), and the first
// band and face colours.
TEST(XpLookPushButton, PaintsRingBorderBandFaceAndCutCornersByState) {
    struct Case {
        const char* name;
        XpLookState state;
        int32_t scheme;
        COLORREF border;
        COLORREF bandTop;
        COLORREF faceTop;
    };
    // A default-constructed XpLookState is the normal state. Pressed sets hot as well, as for a
    // button held under the pointer.
    XpLookState normal;
    XpLookState hot;
    hot.hot = true;
    XpLookState pressed;
    pressed.pressed = true;
    pressed.hot = true;
    XpLookState defaultButton;
    defaultButton.defaultButton = true;
    XpLookState checked;
    checked.checked = true;
    const COLORREF olive = RGB(55, 98, 6);
    // In scheme 2 the border stays olive in every state, and the default button shows the same
    // band as the hot one. Checked has a darker band and the pressed face colour.
    const Case cases[] = {
        {"normal", normal, 2, olive, RGB(255, 255, 255), RGB(252, 252, 251)},
        {"hot", hot, 2, olive, RGB(255, 240, 207), RGB(252, 252, 251)},
        {"pressed", pressed, 2, olive, RGB(239, 227, 206), RGB(239, 227, 206)},
        {"default", defaultButton, 2, olive, RGB(255, 240, 207), RGB(252, 252, 251)},
        {"checked", checked, 2, olive, RGB(214, 203, 189), RGB(239, 227, 206)},
        {"scheme 1 pressed", pressed, 1, RGB(0, 60, 115), RGB(209, 204, 193), RGB(231, 227, 222)},
        {"scheme 3 default", defaultButton, 3, RGB(0, 60, 116), RGB(206, 231, 255),
         RGB(252, 252, 251)},
        {"scheme 3 pressed", pressed, 3, RGB(0, 60, 116), RGB(239, 227, 206), RGB(179, 178, 197)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryCanvas canvas(96, 104);
        DrawButton(canvas, c.state, c.scheme);
        // The last column and row of the 96 x 104 canvas.
        const int right = 95;
        const int bottom = 103;
        for (POINT ring : {POINT{0, 0}, POINT{48, 0}, POINT{right, 50}, POINT{48, bottom}}) {
            EXPECT_COLOUR(canvas, ring.x, ring.y, kButtonFace);
        }
        for (POINT edge :
             {POINT{48, 1}, POINT{1, 50}, POINT{right - 1, 50}, POINT{48, bottom - 1}}) {
            EXPECT_COLOUR(canvas, edge.x, edge.y, c.border);
        }
        for (POINT corner : {POINT{1, 1}, POINT{right - 1, 1}, POINT{1, bottom - 1},
                             POINT{right - 1, bottom - 1}}) {
            EXPECT_COLOUR(canvas, corner.x, corner.y, kButtonFace);
        }
        for (POINT inner : {POINT{2, 2}, POINT{right - 2, 2}, POINT{2, bottom - 2},
                            POINT{right - 2, bottom - 2}}) {
            EXPECT_COLOUR(canvas, inner.x, inner.y, c.border);
        }
        // Beside the left end of the top rows, so that four-corner gradients show their
        // top-left colour.
        EXPECT_COLOUR(canvas, 3, 2, c.bandTop);
        // (5,4) lies on the face's first row, two rows inside the band's first row at 2.
        EXPECT_COLOUR(canvas, 5, 4, c.faceTop);
    }
}

TEST(XpLookPushButton, GradientsRunFromTheTopColourToTheBottomColour) {
    MemoryCanvas canvas(96, 104);
    // A default state with scheme 2 gives the normal button, whose bottom colours are checked
    // below.
    DrawButton(canvas, XpLookState{});
    // The band spans rows 2 to 101, the face rows 4 to 99; their last rows come within one step
    // of the bottom colours, as GradientFill leaves them.
    const COLORREF bandBottom = canvas.At(48, 101);
    // A tolerance of 1 allows for the last row stopping one step short of the end colour.
    EXPECT_NEAR(GetRValue(bandBottom), 226, 1) << Describe(bandBottom);
    EXPECT_NEAR(GetGValue(bandBottom), 223, 1) << Describe(bandBottom);
    EXPECT_NEAR(GetBValue(bandBottom), 214, 1) << Describe(bandBottom);
    const COLORREF faceBottom = canvas.At(48, 99);
    EXPECT_NEAR(GetRValue(faceBottom), 236, 1) << Describe(faceBottom);
    EXPECT_NEAR(GetGValue(faceBottom), 225, 1) << Describe(faceBottom);
    EXPECT_NEAR(GetBValue(faceBottom), 201, 1) << Describe(faceBottom);
    // A vertical gradient is the same across a row.
    EXPECT_EQ(Describe(canvas.At(10, 60)), Describe(canvas.At(85, 60)));
}

TEST(XpLookPushButton, DisabledIsFlatWithSoftenedCornersAndGreyCaption) {
    MemoryCanvas canvas(96, 104);
    XpLookState disabled;
    disabled.disabled = true;
    disabled.hot = true;  // a disabled button shows no band whatever its other state
    DrawButton(canvas, disabled);
    const COLORREF border = RGB(180, 176, 168);  // the button face minus 0x202020
    EXPECT_COLOUR(canvas, 48, 1, border);
    // Rows 2, 4 and 101 all read the same flat colour where a band and a face would otherwise be.
    EXPECT_COLOUR(canvas, 48, 2, kDisabledInside);
    EXPECT_COLOUR(canvas, 48, 4, kDisabledInside);
    EXPECT_COLOUR(canvas, 48, 101, kDisabledInside);
    EXPECT_COLOUR(canvas, 1, 1, kButtonFace);
    EXPECT_COLOUR(canvas, 2, 2, RGB(191, 187, 179));  // minus 0x151515
    // These are the two pixels beside each cut corner, one along the top or bottom row and one
    // along the side column. For the top-left corner they are (1,2) and (2,1).
    for (POINT beside : {POINT{1, 2}, POINT{2, 1}, POINT{93, 1}, POINT{94, 2}, POINT{1, 101},
                         POINT{2, 102}, POINT{93, 102}, POINT{94, 101}}) {
        EXPECT_COLOUR(canvas, beside.x, beside.y, RGB(195, 191, 183));  // minus 0x111111
    }
    // The caption's darkest pixels are the grey caption colour, never darker.
    const RECT face{4, 4, 92, 100};
    // The light limit of 3 * 230 must find some caption ink.
    const RECT ink = canvas.InkBounds(face, 3 * 230);
    EXPECT_LT(ink.left, ink.right) << "the caption drew nothing";
    // Only sums strictly below the caption colour's channel sum count. A pixel exactly in the grey
    // caption colour is therefore not found, and left stays at face.right, which is 92.
    const RECT darker =
        canvas.InkBounds(face, GetRValue(kDisabledCaption) + GetGValue(kDisabledCaption) +
                                   GetBValue(kDisabledCaption));
    EXPECT_EQ(darker.left, face.right) << "ink darker than the grey caption colour";
}

TEST(XpLookPushButton, PressedMovesTheCaptionOnePixelRightAndDown) {
    // Both canvases are painted with the same caption and font, so any difference in ink bounds
    // comes from the pressed state alone.
    MemoryCanvas up(96, 104);
    MemoryCanvas down(96, 104);
    XpLookState pressed;
    pressed.pressed = true;
    DrawButton(up, XpLookState{});
    DrawButton(down, pressed);
    const RECT face{4, 4, 92, 100};
    const RECT upInk = up.InkBounds(face);
    const RECT downInk = down.InkBounds(face);
    ASSERT_LT(upInk.left, upInk.right) << "the caption drew no black pixel";
    EXPECT_EQ(downInk.left, upInk.left + 1);
    EXPECT_EQ(downInk.top, upInk.top + 1);
    EXPECT_EQ(downInk.right, upInk.right + 1);
    EXPECT_EQ(downInk.bottom, upInk.bottom + 1);
    // Centred both ways in the face.
    EXPECT_NEAR((upInk.left + upInk.right) / 2, 48, 1);
    EXPECT_NEAR((upInk.top + upInk.bottom) / 2, 52, 2);
}

// An empty caption leaves nothing in the face to differ except what focus adds.
TEST(XpLookPushButton, FocusAddsOnlyTheDottedRectangleThreePixelsInside) {
    // A default button has the same band as a focused one, so the two paints differ only by the
    // focus rectangle.
    MemoryCanvas plain(40, 30);
    MemoryCanvas focused(40, 30);
    XpLookState defaultButton;
    defaultButton.defaultButton = true;
    XpLookState withFocus = defaultButton;
    withFocus.focused = true;
    DrawButton(plain, defaultButton, 2, "");
    DrawButton(focused, withFocus, 2, "");
    int differing = 0;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            if (plain.At(x, y) != focused.At(x, y)) {
                ++differing;
                // On the 40 x 30 canvas the rectangle runs along columns 3 and 36 and rows 3 and
                // 26, that is 3 px in from the left and top and 4 from the right and bottom edges.
                const bool onRectangle = ((x == 3 || x == 36) && y >= 3 && y <= 26) ||
                                         ((y == 3 || y == 26) && x >= 3 && x <= 36);
                EXPECT_TRUE(onRectangle)
                    << "changed pixel off the focus rectangle at (" << x << "," << y << ")";
            }
        }
    }
    // A dotted line changes every other pixel of the 33 + 33 + 23 + 23 on the rectangle.
    EXPECT_GE(differing, 50);
    // Half of the 112 pixels is 56, and the range 50 to 60 leaves a few pixels of slack around
    // that.
    EXPECT_LE(differing, 60);
    // Exactly one of two neighbouring pixels on the top line must differ between the paints, which
    // shows that the line alternates.
    EXPECT_NE(plain.At(3, 3) == focused.At(3, 3), plain.At(4, 3) == focused.At(4, 3))
        << "neighbouring pixels of the dotted line";
}

// "none" is expected to lay out like "left", because the gap computation below only changes for
// BS_CENTER and BS_RIGHT.
TEST(XpLookGroupBox, FramesWithRoundedCornersAndAGapByAlignment) {
    struct Case {
        const char* name;
        DWORD style;
    };
    const Case cases[] = {
        {"left", BS_LEFT}, {"none", 0}, {"centre", BS_CENTER}, {"right", BS_RIGHT}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int width = 96;
        const int height = 72;
        MemoryCanvas canvas(width, height);
        GroupBoxPaint paint;
        paint.size = canvas.Size();
        paint.background = kButtonFace;
        paint.textColour = RGB(0, 0, 0);
        paint.text = "总人数";
        paint.font = canvas.Font();
        paint.style = BS_GROUPBOX | c.style;
        PaintGroupBox(canvas.Dc(), paint);

        ::SelectObject(canvas.Dc(), canvas.Font());
        SIZE extent{};
        ::GetTextExtentPoint32A(canvas.Dc(), paint.text.data(), 6, &extent);
        const int t = extent.cy / 2;
        // Frame lines and the strips of background outside them.
        EXPECT_COLOUR(canvas, 0, t + 10, kGroupFrame);
        EXPECT_COLOUR(canvas, width - 1, t + 10, kGroupFrame);
        EXPECT_COLOUR(canvas, width / 2, height - 1, kGroupFrame);
        EXPECT_COLOUR(canvas, 1, t + 10, kButtonFace);
        EXPECT_COLOUR(canvas, width - 2, t + 10, kButtonFace);
        EXPECT_COLOUR(canvas, width / 2, height - 2, kButtonFace);
        EXPECT_COLOUR(canvas, 4, t + 1, kButtonFace);
        // The inside keeps what was there.
        EXPECT_COLOUR(canvas, width / 2, t + 10, kMarker);
        // Rounded corners: three background pixels along each side, two frame pixels inside.
        for (int along = 0; along <= 2; ++along) {
            EXPECT_COLOUR(canvas, along, height - 1, kButtonFace);
            EXPECT_COLOUR(canvas, 0, height - 1 - along, kButtonFace);
            EXPECT_COLOUR(canvas, width - 1 - along, height - 1, kButtonFace);
            EXPECT_COLOUR(canvas, width - 1, t + along, kButtonFace);
            EXPECT_COLOUR(canvas, 0, t + along, kButtonFace);
        }
        EXPECT_COLOUR(canvas, 2, t + 1, kGroupFrame);
        EXPECT_COLOUR(canvas, 1, t + 2, kGroupFrame);
        EXPECT_COLOUR(canvas, width - 3, height - 2, kGroupFrame);
        EXPECT_COLOUR(canvas, width - 2, height - 3, kGroupFrame);
        EXPECT_COLOUR(canvas, 0, t + 3, kGroupFrame);

        // The left and "none" gap runs from x = 8 to extent.cx + 9. With a 36 px caption, centring
        // gives 25 to 70 and right alignment gives 50 to 85. These pixels are button face, and the
        // pixels just outside them are frame.
        int gapLeft = 8;
        int gapRight = extent.cx + 9;
        if (c.style == BS_CENTER) {
            gapLeft = (width - extent.cx) / 2 - 5;
            gapRight = (width - extent.cx) / 2 + extent.cx + 4;
        } else if (c.style == BS_RIGHT) {
            gapLeft = width - 10 - extent.cx;
            gapRight = width - 11;
        }
        EXPECT_COLOUR(canvas, gapLeft - 1, t, kGroupFrame);
        EXPECT_COLOUR(canvas, gapLeft, t, kButtonFace);
        EXPECT_COLOUR(canvas, gapRight, t, kButtonFace);
        EXPECT_COLOUR(canvas, gapRight + 1, t, kGroupFrame);
        // The caption is searched for in the top extent.cy rows only. It must start right of
        // gapLeft and end no further than gapRight.
        const RECT ink = canvas.InkBounds({0, 0, width, extent.cy});
        ASSERT_LT(ink.left, ink.right) << "the caption drew no black pixel";
        EXPECT_GE(ink.left, gapLeft + 1);
        EXPECT_LE(ink.right, gapRight);
    }
}

// The first colour goes on the outermost pixel and the second on the next one in. The marker at
// (2,2) and (45,29) shows that the painter leaves the interior alone.
TEST(XpLookEditBorder, PaintsAFlatBorderAndARingOnlyOverTheOuterTwoPixels) {
    MemoryCanvas canvas(48, 32);
    PaintEditBorder(canvas.Dc(), canvas.Size(), RGB(164, 185, 127), RGB(255, 255, 255));
    for (POINT edge : {POINT{0, 0}, POINT{47, 0}, POINT{0, 31}, POINT{47, 31}, POINT{20, 0}}) {
        EXPECT_COLOUR(canvas, edge.x, edge.y, RGB(164, 185, 127));
    }
    for (POINT ring : {POINT{1, 1}, POINT{46, 1}, POINT{1, 30}, POINT{46, 30}, POINT{20, 30}}) {
        EXPECT_COLOUR(canvas, ring.x, ring.y, RGB(255, 255, 255));
    }
    EXPECT_COLOUR(canvas, 2, 2, kMarker);
    EXPECT_COLOUR(canvas, 45, 29, kMarker);

    // A border counts when WS_BORDER, WS_EX_CLIENTEDGE or WS_EX_STATICEDGE is present. Other
    // styles and extended styles give no border.
    EXPECT_TRUE(EditBoxHasBorder(WS_CHILD | WS_BORDER, 0));
    EXPECT_TRUE(EditBoxHasBorder(WS_CHILD, WS_EX_CLIENTEDGE));
    EXPECT_TRUE(EditBoxHasBorder(WS_CHILD, WS_EX_STATICEDGE));
    EXPECT_FALSE(EditBoxHasBorder(WS_CHILD | ES_AUTOHSCROLL, WS_EX_TRANSPARENT));
}

TEST(XpLookCaption, DropsMnemonicAmpersands) {
    // A single ampersand is dropped, a doubled one leaves one behind, and a trailing one vanishes.
    // An ampersand beside double-byte characters is removed without harming them, and an empty
    // text stays empty.
    const std::pair<std::string, std::string> cases[] = {
        {"&OK", "OK"}, {"a&&b", "a&b"}, {"end&", "end"}, {"抽&奖", "抽奖"}, {"", ""}};
    for (const auto& [text, shown] : cases) {
        EXPECT_EQ(WithoutMnemonics(text), shown) << "text \"" << text << "\"";
    }
}

TEST(XpLookCaption, BreaksLinesAtCrLfAndBeforeTheCharacterThatOverflows) {
    // The 10 x 10 canvas only serves as a DC holding the font for measuring.
    MemoryCanvas canvas(10, 10);
    ::SelectObject(canvas.Dc(), canvas.Font());
    auto width = [&](const std::string& text) {
        SIZE extent{};
        ::GetTextExtentPoint32A(canvas.Dc(), text.data(), static_cast<int>(text.size()), &extent);
        return static_cast<int>(extent.cx);
    };
    // The width of two characters is the widest limit that still fits a pair. One pixel less
    // forces every character onto a line of its own.
    const int twoChinese = width("抽奖");
    struct Case {
        std::string text;
        int maxWidth;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"抽 奖", 88, {"抽 奖"}},
        {"ab\r\ncd", 200, {"ab", "cd"}},
        {"ab\ncd", 200, {"ab\ncd"}},
        // Double-byte characters are never split.
        {"抽奖抽奖", twoChinese, {"抽奖", "抽奖"}},
        {"抽奖抽奖", twoChinese - 1, {"抽", "奖", "抽", "奖"}},
        // The ampersand takes no width.
        {"a&b", width("ab"), {"a&b"}},
        // A character wider than the face still gets a line of its own.
        {"抽", 1, {"抽"}},
        {"", 50, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BreakCaptionLines(canvas.Dc(), c.text, c.maxWidth), c.lines)
            << "text \"" << c.text << "\" in " << c.maxWidth << " px";
    }
    // Even with an unlimited width, 2000 narrow characters are split into two lines. The first
    // line holds exactly kMaxCaptionLineBytes bytes.
    const std::string longLine(2000, 'i');
    const std::vector<std::string> lines = BreakCaptionLines(canvas.Dc(), longLine, 1 << 30);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size(), kMaxCaptionLineBytes);
}

}  // namespace
}  // namespace quorvane
