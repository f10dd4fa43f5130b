// What the host takes from the compositor's outputs: the scale it draws at and the screen size
// the layer sees. Pure arithmetic, so that it can be checked without a compositor.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/api/types.h"

namespace layer::host {

// One output as the compositor describes it.
struct OutputDescription {
    int32_t scale = 1;      // wl_output.scale: an integer, 1 unless the output says more
    int32_t modeWidth = 0;  // the current mode, device pixels, before the transform
    int32_t modeHeight = 0;
    bool rotated = false;         // a transform of 90 or 270 degrees swaps width and height
    std::optional<SIZE> logical;  // xdg-output's logical size, where the compositor offers it
};

// The scale to draw at for the whole life of the host: the highest output scale, so that the
// window is sharp on the sharpest screen (a compositor shrinks it for the others), within 1 to
// the largest scale a surface may have. 1 without outputs.
int ChooseScale(const std::vector<OutputDescription>& outputs);

// The output's size in logical pixels: xdg-output's when given, else the mode (turned by the
// transform) divided by the output's scale. Sizes the compositor gets wrong (zero, negative) give
// nothing.
std::optional<SIZE> LogicalSize(const OutputDescription& output);

}  // namespace layer::host
