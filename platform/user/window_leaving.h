// What happens to the focus, the capture and activation when a window goes away.
#pragma once

#include "platform/api/user32.h"

namespace layer::user {

// Called when a window goes away or is hidden or disabled: the focus and capture inside it are
// dropped. A hidden or destroyed window also hands activation on to the next window; a
// disabled one stays active, as a window disabled for a modal box does.
enum class Activation { MovesOn, Stays };
void LeaveWindow(HWND window, Activation activation);

}  // namespace layer::user
