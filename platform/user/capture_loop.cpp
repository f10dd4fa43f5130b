// The one GetMessageA loop of the modal operations that hold the capture.
#include "platform/user/capture_loop.h"

namespace layer::user {

bool RunCaptureLoop(HWND holder, const std::function<bool(const MSG&)>& handle,
                    const std::function<bool()>& keepGoing) {
    MSG message;
    while (true) {
        BOOL got = ::GetMessageA(&message, nullptr, 0, 0);
        if (got == 0) {
            ::PostQuitMessage(static_cast<int>(message.wParam));
            return false;
        }
        if (got < 0 || !::IsWindow(holder) || (keepGoing && !keepGoing()) ||
            ::GetCapture() != holder) {
            return false;
        }
        if (!handle(message)) {
            return true;
        }
    }
}

}  // namespace layer::user
