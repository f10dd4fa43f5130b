// The SDL host's scale: GDK_SCALE values and the Xft.dpi line of the desktop's X resources.
#include "platform/host/x11/display_scale.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace layer::host {
namespace {

// Only whole numbers from 1 to 4 are taken, with trailing white space allowed. Unset, empty, zero,
// five, negative, suffixed and fractional values give nothing.
TEST(DisplayScale, GdkScaleTakesWholeNumbersFromOneToFour) {
    const struct {
        const char* value;
        std::optional<int> scale;
    } cases[] = {
        {"1", 1},
        {"2", 2},
        {"4", 4},
        {"3 ", 3},
        {nullptr, std::nullopt},
        {"", std::nullopt},
        {"0", std::nullopt},
        {"5", std::nullopt},
        {"-2", std::nullopt},
        {"2x", std::nullopt},
        {"1.5", std::nullopt},
    };
    // A null value stands for an unset variable; "(unset)" is printed because a null char pointer
    // cannot be streamed.
    for (const auto& c : cases) {
        EXPECT_EQ(ScaleFromGdkScale(c.value), c.scale) << (c.value ? c.value : "(unset)");
    }
}

// The cases follow dpi divided by 96, rounded to the nearest and kept within 1 to 4. For example,
// 144 gives 1.5 and so 2, 120 gives 1.25 and so 1, 1000 gives about 10.4 and so 4, and 30 gives 1.
// Negative, nan, empty or non-numeric values and a longer key name give nothing.
TEST(DisplayScale, XftDpiIsRoundedToTheNearestScale) {
    const struct {
        std::string resources;
        std::optional<int> scale;
    } cases[] = {
        {"Xft.dpi:\t96\n", 1},
        {"Xft.dpi:\t192\n", 2},
        {"Xft.dpi: 144", 2},  // 1.5 rounds up
        {"Xft.dpi:\t120\n", 1},
        {"Xft.dpi:\t288.0\n", 3},
        {"Xcursor.size:\t48\nXft.antialias:\t1\nXft.dpi:\t192\nXft.hinting:\t1\n", 2},
        {"Xft.dpi:\t1000\n", 4},  // kept within 1 to 4
        {"Xft.dpi:\t1e308\n", 4},
        {"Xft.dpi:\t30\n", 1},
        {"Xft.dpi:\t192\nXft.dpi:\t96\n", 1},  // the last one wins
        {"", std::nullopt},
        {"Xcursor.size:\t24\n", std::nullopt},
        {"Xft.dpi:\n", std::nullopt},
        {"Xft.dpi:\tlarge\n", std::nullopt},
        {"Xft.dpi:\t-192\n", std::nullopt},
        {"Xft.dpi:\tnan\n", std::nullopt},
        {"Xft.dpix:\t192\n", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ScaleFromXResources(c.resources), c.scale) << c.resources;
    }
}

}  // namespace
}  // namespace layer::host
