// Reading the screen's resources and visuals through Xlib. X11's headers stay in this folder.
#include "platform/host/x11/screen_facts.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <vector>

#include "platform/host/x11/display_scale.h"

namespace layer::host {

int ChooseTrueColorVisual(const X11VisualCandidate* candidates, int count, int defaultIndex) {
    if (defaultIndex >= 0 && defaultIndex < count && candidates[defaultIndex].trueColor &&
        (candidates[defaultIndex].depth == 24 || candidates[defaultIndex].depth == 32)) {
        return defaultIndex;
    }
    int best = -1;
    for (int index = 0; index < count; ++index) {
        if (!candidates[index].trueColor) {
            continue;
        }
        const auto distance = [](int depth) { return std::abs(depth - 24); };
        if (best < 0 || distance(candidates[index].depth) < distance(candidates[best].depth)) {
            best = index;
        }
    }
    return best;
}

X11ScreenFacts ReadX11ScreenFacts() {
    X11ScreenFacts facts;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        facts.scale = DesktopScale(std::getenv("GDK_SCALE"), nullptr);
        return facts;
    }
    // Xlib reads the root window's RESOURCE_MANAGER when it opens the display.
    facts.scale = DesktopScale(std::getenv("GDK_SCALE"), XResourceManagerString(display));
    const int screen = DefaultScreen(display);
    facts.depth = DefaultDepth(display, screen);
    facts.screens = ScreenCount(display);

    XVisualInfo wanted{};
    wanted.screen = screen;
    int count = 0;
    XVisualInfo* visuals = XGetVisualInfo(display, VisualScreenMask, &wanted, &count);
    std::vector<X11VisualCandidate> candidates;
    int defaultIndex = -1;
    const VisualID defaultVisual = XVisualIDFromVisual(DefaultVisual(display, screen));
    for (int index = 0; index < count; ++index) {
        candidates.push_back({visuals[index].depth, visuals[index].c_class == TrueColor});
        if (visuals[index].visualid == defaultVisual) {
            defaultIndex = index;
        }
    }
    const int chosen =
        ChooseTrueColorVisual(candidates.data(), static_cast<int>(candidates.size()), defaultIndex);
    facts.drawable = chosen >= 0;
    // SDL takes a DirectColor visual of the screen's depth where there is one, and only 24 and 32
    // bits are drawn by SDL itself; other depths get the TrueColor visual, named.
    if (chosen >= 0 && (chosen != defaultIndex || (facts.depth != 24 && facts.depth != 32))) {
        facts.visual = visuals[chosen].visualid;
    }
    if (visuals != nullptr) {
        XFree(visuals);
    }
    XCloseDisplay(display);
    return facts;
}

}  // namespace layer::host
