// Converting the layer's 0x00RRGGBB pixels into the layouts of TrueColor visuals.
#include <gtest/gtest.h>

#include "platform/host/x11/image_presenter.h"

namespace layer::host {
namespace {

TEST(ImagePresenterTest, EachChannelIsScaledToTheBitsOfItsMask) {
    const X11ChannelMasks bgr233{0x07, 0x38, 0xC0};              // an 8-bit screen's colour visual
    const X11ChannelMasks rgb30{0x3FF00000, 0x000FFC00, 0x3FF};  // 10 bits a channel
    const X11ChannelMasks rgb565{0xF800, 0x07E0, 0x001F};
    struct Case {
        uint32_t rgb;
        X11ChannelMasks masks;
        unsigned long expected;
    } const cases[] = {
        {0xFFFFFF, bgr233, 0xFF},
        {0xFF0000, bgr233, 0x07},
        {0x00FF00, bgr233, 0x38},
        {0x0000FF, bgr233, 0xC0},
        {0xD4D0C8, bgr233, 0x06 | (6 << 3) | (2 << 6)},  // the face colour, rounded to nearest
        {0xFFFFFF, rgb30, 0x3FFFFFFF},
        {0xFF0000, rgb30, 0x3FF00000},
        {0x808080, rgb30, (0x202ul << 20) | (0x202ul << 10) | 0x202},
        {0x000000, rgb30, 0},
        {0xFF8000, rgb565, 0xF800 | (32 << 5)},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(X11PixelFromRgb(each.rgb, each.masks), each.expected)
            << std::hex << "0x" << each.rgb << " into masks 0x" << each.masks.red << ", 0x"
            << each.masks.green << ", 0x" << each.masks.blue;
    }
}

}  // namespace
}  // namespace layer::host
