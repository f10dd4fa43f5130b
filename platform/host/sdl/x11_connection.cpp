// The X error handler and the wait on the X connection. X11's headers stay in this file.
#include "platform/host/sdl/x11_connection.h"

#ifndef SDL_VIDEO_DRIVER_X11
// Defining the driver macro before SDL_syswm.h makes that header declare the X11 members of
// SDL_SysWMinfo and bring in Xlib's types.
#define SDL_VIDEO_DRIVER_X11 1
#endif
#include <SDL_syswm.h>
#include <poll.h>

#include <cstdio>

namespace layer::host {

namespace {

// Installed in place of Xlib's default handler, which exits the process; returning 0 lets the
// program go on after the error is printed.
int ReportXError(Display* display, XErrorEvent* error) {
    char text[256] = "";
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "X error ignored: %s (request %d.%d, resource 0x%lx)\n", text,
                 error->request_code, error->minor_code, error->resourceid);
    return 0;
}

}  // namespace

void InstallX11ErrorHandler() {
    XSetErrorHandler(&ReportXError);
}

// Returns false only when the window has no X11 display, so the caller must wait another way;
// otherwise it blocks until the connection or one of others is readable or the timeout passes.
bool WaitForX11Events(SDL_Window* window, int timeoutMilliseconds, std::vector<pollfd>& others) {
    if (window == nullptr) {
        return false;
    }
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11 ||
        info.info.x11.display == nullptr) {
        return false;
    }
    Display* display = info.info.x11.display;
    // Sends what is still buffered and reads what already arrived.
    if (XPending(display) > 0) {
        return true;
    }
    // Any negative timeout becomes -1, which poll takes as waiting without end.
    const int timeout = timeoutMilliseconds < 0 ? -1 : timeoutMilliseconds;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    if (others.empty()) {
        poll(&connection, 1, timeout);
        return true;
    }
    // The connection goes first, so others[i] matches descriptors[i + 1]; on timeout or error
    // (ready <= 0) every revents is cleared.
    std::vector<pollfd> descriptors;
    descriptors.reserve(others.size() + 1);
    descriptors.push_back(connection);
    descriptors.insert(descriptors.end(), others.begin(), others.end());
    const int ready = poll(descriptors.data(), descriptors.size(), timeout);
    for (size_t index = 0; index < others.size(); ++index) {
        others[index].revents = ready > 0 ? descriptors[index + 1].revents : 0;
    }
    return true;
}

}  // namespace layer::host
