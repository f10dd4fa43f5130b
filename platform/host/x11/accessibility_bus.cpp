// Looking for the accessibility bus: the environment and one property of the root window. X11's
// headers stay in this folder.
#include "platform/host/x11/accessibility_bus.h"

#include "platform/host/accessibility_environment.h"
#include "platform/host/x11/sdl_window.h"

#include <optional>

namespace layer::host {

std::string AccessibilityBusAddress(SDL_Window* window) {
    if (std::optional<std::string> given = AccessibilityBusFromEnvironment()) {
        return *given;
    }
    const std::optional<X11Target> target = X11TargetOf(window);
    if (!target) {
        return {};
    }
    Display* display = target->display;
    // An atom nobody interned cannot name a property, so the common case costs one round trip.
    Atom property = XInternAtom(display, "AT_SPI_BUS", True);
    if (property == None) {
        return {};
    }
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* value = nullptr;
    const int status =
        XGetWindowProperty(display, DefaultRootWindow(display), property, 0, 1024, False,
                           AnyPropertyType, &type, &format, &count, &after, &value);
    std::string found;
    if (status == Success && type != None && format == 8 && count > 0 && value != nullptr) {
        found.assign(reinterpret_cast<const char*>(value), count);
    }
    if (value != nullptr) {
        XFree(value);
    }
    return found;
}

}  // namespace layer::host
