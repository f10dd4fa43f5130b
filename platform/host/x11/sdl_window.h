// The X connection and window behind an SDL window, for the X11 helpers in this folder. It brings
// in X11's headers, whose macros (None, Bool, Cursor...) would collide with the layer's names, so
// only the helpers' own .cpp files include it.
#pragma once

// The installed SDL headers leave the driver list to the program that needs a driver's types.
#ifndef SDL_VIDEO_DRIVER_X11
#define SDL_VIDEO_DRIVER_X11 1
#endif
#include <SDL.h>
#include <SDL_syswm.h>

#include <optional>

namespace layer::host {

struct X11Target {
    Display* display = nullptr;
    Window window = 0;
    Window root = 0;  // of the display's default screen
};

// Nothing when the window is null or not an X window (another video driver).
inline std::optional<X11Target> X11TargetOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11 || info.info.x11.display == nullptr) {
        return std::nullopt;
    }
    Display* display = info.info.x11.display;
    return X11Target{display, info.info.x11.window, DefaultRootWindow(display)};
}

// The raw X event behind an SDL_SYSWMEVENT; null for other events.
inline const XEvent* X11EventOf(const SDL_Event& event) {
    if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr ||
        event.syswm.msg->subsystem != SDL_SYSWM_X11) {
        return nullptr;
    }
    return &event.syswm.msg->msg.x11.event;
}

}  // namespace layer::host
