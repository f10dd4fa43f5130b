// Output scale and size.
#include "platform/host/wayland/output_geometry.h"

#include <algorithm>

#include "platform/gdi/surface.h"

namespace layer::host {

// Scales of 1 and 2 give 2. A zero or negative scale never beats the starting 1, and a scale above
// kLargestScale is cut down to it.
int ChooseScale(const std::vector<OutputDescription>& outputs) {
    int32_t highest = 1;
    for (const OutputDescription& output : outputs) {
        highest = std::max(highest, output.scale);
    }
    return std::clamp<int32_t>(highest, 1, gdi::Surface::kLargestScale);
}

// A logical size with a zero side falls through to the mode. For example, a 3840×2160 mode that is
// rotated, at scale 2, gives 1080×1920. The division truncates.
std::optional<SIZE> LogicalSize(const OutputDescription& output) {
    if (output.logical) {
        if (output.logical->cx > 0 && output.logical->cy > 0) {
            return output.logical;
        }
    }
    if (output.modeWidth <= 0 || output.modeHeight <= 0 || output.scale < 1) {
        return std::nullopt;
    }
    const int32_t width = output.rotated ? output.modeHeight : output.modeWidth;
    const int32_t height = output.rotated ? output.modeWidth : output.modeHeight;
    return SIZE{width / output.scale, height / output.scale};
}

}  // namespace layer::host
