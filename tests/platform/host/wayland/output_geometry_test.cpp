// The Wayland host's scale and screen size from the compositor's outputs.
#include "platform/host/wayland/output_geometry.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

namespace layer::host {
namespace {

OutputDescription Output(int32_t scale, int32_t width = 1920, int32_t height = 1080) {
    OutputDescription output;
    output.scale = scale;
    output.modeWidth = width;
    output.modeHeight = height;
    return output;
}

// A size as a pair, which compares and prints.
std::optional<std::pair<LONG, LONG>> Dimensions(std::optional<SIZE> size) {
    if (!size) {
        return std::nullopt;
    }
    return std::pair(size->cx, size->cy);
}

TEST(OutputGeometry, TheScaleIsTheHighestOutputScaleWithinTheSurfaceLimits) {
    struct Case {
        std::vector<OutputDescription> outputs;
        int expected;
    };
    const Case cases[] = {
        {{}, 1},
        {{Output(1)}, 1},
        {{Output(2)}, 2},
        {{Output(3)}, 3},
        {{Output(1), Output(2)}, 2},
        {{Output(2), Output(1)}, 2},
        // Nonsense from a compositor stays within what a surface can be.
        {{Output(0)}, 1},
        {{Output(-3)}, 1},
        {{Output(9)}, 4},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(test.expected, ChooseScale(test.outputs)) << test.outputs.size() << " outputs";
    }
}

TEST(OutputGeometry, TheLogicalSizeIsXdgOutputsElseTheModeByTheScale) {
    OutputDescription plain = Output(1, 1024, 768);
    EXPECT_EQ((std::pair<LONG, LONG>(1024, 768)), Dimensions(LogicalSize(plain)));

    OutputDescription doubled = Output(2, 2048, 1536);
    EXPECT_EQ((std::pair<LONG, LONG>(1024, 768)), Dimensions(LogicalSize(doubled)));

    OutputDescription turned = Output(2, 2048, 1536);
    turned.rotated = true;
    EXPECT_EQ((std::pair<LONG, LONG>(768, 1024)), Dimensions(LogicalSize(turned)));

    // A fractional scale of 1.5: the output says 2, xdg-output says what the layout really is.
    OutputDescription fractional = Output(2, 1920, 1080);
    fractional.logical = SIZE{1280, 720};
    EXPECT_EQ((std::pair<LONG, LONG>(1280, 720)), Dimensions(LogicalSize(fractional)));
}

TEST(OutputGeometry, SizesTheCompositorGetsWrongGiveNothing) {
    EXPECT_FALSE(LogicalSize(Output(1, 0, 768)));
    EXPECT_FALSE(LogicalSize(Output(1, 1024, -1)));
    EXPECT_FALSE(LogicalSize(Output(0, 1024, 768)));
    OutputDescription emptyLogical = Output(1, 1024, 768);
    emptyLogical.logical = SIZE{0, 0};
    EXPECT_EQ((std::pair<LONG, LONG>(1024, 768)), Dimensions(LogicalSize(emptyLogical)));
}

}  // namespace
}  // namespace layer::host
