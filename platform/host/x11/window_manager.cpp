// The window manager through Xlib: the EWMH check window, _NET_WM_MOVERESIZE, and window
// positions. X11's headers stay in this folder.
#include "platform/host/x11/window_manager.h"

#include "platform/host/x11/sdl_window.h"
#include <X11/Xatom.h>

namespace layer::host {

namespace {

// The interactive moves of _NET_WM_MOVERESIZE, and its source indication for a program.
constexpr long kMoveByPointer = 8;
constexpr long kMoveByKeyboard = 10;
constexpr long kSourceApplication = 1;

// While it lives, X errors are counted instead of reported: the requests it covers ask about
// windows that may be gone (a window manager that died and left its check window named).
class QuietErrors {
  public:
    explicit QuietErrors(Display* display) : display_(display) {
        XSync(display_, False);
        errors_ = 0;
        previous_ = XSetErrorHandler(&Count);
    }
    ~QuietErrors() {
        XSync(display_, False);
        XSetErrorHandler(previous_);
    }
    QuietErrors(const QuietErrors&) = delete;
    QuietErrors& operator=(const QuietErrors&) = delete;

    // Waits for the answers to everything asked so far; true when none was an error.
    bool Clean() {
        XSync(display_, False);
        return errors_ == 0;
    }

  private:
    static int Count(Display*, XErrorEvent*) {
        ++errors_;
        return 0;
    }

    Display* display_;
    XErrorHandler previous_ = nullptr;
    static inline int errors_ = 0;
};

// The single window that a WINDOW property names; 0 when there is none.
Window WindowProperty(Display* display, Window window, Atom property) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    Window named = 0;
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_WINDOW, &type, &format,
                           &count, &remaining, &data) == Success &&
        type == XA_WINDOW && format == 32 && count == 1 && data != nullptr) {
        named = static_cast<Window>(*reinterpret_cast<unsigned long*>(data));
    }
    if (data != nullptr) {
        XFree(data);
    }
    return named;
}

bool RootSupports(Display* display, Window root, Atom wanted) {
    Atom supported = XInternAtom(display, "_NET_SUPPORTED", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    bool found = false;
    if (XGetWindowProperty(display, root, supported, 0, 4096, False, XA_ATOM, &type, &format,
                           &count, &remaining, &data) == Success &&
        type == XA_ATOM && format == 32 && data != nullptr) {
        const auto* atoms = reinterpret_cast<const unsigned long*>(data);
        for (unsigned long index = 0; index < count && !found; ++index) {
            found = atoms[index] == wanted;
        }
    }
    if (data != nullptr) {
        XFree(data);
    }
    return found;
}

std::optional<POINT> ScreenPositionOf(Display* display, Window window) {
    QuietErrors quiet(display);
    int x = 0;
    int y = 0;
    Window child = 0;
    Bool translated =
        XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    if (!quiet.Clean() || translated == False) {
        return std::nullopt;
    }
    return POINT{x, y};
}

}  // namespace

bool X11WindowManagerMoves(SDL_Window* window) {
    const std::optional<X11Target> found = X11TargetOf(window);
    if (!found) {
        return false;
    }
    const X11Target& target = *found;
    Atom check = XInternAtom(target.display, "_NET_SUPPORTING_WM_CHECK", False);
    Window checkWindow = WindowProperty(target.display, target.root, check);
    if (checkWindow == 0) {
        return false;
    }
    // A window manager that ended leaves the root's property behind; its check window, which
    // names itself, goes with it.
    QuietErrors quiet(target.display);
    Window named = WindowProperty(target.display, checkWindow, check);
    if (!quiet.Clean() || named != checkWindow) {
        return false;
    }
    return RootSupports(target.display, target.root,
                        XInternAtom(target.display, "_NET_WM_MOVERESIZE", False));
}

bool X11LeftButtonDown(SDL_Window* window) {
    const std::optional<X11Target> found = X11TargetOf(window);
    if (!found) {
        return false;
    }
    const X11Target& target = *found;
    Window root = 0;
    Window child = 0;
    int rootX = 0;
    int rootY = 0;
    int x = 0;
    int y = 0;
    unsigned int mask = 0;
    return XQueryPointer(target.display, target.root, &root, &child, &rootX, &rootY, &x, &y,
                         &mask) != False &&
           (mask & Button1Mask) != 0;
}

void StartX11WindowManagerMove(SDL_Window* window, bool byKeyboard, POINT pressedAt) {
    const std::optional<X11Target> found = X11TargetOf(window);
    if (!found) {
        return;
    }
    const X11Target& target = *found;
    // The press's implicit grab, and any grab of the program's, would keep the pointer from the
    // window manager.
    XUngrabPointer(target.display, CurrentTime);

    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = target.window;
    message.xclient.message_type = XInternAtom(target.display, "_NET_WM_MOVERESIZE", False);
    message.xclient.format = 32;
    message.xclient.data.l[0] = pressedAt.x;
    message.xclient.data.l[1] = pressedAt.y;
    message.xclient.data.l[2] = byKeyboard ? kMoveByKeyboard : kMoveByPointer;
    message.xclient.data.l[3] = byKeyboard ? 0 : Button1;
    message.xclient.data.l[4] = kSourceApplication;
    XSendEvent(target.display, target.root, False,
               SubstructureRedirectMask | SubstructureNotifyMask, &message);
    XFlush(target.display);
}

void RequestX11WindowMove(SDL_Window* window, int x, int y) {
    const std::optional<X11Target> found = X11TargetOf(window);
    if (!found) {
        return;
    }
    const X11Target& target = *found;
    XMoveWindow(target.display, target.window, x, y);
    XFlush(target.display);
}

std::optional<POINT> X11WindowScreenPosition(SDL_Window* window) {
    const std::optional<X11Target> found = X11TargetOf(window);
    if (!found) {
        return std::nullopt;
    }
    const X11Target& target = *found;
    return ScreenPositionOf(target.display, target.window);
}

std::optional<X11Placement> X11PlacementFromSysWm(const SDL_Event& event) {
    const XEvent* raw = X11EventOf(event);
    if (raw == nullptr) {
        return std::nullopt;
    }
    const XConfigureEvent& configure = raw->xconfigure;
    if (configure.type != ConfigureNotify || configure.event != configure.window) {
        return std::nullopt;
    }
    if (configure.send_event != False) {
        return X11Placement{configure.window, POINT{configure.x, configure.y}};
    }
    std::optional<POINT> position = ScreenPositionOf(configure.display, configure.window);
    if (!position) {
        return std::nullopt;
    }
    return X11Placement{configure.window, *position};
}

}  // namespace layer::host
