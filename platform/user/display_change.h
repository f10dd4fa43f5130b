// What a change of the screen's size (a new resolution, a monitor taken away) does to the
// top-level windows: each hears WM_DISPLAYCHANGE, and one that no longer fits on the screen and
// whose caption could no longer be reached is moved back onto it, as Windows does when the work
// area shrinks.
#pragma once

#include "platform/api/user32.h"

namespace layer::user {

// The rectangle a top-level window moves to on a screen of the given size: unchanged while its
// caption can be reached (its top row on the screen with the caption's height below it, and a
// stretch of it as wide as the caption's buttons or the window, whichever is narrower, inside
// the screen's width); else moved as little as puts it whole on the screen, or its top-left
// corner at the screen's when it is larger than the screen.
RECT PlaceOnScreen(const RECT& window, SIZE screen, int captionHeight, int reachableWidth);

// Tells the top-level windows about the screen's new size and moves those that left it.
void DisplayChanged();

}  // namespace layer::user
