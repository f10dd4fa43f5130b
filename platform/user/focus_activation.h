// The thread's keyboard focus and active window, and the messages that move them.
#pragma once

#include "platform/api/user32.h"

namespace layer::user {

// Makes a top-level window the active one (null deactivates), with HCBT_ACTIVATE, WM_ACTIVATEAPP,
// WM_NCACTIVATE and WM_ACTIVATE. False when a hook refused.
bool ActivateWindow(HWND window, bool byMouse);
HWND FocusWindow();
HWND ActiveWindow();

}  // namespace layer::user
