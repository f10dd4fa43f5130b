// The main window and the prompt on a high-DPI screen: the same scenario at scale 1, 2 and 3, with
// clicks at device points; flat colours fill whole blocks, the gradients and the red number are
// drawn at device resolution.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/testing/scenario.h"
#include "tests/app/quorvane_run.h"
#include "window/form.h"

namespace quorvane::testing {
namespace {

using layer::testing::Scenario;
using layer::testing::Screen;

const std::string kPromptCaption = "信息：";

// The main window's outer rectangle on the 1024 x 768 logical screen.
constexpr RECT kMainWindow{309, 265, 309 + 405, 265 + 238};
// The draw button's face, inside its rings: where the look's gradient lies.
constexpr RECT kButtonFace{kDrawButtonCentre.x - 40, kDrawButtonCentre.y - 16,
                           kDrawButtonCentre.x + 40, kDrawButtonCentre.y + 16};

// Device pixels of a logical rectangle of the screen at a scale.
struct Shot {
    RECT logical{0, 0, 0, 0};
    int scale = 1;
    std::vector<COLORREF> pixels;

    int DeviceWidth() const { return (logical.right - logical.left) * scale; }
    int DeviceHeight() const { return (logical.bottom - logical.top) * scale; }
    // A device pixel, relative to the rectangle's top-left device pixel.
    COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y) * DeviceWidth() + x]; }
    // The top-left device pixel of a logical pixel's block.
    COLORREF Logical(int x, int y) const { return At(x * scale, y * scale); }
};

Shot Take(Screen& screen, const RECT& logical, int scale) {
    Shot shot{logical, scale, {}};
    for (int y = 0; y < shot.DeviceHeight(); ++y) {
        for (int x = 0; x < shot.DeviceWidth(); ++x) {
            shot.pixels.push_back(screen.Pixel(logical.left * scale + x, logical.top * scale + y));
        }
    }
    return shot;
}

// A screen point at a scale: the centre of the logical pixel's block.
POINT Device(POINT logical, int scale) {
    return POINT{logical.x * scale + scale / 2, logical.y * scale + scale / 2};
}

// The main window after a draw among one person (always 1), the mouse left on the draw button.
Shot DrawnWindow(int scale) {
    Shot shot;
    Scenario scenario(layer::host::HeadlessHost::kDefaultScreenSize, scale);
    const POINT entry = Device(kEntryCentre, scale);
    const POINT button = Device(kDrawButtonCentre, scale);
    scenario
        .Check([&](Screen& screen) {
            const auto* shown = screen.Host().FindTopLevel(MainWindowHandle());
            ASSERT_NE(shown, nullptr);
            ASSERT_NE(shown->shown, nullptr);
            EXPECT_EQ(shown->shown->Width(), 405 * scale);
            EXPECT_EQ(shown->shown->Height(), 238 * scale);
            EXPECT_EQ(screen.WindowAt(entry.x, entry.y), ControlHandle(kHeadCountEntry));
        })
        .Click(entry.x, entry.y)
        .Type("1")
        .Click(button.x, button.y)
        .Check([&](Screen& screen) {
            EXPECT_EQ(screen.Text(ControlHandle(kResultLabel)), "1")
                << "the device points reached the entry and the button";
            shot = Take(screen, kMainWindow, scale);
        })
        .Key(VK_ESCAPE);
    scenario.Run([] { RunWithExitHook(); });
    return shot;
}

// The prompt for an empty entry, opened by a click at a device point and closed by Esc.
Shot Prompt(int scale) {
    Shot shot;
    Scenario scenario(layer::host::HeadlessHost::kDefaultScreenSize, scale);
    const POINT button = Device(kDrawButtonCentre, scale);
    scenario.Click(button.x, button.y)
        .Check([&](Screen& screen) {
            HWND box = TopLevelWithText(kPromptCaption);
            ASSERT_NE(box, nullptr) << "the click at a device point opens the prompt";
            RECT rect{};
            ::GetWindowRect(box, &rect);
            shot = Take(screen, rect, scale);
        })
        .Key(VK_ESCAPE)
        .Check([](Screen&) { EXPECT_EQ(TopLevelWithText(kPromptCaption), nullptr); })
        .Key(VK_ESCAPE);
    scenario.Run([] { RunWithExitHook(); });
    return shot;
}

// A logical pixel of the scale-1 picture whose 5 x 5 neighbourhood has one colour: painted flat,
// far enough from text that a sharper glyph cannot reach it.
bool IsFlat(const Shot& base, int x, int y) {
    const int width = base.DeviceWidth();
    const int height = base.DeviceHeight();
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            const int nx = std::clamp(x + dx, 0, width - 1);
            const int ny = std::clamp(y + dy, 0, height - 1);
            if (base.At(nx, ny) != base.At(x, y)) {
                return false;
            }
        }
    }
    return true;
}

// Every device pixel of every flat block equals the scale-1 pixel; most of the picture is flat.
void ExpectFlatBlocksEqual(const Shot& base, const Shot& scaled) {
    ASSERT_EQ(scaled.DeviceWidth(), base.DeviceWidth() * scaled.scale);
    ASSERT_EQ(scaled.DeviceHeight(), base.DeviceHeight() * scaled.scale);
    int flat = 0;
    int wrong = 0;
    for (int y = 0; y < base.DeviceHeight(); ++y) {
        for (int x = 0; x < base.DeviceWidth(); ++x) {
            if (!IsFlat(base, x, y)) {
                continue;
            }
            ++flat;
            for (int by = 0; by < scaled.scale; ++by) {
                for (int bx = 0; bx < scaled.scale; ++bx) {
                    const COLORREF device = scaled.At(x * scaled.scale + bx, y * scaled.scale + by);
                    if (device != base.At(x, y) && ++wrong <= 5) {
                        ADD_FAILURE() << "block of logical (" << x << ", " << y << ") device +("
                                      << bx << ", " << by << "): expected " << std::hex
                                      << base.At(x, y) << ", got " << device << std::dec;
                    }
                }
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(flat, base.DeviceWidth() * base.DeviceHeight() / 3)
        << "a good part of the picture is flat colour";
}

// The device rows of a column of the button's face change colour inside logical rows too: the
// gradient is computed per device pixel, not enlarged.
void ExpectFinerGradient(const Shot& base, const Shot& scaled) {
    const int column = kButtonFace.left + 6 - kMainWindow.left;
    std::set<COLORREF> baseShades;
    std::set<COLORREF> scaledShades;
    int changesInsideBlocks = 0;
    int changes = 0;
    for (int y = kButtonFace.top - kMainWindow.top; y < kButtonFace.bottom - kMainWindow.top; ++y) {
        baseShades.insert(base.Logical(column, y));
        for (int by = 0; by < scaled.scale; ++by) {
            const int deviceY = y * scaled.scale + by;
            const COLORREF shade = scaled.At(column * scaled.scale, deviceY);
            scaledShades.insert(shade);
            if (shade != scaled.At(column * scaled.scale, deviceY - 1)) {
                ++changes;
                changesInsideBlocks += by != 0 ? 1 : 0;
            }
        }
    }
    EXPECT_GT(baseShades.size(), 4u) << "the face has a gradient at scale 1";
    EXPECT_GE(scaledShades.size(), baseShades.size());
    EXPECT_GT(changesInsideBlocks, 0) << "of " << changes << " changes down the face";
}

// Rows and columns of a picture that hold the pure red of the number.
RECT RedInk(const Shot& shot) {
    RECT ink{shot.DeviceWidth(), shot.DeviceHeight(), 0, 0};
    for (int y = 0; y < shot.DeviceHeight(); ++y) {
        for (int x = 0; x < shot.DeviceWidth(); ++x) {
            if (shot.At(x, y) == RGB(255, 0, 0)) {
                ink.left = std::min<LONG>(ink.left, x);
                ink.top = std::min<LONG>(ink.top, y);
                ink.right = std::max<LONG>(ink.right, x + 1);
                ink.bottom = std::max<LONG>(ink.bottom, y + 1);
            }
        }
    }
    return ink;
}

// The number is s times as tall within two device pixels, and its edges have their own shades at
// device resolution: blocks across the edge are not one colour, as an enlarged glyph's would be.
void ExpectSharpNumber(const Shot& base, const Shot& scaled) {
    const RECT baseInk = RedInk(base);
    const RECT scaledInk = RedInk(scaled);
    ASSERT_LT(baseInk.top, baseInk.bottom) << "the number is drawn in red at scale 1";
    ASSERT_LT(scaledInk.top, scaledInk.bottom) << "the number is drawn in red";
    EXPECT_NEAR(scaledInk.bottom - scaledInk.top, (baseInk.bottom - baseInk.top) * scaled.scale, 2);
    std::set<COLORREF> edgeShades;
    int mixedBlocks = 0;
    for (int y = scaledInk.top / scaled.scale; y < scaledInk.bottom / scaled.scale; ++y) {
        for (int x = scaledInk.left / scaled.scale; x < scaledInk.right / scaled.scale; ++x) {
            std::set<COLORREF> block;
            for (int by = 0; by < scaled.scale; ++by) {
                for (int bx = 0; bx < scaled.scale; ++bx) {
                    block.insert(scaled.At(x * scaled.scale + bx, y * scaled.scale + by));
                }
            }
            if (block.size() > 1) {
                ++mixedBlocks;
                edgeShades.insert(block.begin(), block.end());
            }
        }
    }
    EXPECT_GT(mixedBlocks, 0);
    EXPECT_GT(edgeShades.size(), static_cast<size_t>(scaled.scale) + 2)
        << "the edges are antialiased at device resolution";
}

TEST(HighDpi, TheDrawnWindowIsTheSameWindowInSharperPixels) {
    const Shot base = DrawnWindow(1);
    for (int scale : {2, 3}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        const Shot scaled = DrawnWindow(scale);
        ExpectFlatBlocksEqual(base, scaled);
        ExpectFinerGradient(base, scaled);
        ExpectSharpNumber(base, scaled);
    }
}

TEST(HighDpi, ThePromptScalesTheSameWay) {
    const Shot base = Prompt(1);
    for (int scale : {2, 3}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        const Shot scaled = Prompt(scale);
        EXPECT_EQ(scaled.logical.left, base.logical.left) << "placed in logical pixels";
        EXPECT_EQ(scaled.logical.top, base.logical.top);
        ExpectFlatBlocksEqual(base, scaled);
    }
}

}  // namespace
}  // namespace quorvane::testing
