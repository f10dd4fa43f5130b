// The default WM_NCHITTEST answer: which part of the frame, caption or client area a point is on.
#pragma once

#include "platform/api/user32.h"

namespace layer::user {

struct Window;

// The close box and the system menu's cell in window coordinates, as far as they answer the
// pointer (empty when the window has none).
RECT CloseBoxRect(const Window& window);
RECT SystemMenuRect(const Window& window);
// The default hit-test answer for a point in screen coordinates.
LRESULT DefaultHitTest(const Window& window, POINT screenPoint);

}  // namespace layer::user
