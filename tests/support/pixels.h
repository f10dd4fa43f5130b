// What pixel checks share: a colour written as RGB(r,g,b), so that a failure shows the expected and
// the actual channels; EXPECT_PIXEL for one pixel of a screen; the colours many checks look for.
#pragma once

#include <string>

#include "platform/win32.h"

namespace test_support {

// COLOR_BTNFACE of the classic colour scheme, the background of every window of the program.
constexpr COLORREF kButtonFace = RGB(212, 208, 200);

inline std::string Describe(COLORREF colour) {
    return "RGB(" + std::to_string(GetRValue(colour)) + "," + std::to_string(GetGValue(colour)) +
           "," + std::to_string(GetBValue(colour)) + ")";
}

}  // namespace test_support

// Expects the pixel of the screen (anything with Pixel(x, y) giving a COLORREF) at (x, y) to be
// the colour, and says where it is when it is not.
#define EXPECT_PIXEL(screen, x, y, expected)                      \
    EXPECT_EQ(::test_support::Describe((screen).Pixel((x), (y))), \
              ::test_support::Describe(expected))                 \
        << "at (" << (x) << "," << (y) << ")"
