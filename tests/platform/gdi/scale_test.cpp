// Drawing on surfaces of a larger scale: logical pixels become blocks, reading back gives the
// block's top-left pixel, text keeps its logical measures, blits between scales copy blocks, and
// compatible bitmaps take the scale of their DC.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/gdi/dc_functions.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/object_table.h"
#include "platform/gdi/surface.h"
#include "platform/win32.h"

namespace {

using layer::gdi::Region;
using layer::gdi::Surface;

constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kBlue = 0x0000FF;

// A window DC over a whole surface of 24 x 12 logical pixels at a scale.
struct ScaledWindow {
    explicit ScaledWindow(int scale)
        : surface(24, 12, Surface::RowOrder::TopDown, scale),
          dc(layer::gdi::CreateWindowDC(nullptr, &surface, POINT{0, 0}, Region(0, 0, 24, 12))) {}
    ~ScaledWindow() { layer::gdi::DestroyWindowDC(dc); }

    // Whether every device pixel of a logical pixel's block has the value.
    bool BlockIs(int x, int y, uint32_t pixel) const {
        const int scale = surface.Scale();
        for (int by = 0; by < scale; ++by) {
            for (int bx = 0; bx < scale; ++bx) {
                if (surface.PixelAt(x * scale + bx, y * scale + by) != pixel) {
                    return false;
                }
            }
        }
        return true;
    }

    Surface surface;
    HDC dc;
};

TEST(Scale, FillsLinesAndPixelsCoverWholeBlocks) {
    for (int scale : {1, 2, 3, 4}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        ScaledWindow window(scale);
        ASSERT_EQ(window.surface.Width(), 24 * scale);
        ASSERT_EQ(window.surface.LogicalWidth(), 24);
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        const RECT rect{2, 1, 6, 4};
        FillRect(window.dc, &rect, red);
        EXPECT_TRUE(window.BlockIs(2, 1, kRed));
        EXPECT_TRUE(window.BlockIs(5, 3, kRed));
        EXPECT_TRUE(window.BlockIs(6, 3, 0)) << "the fill ends at the rectangle's right";
        EXPECT_TRUE(window.BlockIs(5, 4, 0));

        HPEN pen = CreatePen(PS_SOLID, 0, RGB(0, 0, 255));
        HGDIOBJ previous = SelectObject(window.dc, pen);
        MoveToEx(window.dc, 8, 6, nullptr);
        LineTo(window.dc, 14, 6);
        SelectObject(window.dc, previous);
        EXPECT_TRUE(window.BlockIs(8, 6, kBlue)) << "a one-pixel line is scale pixels thick";
        EXPECT_TRUE(window.BlockIs(13, 6, kBlue));
        EXPECT_TRUE(window.BlockIs(14, 6, 0));

        EXPECT_EQ(SetPixel(window.dc, 20, 10, RGB(0, 0, 255)), RGB(0, 0, 255));
        EXPECT_TRUE(window.BlockIs(20, 10, kBlue));
        // Reading back gives the block's top-left device pixel.
        window.surface.SetPixelAt(20 * scale, 10 * scale, kRed);
        EXPECT_EQ(GetPixel(window.dc, 20, 10), RGB(255, 0, 0));
        EXPECT_EQ(GetPixel(window.dc, 24, 0), CLR_INVALID) << "outside the logical surface";
        DeleteObject(pen);
        DeleteObject(red);
    }
}

TEST(Scale, TextKeepsItsLogicalMeasuresAndDrawsSharper) {
    ScaledWindow plain(1);
    ScaledWindow doubled(2);
    const char text[] = "Draw 42";
    SIZE plainSize{};
    SIZE doubledSize{};
    ASSERT_TRUE(GetTextExtentPoint32A(plain.dc, text, 7, &plainSize));
    ASSERT_TRUE(GetTextExtentPoint32A(doubled.dc, text, 7, &doubledSize));
    EXPECT_EQ(doubledSize.cx, plainSize.cx);
    EXPECT_EQ(doubledSize.cy, plainSize.cy);
    TEXTMETRICA plainMetrics{};
    TEXTMETRICA doubledMetrics{};
    GetTextMetricsA(plain.dc, &plainMetrics);
    GetTextMetricsA(doubled.dc, &doubledMetrics);
    EXPECT_EQ(doubledMetrics.tmHeight, plainMetrics.tmHeight);
    EXPECT_EQ(doubledMetrics.tmAveCharWidth, plainMetrics.tmAveCharWidth);

    for (ScaledWindow* window : {&plain, &doubled}) {
        SetTextColor(window->dc, RGB(255, 255, 255));
        SetBkMode(window->dc, TRANSPARENT);
        TextOutA(window->dc, 1, 0, text, 7);
    }
    // The ink lies in the same logical rows, drawn with its own shades inside the blocks.
    int plainInkRows = 0;
    int doubledInkRows = 0;
    int mixedBlocks = 0;
    for (int y = 0; y < 12; ++y) {
        bool plainInk = false;
        bool doubledInk = false;
        for (int x = 0; x < 24; ++x) {
            plainInk = plainInk || plain.surface.PixelAt(x, y) != 0;
            const uint32_t corner = doubled.surface.PixelAt(2 * x, 2 * y);
            const bool uniform = doubled.BlockIs(x, y, corner);
            doubledInk = doubledInk || !doubled.BlockIs(x, y, 0);
            mixedBlocks += uniform ? 0 : 1;
        }
        plainInkRows += plainInk ? 1 : 0;
        doubledInkRows += doubledInk ? 1 : 0;
    }
    EXPECT_GT(plainInkRows, 4);
    EXPECT_NEAR(doubledInkRows, plainInkRows, 1);
    EXPECT_GT(mixedBlocks, 10) << "glyphs rasterised at twice the size, not enlarged";
}

TEST(Scale, BlitsBetweenScalesCopyBlocksAndReadTopLeftPixels) {
    ScaledWindow window(2);
    // A program's DIB section (scale 1), copied onto the window: each pixel a block.
    HDC memory = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = 2;
    info.bmiHeader.biHeight = -2;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* memoryBits = nullptr;
    HBITMAP bitmap = CreateDIBSection(window.dc, &info, DIB_RGB_COLORS, &memoryBits, nullptr, 0);
    ASSERT_NE(memoryBits, nullptr);
    auto* bits = static_cast<uint32_t*>(memoryBits);
    const uint32_t picture[4] = {0x000000, 0xFF0000, 0x000000, 0x0000FF};
    std::memcpy(bits, picture, sizeof(picture));
    HGDIOBJ previous = SelectObject(memory, bitmap);
    ASSERT_TRUE(BitBlt(window.dc, 10, 5, 2, 2, memory, 0, 0, SRCCOPY));
    EXPECT_TRUE(window.BlockIs(10, 5, 0));
    EXPECT_TRUE(window.BlockIs(11, 5, kRed));
    EXPECT_TRUE(window.BlockIs(11, 6, kBlue));
    EXPECT_TRUE(window.BlockIs(12, 5, 0));

    // And back: each logical pixel reads the top-left device pixel of its block.
    window.surface.SetPixelAt(2 * 10, 2 * 6, kBlue);
    window.surface.SetPixelAt(2 * 10 + 1, 2 * 6, kRed);
    ASSERT_TRUE(BitBlt(memory, 0, 0, 2, 2, window.dc, 10, 5, SRCCOPY));
    GdiFlush();
    EXPECT_EQ(bits[0], 0u);
    EXPECT_EQ(bits[1], kRed);
    EXPECT_EQ(bits[2], kBlue);
    EXPECT_EQ(bits[3], kBlue);
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
}

TEST(Scale, OffScreenPaintingForAWindowStaysSharp) {
    ScaledWindow direct(3);
    ScaledWindow copied(3);
    SetTextColor(direct.dc, RGB(255, 255, 255));
    SetBkMode(direct.dc, TRANSPARENT);
    TextOutA(direct.dc, 1, 0, "Ok", 2);

    HDC memory = CreateCompatibleDC(copied.dc);
    HBITMAP bitmap = CreateCompatibleBitmap(copied.dc, 24, 12);
    BITMAP description{};
    ASSERT_EQ(GetObjectA(bitmap, sizeof(description), &description),
              static_cast<int>(sizeof(description)));
    EXPECT_EQ(description.bmWidth, 24) << "the program sees the logical size";
    EXPECT_EQ(description.bmHeight, 12);
    HBITMAP again = CreateCompatibleBitmap(memory, 4, 4);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    SetTextColor(memory, RGB(255, 255, 255));
    SetBkMode(memory, TRANSPARENT);
    TextOutA(memory, 1, 0, "Ok", 2);
    ASSERT_TRUE(BitBlt(copied.dc, 0, 0, 24, 12, memory, 0, 0, SRCCOPY));
    EXPECT_EQ(
        std::memcmp(copied.surface.Pixels(), direct.surface.Pixels(),
                    static_cast<size_t>(copied.surface.Width()) * copied.surface.Height() * 4),
        0)
        << "painted off-screen at the window's scale and copied, pixel for pixel";

    // A bitmap made for the memory DC has the window's scale too.
    SelectObject(memory, again);
    const RECT all{0, 0, 4, 4};
    FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ASSERT_TRUE(BitBlt(copied.dc, 20, 8, 4, 4, memory, 0, 0, SRCCOPY));
    EXPECT_TRUE(copied.BlockIs(23, 11, 0xFFFFFF));
    SelectObject(memory, previous);
    DeleteObject(again);
    DeleteObject(bitmap);
    DeleteDC(memory);
}

}  // namespace

// Four corners with equal colours across each row shade top to bottom in device rows: row dy of
// the device height H gets (c0 (H - dy) + c1 dy) / H >> 8 per channel, also where a clip splits
// the triangles so that their painting starts inside them, and under a DC origin.
TEST(Scale, TopToBottomCornerGradientsShadeEveryDeviceRow) {
    const TRIVERTEX top{0, 0, 0x1234, 0xFF00, 0x0101, 0};
    const TRIVERTEX bottom{0, 0, 0xFEDC, 0x0300, 0xE4C2, 0};
    const int left = 3;
    const int upper = 1;
    const int width = 17;
    const int height = 9;
    for (int scale : {1, 2, 3}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        ScaledWindow window(scale);
        // A DC whose (0, 0) is the surface's (1, 1), as a child window's would be.
        HDC dc =
            layer::gdi::CreateWindowDC(nullptr, &window.surface, POINT{1, 1}, Region(0, 0, 24, 12));
        // A clipped-out row and column (surface row 4 and column 9) cut both triangles into parts.
        ExcludeClipRect(dc, -1, 3, 23, 4);
        ExcludeClipRect(dc, 8, -1, 9, 11);
        TRIVERTEX vertices[4] = {top, top, bottom, bottom};
        vertices[0].x = vertices[2].x = left;
        vertices[1].x = vertices[3].x = left + width;
        vertices[0].y = vertices[1].y = upper;
        vertices[2].y = vertices[3].y = upper + height;
        GRADIENT_TRIANGLE mesh[2] = {{0, 1, 2}, {1, 3, 2}};
        ASSERT_TRUE(GradientFill(dc, vertices, 4, mesh, 2, GRADIENT_FILL_TRIANGLE));
        layer::gdi::DestroyWindowDC(dc);

        const int deviceHeight = height * scale;
        const auto expected = [&](int dy) {
            const auto channel = [&](int c0, int c1) {
                const int64_t mix = int64_t{c0} * (deviceHeight - dy) + int64_t{c1} * dy;
                return static_cast<uint32_t>(mix / deviceHeight) >> 8;
            };
            return (channel(top.Red, bottom.Red) << 16) | (channel(top.Green, bottom.Green) << 8) |
                   channel(top.Blue, bottom.Blue);
        };
        int wrong = 0;
        for (int y = 0; y < 12 * scale; ++y) {
            for (int x = 0; x < 24 * scale; ++x) {
                const int logicalX = x / scale;
                const int logicalY = y / scale;
                const bool inside = logicalX >= left + 1 && logicalX < left + 1 + width &&
                                    logicalY >= upper + 1 && logicalY < upper + 1 + height;
                const bool clipped = logicalY == 4 || logicalX == 9;
                const uint32_t want = inside && !clipped ? expected(y - (upper + 1) * scale) : 0u;
                if (window.surface.PixelAt(x, y) != want && ++wrong <= 5) {
                    ADD_FAILURE() << "device pixel " << x << "," << y << ": expected " << std::hex
                                  << want << ", got " << window.surface.PixelAt(x, y);
                }
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}
