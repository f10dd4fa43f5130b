// The rectangle helpers: intersections, unions and differences by table, the point test's
// half-open edges, wrapping offsets, and null pointers refused.
#include <gtest/gtest.h>

#include <climits>
#include <ostream>

#include "platform/win32.h"

// Found by argument-dependent lookup, so it lives beside RECT in the global namespace.
static std::ostream& operator<<(std::ostream& out, const RECT& rect) {
    // Prints a rectangle as (left, top)-(right, bottom), for example (0, 0)-(10, 10).
    return out << "(" << rect.left << ", " << rect.top << ")-(" << rect.right << ", " << rect.bottom
               << ")";
}

namespace {

// Compares all four fields directly, independent of EqualRect, which the tests below check.
bool Same(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

struct BinaryCase {
    const char* name;
    RECT first;
    RECT second;
    BOOL result;
    RECT expected;
};

// out starts at -7 in every field, so a failing call must overwrite it: each FALSE row expects all
// zeros, which proves the output is cleared.
void CheckBinary(BOOL(WINAPI* function)(LPRECT, const RECT*, const RECT*), const BinaryCase& test) {
    RECT out{-7, -7, -7, -7};
    EXPECT_EQ(test.result, function(&out, &test.first, &test.second)) << test.name;
    EXPECT_TRUE(Same(test.expected, out))
        << test.name << ": expected " << test.expected << ", got " << out;
}

// Rows show the right and bottom edges as exclusive: rectangles that only touch at x = 10 share
// nothing. Empty or inverted sources give FALSE.
TEST(RectFunctions, IntersectRect) {
    const BinaryCase cases[] = {
        {"overlap", {0, 0, 10, 10}, {5, 5, 20, 20}, TRUE, {5, 5, 10, 10}},
        {"inside", {0, 0, 10, 10}, {2, 3, 4, 5}, TRUE, {2, 3, 4, 5}},
        {"touching edges", {0, 0, 10, 10}, {10, 0, 20, 10}, FALSE, {0, 0, 0, 0}},
        {"apart", {0, 0, 10, 10}, {30, 30, 40, 40}, FALSE, {0, 0, 0, 0}},
        {"empty source", {0, 0, 0, 10}, {-5, -5, 5, 5}, FALSE, {0, 0, 0, 0}},
        {"inverted source", {10, 10, 0, 0}, {0, 0, 10, 10}, FALSE, {0, 0, 0, 0}},
    };
    for (const BinaryCase& test : cases) {
        CheckBinary(IntersectRect, test);
    }
}

// An empty rectangle adds nothing to the union; both empty gives FALSE and zeros.
TEST(RectFunctions, UnionRect) {
    const BinaryCase cases[] = {
        {"apart", {0, 0, 10, 10}, {20, 5, 30, 15}, TRUE, {0, 0, 30, 15}},
        {"first empty is ignored", {100, 100, 100, 200}, {0, 0, 10, 10}, TRUE, {0, 0, 10, 10}},
        {"second empty is ignored", {0, 0, 10, 10}, {-50, -50, -60, -40}, TRUE, {0, 0, 10, 10}},
        {"both empty", {0, 0, 0, 0}, {5, 5, 5, 9}, FALSE, {0, 0, 0, 0}},
    };
    for (const BinaryCase& test : cases) {
        CheckBinary(UnionRect, test);
    }
}

// The result shrinks only when the second rectangle spans a whole side of the first; a hole or a
// corner leaves the first unchanged. Example: {-5,-1,4,11} covers the full height up to x = 4,
// leaving {4,0,10,10}.
TEST(RectFunctions, SubtractRect) {
    const BinaryCase cases[] = {
        {"cut from the left", {0, 0, 10, 10}, {-5, -1, 4, 11}, TRUE, {4, 0, 10, 10}},
        {"cut from the right", {0, 0, 10, 10}, {6, 0, 10, 10}, TRUE, {0, 0, 6, 10}},
        {"cut from the top", {0, 0, 10, 10}, {0, -3, 10, 2}, TRUE, {0, 2, 10, 10}},
        {"cut from the bottom", {0, 0, 10, 10}, {-1, 7, 11, 12}, TRUE, {0, 0, 10, 7}},
        {"hole in the middle", {0, 0, 10, 10}, {3, 3, 6, 6}, TRUE, {0, 0, 10, 10}},
        {"corner only", {0, 0, 10, 10}, {5, 5, 20, 20}, TRUE, {0, 0, 10, 10}},
        {"covered whole", {0, 0, 10, 10}, {-1, -1, 11, 11}, FALSE, {0, 0, 0, 0}},
        {"empty first", {5, 5, 5, 5}, {0, 0, 1, 1}, FALSE, {0, 0, 0, 0}},
    };
    for (const BinaryCase& test : cases) {
        CheckBinary(SubtractRect, test);
    }
}

// Edges are half open: (10, 20) and (29, 39) are inside, x = 30, y = 40 and x = 9 are not.
TEST(RectFunctions, PointsOnTheRightAndBottomEdgesAreOutside) {
    const RECT rect{10, 20, 30, 40};
    EXPECT_TRUE(PtInRect(&rect, POINT{10, 20}));
    EXPECT_TRUE(PtInRect(&rect, POINT{29, 39}));
    EXPECT_FALSE(PtInRect(&rect, POINT{30, 25}));
    EXPECT_FALSE(PtInRect(&rect, POINT{15, 40}));
    EXPECT_FALSE(PtInRect(&rect, POINT{9, 25}));
}

TEST(RectFunctions, EmptinessAndEquality) {
    // Zero width, zero height, both, and inverted: each counts as empty.
    const RECT empties[] = {{0, 0, 0, 0}, {5, 5, 5, 10}, {5, 5, 10, 5}, {10, 10, 5, 5}};
    for (const RECT& rect : empties) {
        EXPECT_TRUE(IsRectEmpty(&rect)) << rect;
    }
    const RECT one{1, 2, 3, 4};
    RECT copy;
    EXPECT_TRUE(CopyRect(&copy, &one));
    EXPECT_TRUE(EqualRect(&copy, &one));
    copy.bottom = 5;
    EXPECT_FALSE(EqualRect(&copy, &one));
    EXPECT_FALSE(IsRectEmpty(&one));
}

// Traced: {1,2,3,4} moved by (10, -20) is {11,-18,13,-16}; inflating by (2, -1) gives
// {9,-17,15,-17}, top and bottom both -17, a zero height.
TEST(RectFunctions, SetOffsetAndInflate) {
    RECT rect;
    EXPECT_TRUE(SetRect(&rect, 1, 2, 3, 4));
    EXPECT_TRUE(OffsetRect(&rect, 10, -20));
    EXPECT_TRUE(Same(RECT{11, -18, 13, -16}, rect)) << rect;
    EXPECT_TRUE(InflateRect(&rect, 2, -1));
    EXPECT_TRUE(Same(RECT{9, -17, 15, -17}, rect)) << rect;
    EXPECT_TRUE(SetRectEmpty(&rect));
    EXPECT_TRUE(Same(RECT{0, 0, 0, 0}, rect)) << rect;
}

// INT_MAX - 1 + 2 wraps to INT_MIN and INT_MAX + 2 to INT_MIN + 1; inflating by 1 then wraps the
// left edge to INT_MAX and moves the right to INT_MIN + 2.
TEST(RectFunctions, OffsetsWrapAroundInsteadOfOverflowing) {
    RECT rect{INT_MAX - 1, 0, INT_MAX, 1};
    EXPECT_TRUE(OffsetRect(&rect, 2, 0));
    EXPECT_TRUE(Same(RECT{INT_MIN, 0, INT_MIN + 1, 1}, rect)) << rect;
    EXPECT_TRUE(InflateRect(&rect, 1, 0));
    EXPECT_TRUE(Same(RECT{INT_MAX, 0, INT_MIN + 2, 1}, rect)) << rect;
}

TEST(RectFunctions, NullPointersAreRefused) {
    RECT rect{0, 0, 1, 1};
    EXPECT_FALSE(SetRect(nullptr, 0, 0, 1, 1));
    EXPECT_FALSE(SetRectEmpty(nullptr));
    EXPECT_FALSE(CopyRect(nullptr, &rect));
    EXPECT_FALSE(CopyRect(&rect, nullptr));
    // A null rectangle counts as empty, so IsRectEmpty returns TRUE rather than FALSE.
    EXPECT_TRUE(IsRectEmpty(nullptr));
    EXPECT_FALSE(EqualRect(&rect, nullptr));
    EXPECT_FALSE(PtInRect(nullptr, POINT{0, 0}));
    EXPECT_FALSE(OffsetRect(nullptr, 1, 1));
    EXPECT_FALSE(InflateRect(nullptr, 1, 1));
    EXPECT_FALSE(IntersectRect(nullptr, &rect, &rect));
    EXPECT_FALSE(IntersectRect(&rect, nullptr, &rect));
    EXPECT_FALSE(UnionRect(&rect, &rect, nullptr));
    EXPECT_FALSE(SubtractRect(&rect, nullptr, &rect));
}

}  // namespace
