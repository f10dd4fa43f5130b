// The main window as the layer draws it at start-up on the headless screen, at a scale, in device
// pixels: the picture a real display at that scale must show (the end-to-end check of the native
// Wayland window compares with it). The pointer stays off the window.
// Usage: app_main_window_picture SCALE FILE
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/program.h"
#include "platform/gdi/surface.h"
#include "platform/testing/png.h"
#include "platform/testing/scenario.h"
#include "tests/app/quorvane_run.h"

namespace quorvane::testing {
namespace {

using layer::testing::Scenario;
using layer::testing::Screen;

int SavePicture(int scale, const std::string& path) {
    bool ok = false;
    Scenario scenario(layer::host::HeadlessHost::kDefaultScreenSize, scale);
    scenario.Move(10 * scale, 10 * scale).Check([&](Screen& screen) {
        RECT rect{};
        if (!::GetWindowRect(MainWindowHandle(), &rect)) {
            return;
        }
        const int width = (rect.right - rect.left) * scale;
        const int height = (rect.bottom - rect.top) * scale;
        layer::gdi::Surface picture(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                picture.SetPixelAt(x, y,
                                   layer::gdi::PixelFromColorRef(
                                       screen.Pixel(rect.left * scale + x, rect.top * scale + y)));
            }
        }
        ok = layer::testing::SavePng(picture, path);
    });
    scenario.Key(VK_ESCAPE);
    scenario.Run([] { RunProgram(); });
    if (!ok) {
        std::fprintf(stderr, "no picture of the main window in %s\n", path.c_str());
    }
    return ok ? 0 : 1;
}

}  // namespace
}  // namespace quorvane::testing

int main(int argc, char** argv) {
    const int scale = argc == 3 ? std::atoi(argv[1]) : 0;
    if (scale < 1 || scale > 4) {
        std::fprintf(stderr, "usage: %s SCALE FILE\n", argv[0]);
        return 2;
    }
    return quorvane::testing::SavePicture(scale, argv[2]);
}
