// Choosing the visual the windows are drawn on, from what an X screen offers.
#include <gtest/gtest.h>

#include <vector>

#include "platform/host/x11/screen_facts.h"

namespace layer::host {
namespace {

// defaultIndex is the position of the screen's default visual, -1 when there is none. expected is
// the index the chooser must return, -1 for no usable visual.
struct VisualCase {
    const char* screen;
    std::vector<X11VisualCandidate> visuals;
    int defaultIndex;
    int expected;
};

// The default is kept at 24 or 32 bits. Otherwise the choice goes by the candidates: a 30-bit
// default beside a 24-bit visual gives the 24-bit one, two equal 30-bit visuals give the first, a
// lone 16-bit visual is used, and palettes with grey alone give -1.
TEST(ScreenFactsTest, TheDefaultServesWhenItIs24Or32BitColourElseTheNearestTrueColor) {
    const X11VisualCandidate pseudo8{8, false}, true8{8, true}, true16{16, true}, true24{24, true},
        true30{30, true}, true32{32, true}, gray8{8, false};
    const VisualCase cases[] = {
        {"24-bit colour", {true24, true32}, 0, 0},
        {"32-bit colour", {true32, true24}, 0, 0},
        {"8-bit palette with a 3-3-2 colour visual", {pseudo8, gray8, true8}, 0, 2},
        {"30-bit colour", {true30, true30}, 0, 0 /* nearest of equals: the first */},
        {"30-bit colour with 24-bit too", {true30, true24}, 0, 1},
        {"16-bit colour", {true16}, 0, 0},
        {"palettes and grey only", {pseudo8, gray8}, 0, -1},
        {"no visuals", {}, -1, -1},
    };
    // For the empty case, data() may be null; the count of 0 and the default of -1 go with it.
    for (const VisualCase& each : cases) {
        EXPECT_EQ(ChooseTrueColorVisual(each.visuals.data(), static_cast<int>(each.visuals.size()),
                                        each.defaultIndex),
                  each.expected)
            << each.screen;
    }
}

}  // namespace
}  // namespace layer::host
