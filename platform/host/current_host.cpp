// Choosing and holding the host.
#include "platform/host/current_host.h"

#include <cstdio>

#include "platform/host/sdl/sdl_host.h"
#include "platform/host/wait_hook.h"
#include "platform/kernel/memory_headroom.h"

namespace layer::host {

namespace {

struct Installed {
    std::unique_ptr<Host> host;
    bool triedDefault = false;
    uint64_t generation = 0;
};

// Never destroyed: at exit the display may already be gone (log-off ends with the X server), and
// a host torn down by an exit handler would wait on it. The X server frees what the process held
// when its connection closes.
Installed& State() {
    static Installed& installed = *new Installed;
    return installed;
}

}  // namespace

Host* Current() {
    Installed& state = State();
    if (state.host == nullptr && !state.triedDefault) {
        state.triedDefault = true;
        if (!HasHeadroom(kDisplayStartHeadroom)) {
            // The X client library does not survive running out of memory while it starts.
            std::fprintf(stderr,
                         "Not enough memory is left to open the display; windows cannot be "
                         "created.\n");
            return nullptr;
        }
        state.host = CreateSdlHost();
        ++state.generation;
        if (state.host == nullptr) {
            std::fprintf(stderr,
                         "No display could be opened (is DISPLAY or WAYLAND_DISPLAY set?); "
                         "windows cannot be created.\n");
        }
    }
    return state.host.get();
}

void Install(std::unique_ptr<Host> host) {
    Installed& state = State();
    state.host = std::move(host);
    state.triedDefault = state.host != nullptr;
    ++state.generation;
}

uint64_t Generation() {
    return State().generation;
}

}  // namespace layer::host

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
