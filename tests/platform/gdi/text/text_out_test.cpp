// TextOutA, ExtTextOutA and the measuring functions through a DC: alignment, backgrounds,
// metrics that agree with the ink, and refused calls.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/platform/gdi/text/text_dc_fixture.h"

namespace {

// Uses the shared DC fixture unchanged; only the test names are grouped under this suite.
class TextOutTest : public TextDCTest {};

// Win32's RECT has no equality operator; this one lets whole rectangles be compared inside
// EXPECT_TRUE.
bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(TextOutTest, TextAlignMovesTheReferencePoint) {
    UseFont(-12, 400);
    ::SetBkMode(dc_, TRANSPARENT);
    SIZE extent{};
    // The 35-pixel extent sets the expected columns in the cases below.
    ASSERT_TRUE(::GetTextExtentPoint32A(dc_, "32768", 5, &extent));
    ASSERT_EQ(extent.cx, 35);
    struct Case {
        UINT align;
        LONG left;    // where the first digit's ink starts
        LONG bottom;  // the row below the baseline
    };
    // The text is always drawn at (50, 50); the expected rows show ascent 11 and descent 3. TA_TOP
    // puts the cell top at 50, so the row below the baseline is 61. TA_BOTTOM puts the cell bottom
    // at 50, so it is 47. TA_CENTER starts at 50 − 35/2 = 33 in integer maths, and TA_RIGHT starts
    // at 15.
    const Case cases[] = {
        {TA_LEFT | TA_TOP, 50, 50 + 11},
        {TA_CENTER | TA_TOP, 50 - 35 / 2, 50 + 11},
        {TA_RIGHT | TA_BOTTOM, 50 - 35, 50 - 3},
        {TA_LEFT | TA_BASELINE, 50, 50},
    };
    // The surface is cleared for every alignment, so Ink() sees only this draw.
    for (const Case& c : cases) {
        Clear(kWhite);
        ::SetTextAlign(dc_, c.align);
        ASSERT_TRUE(::TextOutA(dc_, 50, 50, "32768", 5));
        const RECT ink = Ink();
        // A tolerance of 1 allows for the first digit's side bearing. The bottom row must match
        // exactly, because it pins the baseline.
        EXPECT_NEAR(ink.left, c.left, 1) << "align " << c.align << " ink " << ink;
        EXPECT_LE(ink.right, c.left + 35) << "align " << c.align << " ink " << ink;
        EXPECT_EQ(ink.bottom, c.bottom) << "align " << c.align << " ink " << ink;
    }
}

TEST_F(TextOutTest, UpdateCurrentPositionAdvancesByTheExtent) {
    UseFont(-12, 400);
    // The current position is seeded at (20, 30) by writing the layer's DC state directly. With
    // TA_UPDATECP the (0, 0) arguments are not used, and each call starts where the previous one
    // ended.
    layer::gdi::LookupDC(dc_)->State().currentPosition = POINT{20, 30};
    ::SetTextAlign(dc_, TA_UPDATECP);
    ::TextOutA(dc_, 0, 0, "ab", 2);
    ::TextOutA(dc_, 0, 0, "cd", 2);
    const POINT position = layer::gdi::LookupDC(dc_)->State().currentPosition;
    SIZE extent{};
    ::GetTextExtentPoint32A(dc_, "abcd", 4, &extent);
    // The two draws advance by exactly the extent of "abcd" measured in one piece, and y does not
    // move.
    EXPECT_EQ(position.x, 20 + extent.cx);
    EXPECT_EQ(position.y, 30);
}

// What GetTextExtentPoint32A reports is what drawing advances by: the ink of each of the
// program's texts lies within its extent, and a following character starts right after it.
TEST_F(TextOutTest, ExtentsAgreeWithTheInk) {
    struct Case {
        const char* text;
        int height;
        int weight;
    };
    // The program's texts at the sizes it uses, including the 213-pixel bold digits.
    const Case cases[] = {{"抽 奖", -16, 400},
                          {"位", -16, 400},
                          {"中奖童鞋", -12, 400},
                          {"总人数", -12, 400},
                          {"你还没输入人数！", -12, 400},
                          {"32768", -213, 700}};
    // A 700-wide surface is used because the bold digits advance 118 each at this height (see the
    // bold table below), so five of them from x=20 end near 610.
    Close();
    Open(700, 300);
    ::SetBkMode(dc_, TRANSPARENT);
    for (const Case& c : cases) {
        UseFont(c.height, c.weight);
        Clear(kWhite);
        SIZE extent{};
        const int length = static_cast<int>(std::strlen(c.text));
        ASSERT_TRUE(::GetTextExtentPoint32A(dc_, c.text, length, &extent));
        TEXTMETRICA metrics{};
        ASSERT_TRUE(::GetTextMetricsA(dc_, &metrics));
        // The extent height is the full cell height, not the ink height.
        EXPECT_EQ(extent.cy, metrics.tmHeight) << c.text;
        ::TextOutA(dc_, 20, 10, c.text, length);
        const RECT ink = Ink();
        // The ink may start one pixel before the draw point and end up to two pixels past the
        // extent, but it must reach at least halfway across, so a text that draws almost nothing
        // fails.
        EXPECT_GE(ink.left, 20 - 1) << c.text << " ink " << ink;
        EXPECT_LE(ink.right, 20 + extent.cx + 2) << c.text << " ink " << ink;
        EXPECT_GE(ink.right, 20 + extent.cx / 2) << c.text << " ink " << ink;
        EXPECT_GE(ink.top, 10) << c.text;
        EXPECT_LE(ink.bottom, 10 + metrics.tmHeight) << c.text;

        // DT_CALCRECT from origin (0, 0) must report the same width as GetTextExtentPoint32A and
        // the same height as tmHeight. DT_NOPREFIX keeps ampersands from being measured
        // differently.
        RECT calc{0, 0, 1000, 1000};
        ::DrawTextA(dc_, c.text, -1, &calc, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
        EXPECT_EQ(calc.right, extent.cx) << c.text;
        EXPECT_EQ(calc.bottom, metrics.tmHeight) << c.text;
    }
}

// A face without a bold of its own is emboldened the way Win32 does it: the ink keeps its left edge
// and its baseline and grows right and up, and each character advances one pixel more. The
// numbers were read from the reference implementation with the same face (ink right and bottom
// exclusive, relative to the TextOutA point).
TEST_F(TextOutTest, SyntheticBoldKeepsTheLeftEdgeAndGrowsRight) {
    struct Case {
        const char* text;
        int height;
        int regularExtent, boldExtent;
        RECT regularInk, boldInk;
    };
    // Reading of the table: bold adds one pixel of advance per character ("88": 234 → 236). Its
    // ink top rises (45 → 36) and its right edge grows (108 → 117), while the left edge and the
    // bottom stay where they were.
    const Case cases[] = {
        {"0", -213, 117, 118, {10, 45, 108, 201}, {10, 36, 117, 201}},
        {"1", -213, 117, 118, {18, 47, 74, 199}, {17, 38, 83, 199}},
        {"4", -213, 117, 118, {2, 46, 113, 199}, {2, 37, 122, 199}},
        {"8", -213, 117, 118, {11, 45, 107, 201}, {11, 36, 116, 201}},
        {"88", -213, 234, 236, {11, 45, 224, 201}, {11, 36, 234, 201}},
        {"l", -100, 26, 27, {8, 18, 18, 94}, {8, 13, 22, 94}},
        {"l", -24, 6, 7, {2, 4, 5, 22}, {2, 3, 6, 22}},
    };
    Close();
    Open(400, 300);
    ::SetBkMode(dc_, TRANSPARENT);
    constexpr int kX = 100, kY = 30;
    for (const Case& c : cases) {
        // The inner loop runs both weights, so the trace names the text and height on each
        // failure.
        SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.height));
        const int length = static_cast<int>(std::strlen(c.text));
        for (const int weight : {400, 700}) {
            // UseFont swaps in a new font for each weight, so regular and bold are measured on
            // separately realized fonts.
            UseFont(c.height, weight);
            SIZE extent{};
            ASSERT_TRUE(::GetTextExtentPoint32A(dc_, c.text, length, &extent));
            EXPECT_EQ(extent.cx, weight == 700 ? c.boldExtent : c.regularExtent);
            Clear(kWhite);
            ASSERT_TRUE(::TextOutA(dc_, kX, kY, c.text, length));
            const RECT ink = Ink();
            const RECT expected = weight == 700 ? c.boldInk : c.regularInk;
            // Each ink edge is compared relative to the draw point, within one pixel of the
            // reference numbers.
            EXPECT_NEAR(ink.left - kX, expected.left, 1) << "weight " << weight << " ink " << ink;
            EXPECT_NEAR(ink.right - kX, expected.right, 1) << "weight " << weight << " ink " << ink;
            EXPECT_NEAR(ink.top - kY, expected.top, 1) << "weight " << weight << " ink " << ink;
            EXPECT_NEAR(ink.bottom - kY, expected.bottom, 1)
                << "weight " << weight << " ink " << ink;
        }
    }
}

TEST_F(TextOutTest, BackgroundModeAndColours) {
    // The count of 4 is in bytes: two double-byte characters.
    UseFont(-16, 400);
    ::SetTextColor(dc_, RGB(0, 128, 0));
    ::SetBkColor(dc_, RGB(255, 255, 0));
    ::SetBkMode(dc_, OPAQUE);
    ::TextOutA(dc_, 5, 5, "中中", 4);
    // OPAQUE fills the whole cell: 2 × 16 pixels wide and 19 rows tall from the draw point. The
    // ink box is therefore exactly the cell, and its corner holds the background colour.
    EXPECT_TRUE(Ink() == (RECT{5, 5, 5 + 32, 5 + 19})) << Ink();
    EXPECT_EQ(Pixel(5, 5), RGB(255, 255, 0));

    Clear(kWhite);
    ::SetBkMode(dc_, TRANSPARENT);
    ::TextOutA(dc_, 5, 5, "中中", 4);
    // In TRANSPARENT mode the cell corner keeps the white that was there.
    EXPECT_EQ(Pixel(5, 5), kWhite);
    // Counts the pixels in the same 32×19 cell that carry exactly the text colour.
    int textColoured = 0;
    for (int y = 5; y < 24; ++y) {
        for (int x = 5; x < 37; ++x) {
            textColoured += Pixel(x, y) == RGB(0, 128, 0);
        }
    }
    EXPECT_GT(textColoured, 20) << "fully covered pixels take the text colour";
}

TEST_F(TextOutTest, ExtTextOutOpaqueAndClippedRectangle) {
    UseFont(-16, 400);
    ::SetBkMode(dc_, TRANSPARENT);
    ::SetBkColor(dc_, RGB(0, 0, 255));
    const RECT box{10, 10, 30, 40};
    // ETO_OPAQUE fills the box with the background colour even though the mode is TRANSPARENT.
    // ETO_CLIPPED keeps the eight bytes of text, drawn from (12, 12), inside it. The ink box
    // therefore equals the box exactly, and its bottom-left pixel (10, 39) is blue.
    ASSERT_TRUE(::ExtTextOutA(dc_, 12, 12, ETO_OPAQUE | ETO_CLIPPED, &box, "中奖童鞋", 8, nullptr));
    EXPECT_TRUE(Ink() == box) << Ink();
    EXPECT_EQ(Pixel(10, 39), RGB(0, 0, 255));

    // Per-byte advances: a double-byte character moves by the sum of its two entries.
    Clear(kWhite);
    // The first character's entries sum to 20, so the second character is drawn from x=20. Its ink
    // must end 12 to 17 pixels later; the trailing 0 adds nothing.
    const INT dx[] = {10, 10, 30, 0};
    ::SetTextAlign(dc_, TA_LEFT | TA_TOP);
    ASSERT_TRUE(::ExtTextOutA(dc_, 0, 0, 0, nullptr, "位中", 4, dx));
    const RECT ink = Ink();
    EXPECT_GE(ink.right, 20 + 12) << ink;
    EXPECT_LE(ink.right, 20 + 17) << ink;
}

TEST_F(TextOutTest, MetricsAndFaceOfTheDefaultGuiFont) {
    // The previous font is kept so it can be selected back at the end.
    HGDIOBJ previous = ::SelectObject(dc_, ::GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICA metrics{};
    ASSERT_TRUE(::GetTextMetricsA(dc_, &metrics));
    // 14 is the ascent of 11 plus the descent of 3.
    EXPECT_EQ(metrics.tmHeight, 14);
    EXPECT_EQ(metrics.tmAscent, 11);
    EXPECT_EQ(metrics.tmDescent, 3);
    EXPECT_EQ(metrics.tmWeight, 400);
    EXPECT_EQ(metrics.tmCharSet, 134);
    char face[LF_FACESIZE] = {};
    const int copied = ::GetTextFaceA(dc_, LF_FACESIZE, face);
    EXPECT_STREQ(face, "WenQuanYi Micro Hei");
    // The count includes the terminating NUL.
    EXPECT_EQ(copied, static_cast<int>(std::strlen(face)) + 1);
    // A zero-size null buffer returns the size needed, which is the same count.
    EXPECT_EQ(::GetTextFaceA(dc_, 0, nullptr), copied);
    char tiny[4] = {'x', 'x', 'x', 'x'};
    // The buffer is prefilled with 'x' to show that it gets terminated: it receives three
    // characters and a NUL, and the call returns 4.
    EXPECT_EQ(::GetTextFaceA(dc_, 4, tiny), 4);
    EXPECT_STREQ(tiny, "Wen");
    ::SelectObject(dc_, previous);
}

TEST_F(TextOutTest, BadCallsFailLikeWin32) {
    SIZE size{};
    TEXTMETRICA metrics{};
    // A handle value that no DC was created for.
    const HDC stale = reinterpret_cast<HDC>(0x4321);
    struct Call {
        const char* name;
        BOOL result;
        DWORD error;
    };
    ::SetLastError(0);
    const BOOL staleText = ::TextOutA(stale, 0, 0, "a", 1);
    const DWORD staleError = ::GetLastError();
    ::SetLastError(0);
    const BOOL negative = ::TextOutA(dc_, 0, 0, "a", -1);
    const DWORD negativeError = ::GetLastError();
    ::SetLastError(0);
    const BOOL nullSize = ::GetTextExtentPoint32A(dc_, "a", 1, nullptr);
    const DWORD nullSizeError = ::GetLastError();
    ::SetLastError(0);
    const BOOL nullText = ::ExtTextOutA(dc_, 0, 0, 0, nullptr, nullptr, 2, nullptr);
    const DWORD nullTextError = ::GetLastError();
    ::SetLastError(0);
    const BOOL staleMetrics = ::GetTextMetricsA(stale, &metrics);
    const DWORD staleMetricsError = ::GetLastError();
    // The calls are paired with expected errors by index in the loop below.
    const Call calls[] = {
        {"TextOutA on a stale DC", staleText, staleError},
        {"TextOutA with a negative count", negative, negativeError},
        {"GetTextExtentPoint32A without a SIZE", nullSize, nullSizeError},
        {"ExtTextOutA without text", nullText, nullTextError},
        {"GetTextMetricsA on a stale DC", staleMetrics, staleMetricsError},
    };
    const DWORD expected[] = {ERROR_INVALID_HANDLE, ERROR_INVALID_PARAMETER,
                              ERROR_INVALID_PARAMETER, ERROR_INVALID_PARAMETER,
                              ERROR_INVALID_HANDLE};
    for (size_t i = 0; i < std::size(calls); ++i) {
        EXPECT_FALSE(calls[i].result) << calls[i].name;
        EXPECT_EQ(calls[i].error, expected[i]) << calls[i].name;
    }
    // A null text with a count of 0 succeeds and measures zero.
    EXPECT_TRUE(::GetTextExtentPoint32A(dc_, nullptr, 0, &size)) << "an empty text measures";
    EXPECT_EQ(size.cx, 0);
    // Ink() returns all zeros when no pixel changed, so right == 0 means the refused calls left
    // the bitmap white.
    EXPECT_EQ(Ink().right, 0) << "refused calls draw nothing";
}

}  // namespace
