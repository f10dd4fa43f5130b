// The one wait hook the host's wait consults, if any.
#include "platform/host/wait_hook.h"

namespace layer::host {

namespace {

WaitHook*& InstalledWaitHook() {
    static WaitHook* hook = nullptr;
    return hook;
}

}  // namespace

void SetWaitHook(WaitHook* hook) {
    InstalledWaitHook() = hook;
}

WaitHook* CurrentWaitHook() {
    return InstalledWaitHook();
}

}  // namespace layer::host
