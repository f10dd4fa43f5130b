// The end of the user's session: every top-level window is asked with WM_QUERYENDSESSION and told
// the outcome with WM_ENDSESSION; when all agree, the process ends as the system would end it.
#include "platform/user/input_router.h"

#include "platform/api/kernel32.h"
#include "platform/host/current_host.h"
#include "platform/user/window.h"

namespace layer::user {

void InputRouter::EndSession() {
    std::vector<HWND> order = WindowTable::Instance().TopLevelOrder();
    bool agreed = true;
    for (HWND top : order) {
        if (LookupWindow(top) != nullptr && SendMessageA(top, WM_QUERYENDSESSION, 0, 0) == 0) {
            agreed = false;
            break;
        }
    }
    if (agreed) {
        if (host::DisplayBackend* host = host::Current()) {
            host->SessionEnding();
        }
    }
    for (HWND top : order) {
        if (LookupWindow(top) != nullptr) {
            SendMessageA(top, WM_ENDSESSION, agreed ? TRUE : FALSE, 0);
        }
    }
    if (agreed) {
        // The session ends: the process ends as the system would end it.
        ExitProcess(0);
    }
}

}  // namespace layer::user
