// The root window's StructureNotify through Xlib. X11's headers stay in this file.
#include "platform/host/x11/screen_changes.h"

#ifndef SDL_VIDEO_DRIVER_X11
#define SDL_VIDEO_DRIVER_X11 1
#endif
#include <SDL_syswm.h>

namespace layer::host {

void WatchX11ScreenSize(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11 || info.info.x11.display == nullptr) {
        return;
    }
    Display* display = info.info.x11.display;
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, root, &attributes) == 0) {
        return;
    }
    XSelectInput(display, root, attributes.your_event_mask | StructureNotifyMask);
    XFlush(display);
}

std::optional<SIZE> X11ScreenSizeFromSysWm(const SDL_Event& event) {
    if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr ||
        event.syswm.msg->subsystem != SDL_SYSWM_X11) {
        return std::nullopt;
    }
    const XConfigureEvent& configure = event.syswm.msg->msg.x11.event.xconfigure;
    if (configure.type != ConfigureNotify || configure.window != configure.event ||
        configure.display == nullptr ||
        configure.window != RootWindow(configure.display, DefaultScreen(configure.display))) {
        return std::nullopt;
    }
    return SIZE{configure.width, configure.height};
}

}  // namespace layer::host
