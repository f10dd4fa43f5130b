// The message loop of a modal operation that holds the capture (moving a window, a menu, a
// pressed caption button): it reads the thread's queue itself until the operation ends.
#pragma once

#include <functional>

#include "platform/api/user32.h"

namespace layer::user {

// Reads messages and hands each to handle until handle answers false. The loop also ends when
// holder stops being a window, loses the capture, or keepGoing (when given) answers false; a
// WM_QUIT ends it and is posted again for the loop outside. True when handle ended it.
bool RunCaptureLoop(HWND holder, const std::function<bool(const MSG&)>& handle,
                    const std::function<bool()>& keepGoing = nullptr);

}  // namespace layer::user
