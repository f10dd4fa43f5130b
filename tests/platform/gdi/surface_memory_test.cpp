// A surface without memory: it never throws where it must not and never draws where it must not.
// Lent memory given back without room for a copy leaves the surface a placeholder that clips all
// drawing away; a resize without room leaves the surface as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "platform/gdi/dc_functions.h"
#include "platform/gdi/surface.h"
#include "platform/kernel/memory_headroom.h"
#include "platform/win32.h"

namespace {

using layer::gdi::Region;
using layer::gdi::Surface;

class SurfaceMemoryTest : public ::testing::Test {
  protected:
    void TearDown() override { layer::RefuseMemory(false); }
};

// Fills the whole surface through a window DC, as a window's painting would.
void PaintRed(Surface& surface, int width, int height) {
    HDC dc =
        layer::gdi::CreateWindowDC(nullptr, &surface, POINT{0, 0}, Region(0, 0, width, height));
    HBRUSH red = ::CreateSolidBrush(RGB(255, 0, 0));
    RECT all{0, 0, width, height};
    ::FillRect(dc, &all, red);
    ::DeleteObject(red);
    layer::gdi::DestroyWindowDC(dc);
}

TEST_F(SurfaceMemoryTest, LentMemoryTakenBackWithoutRoomForACopyIsNeverDrawnIntoAgain) {
    std::vector<uint32_t> framebuffer(40 * 30, 0x123456);
    Surface surface(Surface::Lent{framebuffer.data()}, 40, 30, 1);
    PaintRed(surface, 40, 30);
    EXPECT_EQ(framebuffer[0], 0xFF0000u) << "drawing lands in the lent memory";

    layer::RefuseMemory(true);
    surface.MoveIntoOwnMemory();
    EXPECT_TRUE(surface.IsPlaceholder());
    EXPECT_FALSE(surface.DrawsInto(framebuffer.data()));
    std::fill(framebuffer.begin(), framebuffer.end(), 0x123456);
    PaintRed(surface, 40, 30);
    EXPECT_EQ(std::count(framebuffer.begin(), framebuffer.end(), 0x123456u), 40 * 30)
        << "nothing lands in memory the lender has taken back";

    layer::RefuseMemory(false);
    surface.Resize(40, 30);
    EXPECT_FALSE(surface.IsPlaceholder());
    EXPECT_EQ(surface.Width(), 40);
    PaintRed(surface, 40, 30);
    EXPECT_EQ(surface.PixelAt(39, 29), 0xFF0000u) << "with memory again the surface draws again";
}

TEST_F(SurfaceMemoryTest, AResizeWithoutRoomLeavesTheSurfaceAsItWas) {
    for (int scale : {1, 2}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        Surface surface(20, 10, Surface::RowOrder::BottomUp, scale);
        PaintRed(surface, 20, 10);
        layer::RefuseMemory(true);
        EXPECT_THROW(surface.Resize(200, 100), std::bad_alloc);
        EXPECT_THROW(surface.Resize(20, 10, scale + 1), std::bad_alloc);
        EXPECT_THROW(Surface(5, 5), std::bad_alloc);
        layer::RefuseMemory(false);
        EXPECT_EQ(surface.LogicalWidth(), 20);
        EXPECT_EQ(surface.LogicalHeight(), 10);
        EXPECT_EQ(surface.Scale(), scale);
        EXPECT_EQ(surface.PixelAt(20 * scale - 1, 10 * scale - 1), 0xFF0000u);
    }
}

}  // namespace
