// Clipboard texts that the host fetched for windows that asked for them, waiting for the window to
// take them. Another program's clipboard can take its time to answer, or never answer, so the host
// answers later: the answer reaches the window as a WM_PASTE in its input, in order with the
// keys and clicks around it, whose lParam names the answer (a WM_PASTE of the program's own has
// lParam 0).
#pragma once

#include <optional>
#include <string>

#include "platform/api/types.h"

namespace layer::user {

struct ClipboardAnswer {
    std::string utf8;
    bool failed = false;  // the owner refused, stopped answering or sent too much
};

// Keeps the answer for the window, replacing one it has not taken; returns the lParam that names
// it.
LPARAM StoreClipboardAnswer(HWND window, ClipboardAnswer answer);
// The answer that the lParam names, taken; nothing when the window has none by that name.
std::optional<ClipboardAnswer> TakeClipboardAnswer(HWND window, LPARAM name);
// Drops the answer of a window that goes away.
void ForgetClipboardAnswer(HWND window);

}  // namespace layer::user
