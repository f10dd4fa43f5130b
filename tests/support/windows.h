// What window tests share between cases: every top-level window destroyed and the messages they
// left behind discarded, so that the next case starts with an empty screen and an empty queue.
#pragma once

#include "platform/win32.h"

namespace test_support {

inline void DestroyAllWindows() {
    while (HWND top = GetTopWindow(nullptr)) {
        DestroyWindow(top);
    }
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_PAINT) {
            ValidateRect(message.hwnd, nullptr);
        }
    }
}

}  // namespace test_support
