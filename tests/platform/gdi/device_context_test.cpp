// Device contexts: memory DCs and their defaults, selection, saved states, attributes, window DCs
// made for the window manager, and DCs without a target.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "canvas.h"
#include "platform/gdi/dc_functions.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/object_table.h"
#include "platform/gdi/surface.h"
#include "platform/win32.h"

namespace {

using gdi_test::Canvas;
using layer::gdi::Region;
using layer::gdi::Surface;

// A memory DC created with no reference DC, checked for the defaults of each attribute and its
// device capabilities.
TEST(MemoryDC, StartsWithStockObjectsAndAOnePixelBitmap) {
    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_EQ(GetObjectType(dc), static_cast<DWORD>(OBJ_MEMDC));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), GetStockObject(BLACK_PEN));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), GetStockObject(SYSTEM_FONT));
    BITMAP bitmap{};
    // GetObjectA returns the number of bytes it wrote, so a full BITMAP is expected.
    ASSERT_EQ(GetObjectA(GetCurrentObject(dc, OBJ_BITMAP), sizeof bitmap, &bitmap),
              static_cast<int>(sizeof bitmap));
    EXPECT_EQ(bitmap.bmWidth, 1);
    EXPECT_EQ(bitmap.bmHeight, 1);
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
    EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    EXPECT_EQ(GetROP2(dc), R2_COPYPEN);
    EXPECT_EQ(GetTextAlign(dc), static_cast<UINT>(TA_LEFT | TA_TOP | TA_NOUPDATECP));
    // 32 bits per pixel on one plane, 96 dpi on both axes, and a resolution equal to the screen's
    // metrics.
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 32);
    EXPECT_EQ(GetDeviceCaps(dc, PLANES), 1);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 96);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), GetSystemMetrics(SM_CYSCREEN));
    EXPECT_TRUE(DeleteDC(dc));
}

// Each SelectObject returns the object of the same kind it replaced; the font is never put back,
// so it is still current at the end.
TEST(MemoryDC, SelectObjectReturnsWhatWasSelected) {
    HDC dc = CreateCompatibleDC(nullptr);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 1, 1));
    HBRUSH brush = CreateSolidBrush(RGB(2, 2, 2));
    HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    EXPECT_EQ(SelectObject(dc, pen), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(dc, brush), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(dc, font), GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), pen);
    EXPECT_EQ(SelectObject(dc, GetStockObject(WHITE_BRUSH)), brush);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), font);
    // Selecting a region sets the clip and answers with the region's kind.
    HRGN region = CreateRectRgn(0, 0, 5, 5);
    // For a region the result is its complexity cast to a handle; a plain 5 by 5 rectangle is
    // SIMPLEREGION.
    EXPECT_EQ(SelectObject(dc, region), reinterpret_cast<HGDIOBJ>(SIMPLEREGION));
    DeleteObject(region);
    DeleteObject(pen);
    DeleteObject(brush);
    DeleteDC(dc);
}

// While a bitmap is selected into one DC, selecting it into another fails; once released, it can
// be selected there.
TEST(MemoryDC, ABitmapDrawsIntoOneDCAtATime) {
    HDC first = CreateCompatibleDC(nullptr);
    HDC second = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(first, 4, 4);
    HGDIOBJ previous = SelectObject(first, bitmap);
    ASSERT_NE(previous, nullptr);
    // Clearing the error first means the check below sees only the code set by this call.
    SetLastError(0);
    EXPECT_EQ(SelectObject(second, bitmap), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    // Selecting the previous bitmap back releases this one from the first DC.
    SelectObject(first, previous);
    EXPECT_NE(SelectObject(second, bitmap), nullptr);
    // Both DCs are deleted before the bitmap, so it is no longer selected anywhere when it is
    // deleted.
    DeleteDC(second);
    DeleteDC(first);
    DeleteObject(bitmap);
}

// Levels and their refusals as measured: -2 from level 3 goes back to the state saved at level 2
// and drops the levels above it.
TEST(MemoryDC, SaveAndRestoreLevels) {
    HDC dc = CreateCompatibleDC(nullptr);
    // SaveDC returns the new depth, counting from 1; the colours stored at levels 1, 2 and 3 are
    // 0, 1 and 2.
    EXPECT_EQ(SaveDC(dc), 1);
    SetTextColor(dc, 1);
    EXPECT_EQ(SaveDC(dc), 2);
    SetTextColor(dc, 2);
    EXPECT_EQ(SaveDC(dc), 3);
    SetTextColor(dc, 3);

    EXPECT_TRUE(RestoreDC(dc, -2));
    EXPECT_EQ(GetTextColor(dc), 1u);
    // After the -2 restore only level 1 remains, so 3 is refused; 0 and a relative level deeper
    // than the stack are also refused, and the colour stays 1.
    EXPECT_FALSE(RestoreDC(dc, 3));
    EXPECT_FALSE(RestoreDC(dc, 0));
    EXPECT_FALSE(RestoreDC(dc, -5));
    EXPECT_EQ(GetTextColor(dc), 1u);
    EXPECT_TRUE(RestoreDC(dc, 1));
    EXPECT_EQ(GetTextColor(dc), 0u);
    // Restoring level 1 emptied the stack, so the next save is level 1 again.
    EXPECT_EQ(SaveDC(dc), 1);
    DeleteDC(dc);
}

TEST(MemoryDC, RestoreBringsBackObjectsClipAndBitmap) {
    // The canvas DC already has the canvas bitmap selected, as the check below against
    // canvas.Bitmap() shows.
    Canvas canvas(4, 4, 0x000000);
    HDC dc = canvas.Dc();
    HBRUSH brush = CreateSolidBrush(RGB(9, 9, 9));
    ASSERT_EQ(SaveDC(dc), 1);
    SelectObject(dc, brush);
    IntersectClipRect(dc, 0, 0, 1, 1);
    SetBkMode(dc, TRANSPARENT);
    HBITMAP other = CreateCompatibleBitmap(dc, 2, 2);
    // Selecting another bitmap after the save must be undone too, or the fill below would not land
    // in the canvas.
    SelectObject(dc, other);
    ASSERT_TRUE(RestoreDC(dc, -1));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), canvas.Bitmap());
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    // The clip is gone and drawing lands in the canvas again.
    RECT all{0, 0, 4, 4};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // (3, 3) lies outside the 1 by 1 clip, so it only turns white if both the clip and the canvas
    // bitmap were restored.
    EXPECT_EQ(canvas.At(3, 3), 0xFFFFFFu);
    DeleteObject(brush);
    DeleteObject(other);
}

TEST(MemoryDC, AttributesKeepValuesAndRefuseBadOnes) {
    HDC dc = CreateCompatibleDC(nullptr);
    // Each setter returns the previous value, so the first call on each attribute gives the memory
    // DC's default.
    EXPECT_EQ(SetTextColor(dc, RGB(1, 2, 3)), RGB(0, 0, 0));
    EXPECT_EQ(GetTextColor(dc), RGB(1, 2, 3));
    EXPECT_EQ(SetBkColor(dc, RGB(4, 5, 6)), RGB(255, 255, 255));
    EXPECT_EQ(GetBkColor(dc), RGB(4, 5, 6));
    EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
    SetLastError(0);
    // 7 is not a background mode: the call returns 0, sets ERROR_INVALID_PARAMETER and leaves
    // TRANSPARENT in place.
    EXPECT_EQ(SetBkMode(dc, 7), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
    EXPECT_EQ(SetTextAlign(dc, TA_CENTER | TA_BASELINE), static_cast<UINT>(TA_LEFT));
    EXPECT_EQ(GetTextAlign(dc), static_cast<UINT>(TA_CENTER | TA_BASELINE));
    EXPECT_EQ(SetROP2(dc, R2_XORPEN), R2_COPYPEN);
    // Drawing modes outside 1 to 16 are refused with 0 and leave R2_XORPEN.
    EXPECT_EQ(SetROP2(dc, 0), 0);
    EXPECT_EQ(SetROP2(dc, 17), 0);
    EXPECT_EQ(GetROP2(dc), R2_XORPEN);
    POINT previous{-1, -1};
    // The brush origin starts at (0, 0) and is returned through the pointer.
    EXPECT_TRUE(SetBrushOrgEx(dc, 3, 4, &previous));
    EXPECT_EQ(previous.x, 0);
    EXPECT_TRUE(SetBrushOrgEx(dc, 0, 0, &previous));
    EXPECT_EQ(previous.x, 3);
    EXPECT_EQ(previous.y, 4);
    DeleteDC(dc);
}

TEST(DIBSection, BitsLieWhereTheCallerExpectsThem) {
    for (const LONG height : {-3, 3}) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = 2;
        // A negative height asks for a top-down section, and a positive height for a bottom-up
        // one.
        info.bmiHeader.biHeight = height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        ASSERT_NE(bitmap, nullptr);
        ASSERT_NE(bits, nullptr);
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ previous = SelectObject(dc, bitmap);
        RECT topRow{0, 0, 2, 1};
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        FillRect(dc, &topRow, red);
        SetPixel(dc, 1, 2, RGB(0, 0, 255));
        const auto* words = static_cast<const uint32_t*>(bits);
        // Top-down: the top row comes first in memory; bottom-up: it comes last.
        const int topIndex = height < 0 ? 0 : 4;
        // The pixel at (1, 2) is in the bottom row: word 2·2+1 = 5 top-down, word 1 bottom-up,
        // where that row comes first.
        const int bottomRight = height < 0 ? 5 : 1;
        EXPECT_EQ(words[topIndex], 0x00FF0000u) << "height " << height;
        EXPECT_EQ(words[topIndex + 1], 0x00FF0000u) << "height " << height;
        EXPECT_EQ(words[bottomRight], 0x000000FFu) << "height " << height;
        // Word 2 starts the middle row in both layouts and is never drawn on.
        EXPECT_EQ(words[2], 0u) << "height " << height;
        BITMAP description{};
        GetObjectA(bitmap, sizeof description, &description);
        EXPECT_EQ(description.bmBits, bits);
        // BITMAP reports the height as positive, while the DIBSECTION header below keeps the sign
        // the caller gave.
        EXPECT_EQ(description.bmHeight, 3);
        DIBSECTION section{};
        EXPECT_EQ(GetObjectA(bitmap, sizeof section, &section),
                  static_cast<int>(sizeof(DIBSECTION)));
        EXPECT_EQ(section.dsBmih.biHeight, height);
        SelectObject(dc, previous);
        DeleteDC(dc);
        DeleteObject(red);
        DeleteObject(bitmap);
    }
}

// Callers read a new section's bits without clearing them first: every section starts black,
// also one that takes the memory of a section painted and deleted before it.
TEST(DIBSection, StartsAllZeroEvenInReusedMemory) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    // Square sections of 3, 300 and 600 pixels; the largest takes 600·600·4 = 1,440,000 bytes.
    for (LONG side : {3, 300, 600}) {
        info.bmiHeader.biWidth = side;
        info.bmiHeader.biHeight = -side;
        const size_t count = static_cast<size_t>(side) * static_cast<size_t>(side);
        // The second round may get the memory of the first section, which was painted white before
        // it was deleted.
        for (int round = 0; round < 2; ++round) {
            void* bits = nullptr;
            HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
            ASSERT_NE(bits, nullptr);
            auto* words = static_cast<uint32_t*>(bits);
            EXPECT_EQ(std::count(words, words + count, 0u), static_cast<ptrdiff_t>(count))
                << side << " pixels square, round " << round;
            std::fill(words, words + count, 0x00FFFFFFu);
            DeleteObject(bitmap);
        }
    }
}

TEST(DIBSection, RefusesWhatItCannotHold) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 4;
    info.bmiHeader.biHeight = 4;
    info.bmiHeader.biPlanes = 1;
    // An 8-bit section is refused.
    info.bmiHeader.biBitCount = 8;
    // bits is preset to a non-null value so the test sees a refused call set it to nullptr.
    void* bits = reinterpret_cast<void*>(1);
    EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    EXPECT_EQ(bits, nullptr);
    info.bmiHeader.biBitCount = 32;
    // A zero width is refused, and so is a missing BITMAPINFO on the next line.
    info.bmiHeader.biWidth = 0;
    EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    EXPECT_EQ(CreateDIBSection(nullptr, nullptr, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    // Bitmaps with a zero or negative side are refused, and so is an 8-bit CreateBitmap.
    EXPECT_EQ(CreateCompatibleBitmap(dc, 0, 5), nullptr);
    EXPECT_EQ(CreateCompatibleBitmap(dc, 5, -1), nullptr);
    EXPECT_EQ(CreateBitmap(4, 4, 1, 8, nullptr), nullptr);
    DeleteDC(dc);
}

TEST(WindowDC, DrawsAtItsOriginInsideItsVisibleRegion) {
    Surface surface(10, 6);
    // The visible region covers surface columns 2 to 7 and rows 1 to 4, without column 4.
    Region visible(2, 1, 8, 5);
    visible.Subtract(RECT{4, 1, 5, 5});
    // With origin (2, 1), DC point (0, 0) is surface pixel (2, 1).
    HDC dc = layer::gdi::CreateWindowDC(nullptr, &surface, POINT{2, 1}, visible);
    ASSERT_NE(layer::gdi::LookupDC(dc), nullptr);
    EXPECT_EQ(GetObjectType(dc), static_cast<DWORD>(OBJ_DC));
    RECT everything{-10, -10, 100, 100};
    // A fill far larger than the surface is clipped to the visible region.
    FillRect(dc, &everything, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // DC (0, 0) lands at surface (2, 1), the R in the picture below.
    SetPixel(dc, 0, 0, RGB(255, 0, 0));
    std::string picture;
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 10; ++x) {
            const uint32_t pixel = surface.PixelAt(x, y);
            picture += pixel == 0 ? '.' : pixel == 0xFFFFFF ? 'W' : pixel == 0xFF0000 ? 'R' : '?';
        }
        picture += '\n';
    }
    EXPECT_EQ(picture,
              "..........\n"
              "..RW.WWW..\n"
              "..WW.WWW..\n"
              "..WW.WWW..\n"
              "..WW.WWW..\n"
              "..........\n");
    RECT box{};
    // The clip box is given in DC coordinates: columns 2 to 8 less the origin's 2 give 0 to 6, and
    // rows 1 to 5 less 1 give 0 to 4; the missing column makes the region complex.
    EXPECT_EQ(GetClipBox(dc, &box), COMPLEXREGION);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.top, 0);
    EXPECT_EQ(box.right, 6);
    EXPECT_EQ(box.bottom, 4);
    // The application cannot delete a window DC; the window manager destroys it.
    EXPECT_FALSE(DeleteDC(dc));
    // After DestroyWindowDC the handle is no longer found.
    layer::gdi::DestroyWindowDC(dc);
    EXPECT_EQ(layer::gdi::LookupDC(dc), nullptr);
}

TEST(WindowDC, ADCWithoutATargetDrawsNothing) {
    // A window DC with no surface behind it, given a 50 by 50 region.
    HDC dc = layer::gdi::CreateWindowDC(nullptr, nullptr, POINT{0, 0}, Region(0, 0, 50, 50));
    RECT rect{0, 0, 10, 10};
    HBRUSH brush = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    // Drawing calls still report success although nothing is drawn; FillRect and FrameRect return
    // 1.
    EXPECT_EQ(FillRect(dc, &rect, brush), 1);
    EXPECT_EQ(FrameRect(dc, &rect, brush), 1);
    EXPECT_TRUE(PatBlt(dc, 0, 0, 5, 5, PATCOPY));
    EXPECT_TRUE(Rectangle(dc, 0, 0, 5, 5));
    EXPECT_TRUE(MoveToEx(dc, 0, 0, nullptr));
    EXPECT_TRUE(LineTo(dc, 5, 5));
    EXPECT_TRUE(DrawEdge(dc, &rect, EDGE_RAISED, BF_RECT | BF_MIDDLE));
    EXPECT_TRUE(DrawFocusRect(dc, &rect));
    // With no pixel to read or write, both pixel calls return CLR_INVALID.
    EXPECT_EQ(SetPixel(dc, 1, 1, 0), CLR_INVALID);
    EXPECT_EQ(GetPixel(dc, 1, 1), CLR_INVALID);
    TRIVERTEX vertices[2] = {{0, 0, 0, 0, 0, 0}, {10, 10, 0xFF00, 0, 0, 0}};
    GRADIENT_RECT mesh{0, 1};
    EXPECT_TRUE(GradientFill(dc, vertices, 2, &mesh, 1, GRADIENT_FILL_RECT_V));
    Canvas source(2, 2);
    // A blit from a real canvas into it also succeeds.
    EXPECT_TRUE(BitBlt(dc, 0, 0, 2, 2, source.Dc(), 0, 0, SRCCOPY));
    RECT box{1, 1, 1, 1};
    // Without a target the clip is empty, even though a 50 by 50 region was given.
    EXPECT_EQ(GetClipBox(dc, &box), NULLREGION);
    layer::gdi::DestroyWindowDC(dc);
}

}  // namespace
