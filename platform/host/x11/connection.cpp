// The X error handler and the wait on the X connection. X11's headers stay in this folder.
#include "platform/host/x11/connection.h"

#include "platform/host/x11/sdl_window.h"
#include <poll.h>

#include <cstdio>

#include "platform/host/sdl/quit_signal.h"

namespace layer::host {

namespace {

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

bool WaitForX11Events(SDL_Window* window, int timeoutMilliseconds, int quitSignal,
                      std::vector<pollfd>& others) {
    const std::optional<X11Target> target = X11TargetOf(window);
    if (!target) {
        return false;
    }
    Display* display = target->display;
    // Sends what is still buffered and reads what already arrived.
    if (XPending(display) > 0) {
        return true;
    }
    const int timeout = timeoutMilliseconds < 0 ? -1 : timeoutMilliseconds;
    // The display first, then the quit signal's descriptor when there is one, then the others.
    pollfd fixed[2] = {{ConnectionNumber(display), POLLIN, 0}, {quitSignal, POLLIN, 0}};
    const size_t fixedCount = quitSignal >= 0 ? 2 : 1;
    int ready = 0;
    if (others.empty()) {
        ready = poll(fixed, fixedCount, timeout);
    } else {
        std::vector<pollfd> descriptors(fixed, fixed + fixedCount);
        descriptors.insert(descriptors.end(), others.begin(), others.end());
        ready = poll(descriptors.data(), descriptors.size(), timeout);
        for (size_t index = 0; index < others.size(); ++index) {
            others[index].revents = ready > 0 ? descriptors[index + fixedCount].revents : 0;
        }
        if (quitSignal >= 0) {
            fixed[1].revents = descriptors[1].revents;
        }
    }
    if (ready > 0 && quitSignal >= 0 && fixed[1].revents != 0) {
        DrainQuitSignals();
    }
    return true;
}

}  // namespace layer::host
