// The root window's StructureNotify through Xlib. X11's headers stay in this folder.
#include "platform/host/x11/screen_changes.h"

#include "platform/host/x11/sdl_window.h"

namespace layer::host {

void WatchX11ScreenSize(SDL_Window* window) {
    const std::optional<X11Target> target = X11TargetOf(window);
    if (!target) {
        return;
    }
    Display* display = target->display;
    const Window root = target->root;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, root, &attributes) == 0) {
        return;
    }
    // your_event_mask is this connection's own selection on the root; OR-ing StructureNotifyMask
    // into it adds the size reports without dropping what SDL already selected, and the flush
    // sends the request at once.
    XSelectInput(display, root, attributes.your_event_mask | StructureNotifyMask);
    XFlush(display);
}

std::optional<SIZE> X11ScreenSizeFromSysWm(const SDL_Event& event) {
    const XEvent* raw = X11EventOf(event);
    if (raw == nullptr) {
        return std::nullopt;
    }
    const XConfigureEvent& configure = raw->xconfigure;
    // Only a ConfigureNotify about the window itself (not one reported to its parent) counts, and
    // only when that window is the default screen's root.
    if (configure.type != ConfigureNotify || configure.window != configure.event ||
        configure.display == nullptr ||
        configure.window != RootWindow(configure.display, DefaultScreen(configure.display))) {
        return std::nullopt;
    }
    return SIZE{configure.width, configure.height};
}

}  // namespace layer::host
