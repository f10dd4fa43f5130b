// What the host must know of the X screen before it opens its first window, read on one short
// connection: the desktop's scale, and a visual the host can draw on. The layer draws 32-bit
// pixels; screens whose default visual is not 24-bit colour (8-bit palettes, 30-bit colour) get a
// TrueColor visual of their own, into which the host converts.
#pragma once

#include <string>

namespace layer::host {

struct X11ScreenFacts {
    int scale = 1;
    int depth = 24;   // of the screen's root window
    int screens = 1;  // on the display: more than one where each monitor is a screen of its own
    // The TrueColor visual the windows are to use when the screen is not 24- or 32-bit colour; 0
    // for the one SDL picks.
    unsigned long visual = 0;
    // A screen with no TrueColor visual at all (only palettes or grey levels): nothing to draw on.
    bool drawable = true;
};

// Nothing when the display in DISPLAY does not open.
X11ScreenFacts ReadX11ScreenFacts();

// The TrueColor visual to use among those of a screen, given by depth and class: the default
// when it is TrueColor of depth 24 or 32, else the TrueColor one of the depth nearest 24, else
// none (returns -1). Pure, for tests: index into the list, or -1 for none; `defaultIndex` is the
// default visual's.
struct X11VisualCandidate {
    int depth = 0;
    bool trueColor = false;
};
int ChooseTrueColorVisual(const X11VisualCandidate* candidates, int count, int defaultIndex);

}  // namespace layer::host
