// WM_NAME, WM_ICON_NAME and WM_CLASS through Xlib. X11's headers stay in this folder.
#include "platform/host/x11/window_properties.h"

#include "platform/host/x11/sdl_window.h"
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <errno.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace layer::host {

void SetX11Names(SDL_Window* window, const std::string& titleUtf8) {
    const std::optional<X11Target> found = X11TargetOf(window);
    if (!found) {
        return;
    }
    const X11Target& target = *found;
    Atom utf8String = XInternAtom(target.display, "UTF8_STRING", False);
    const auto* bytes = reinterpret_cast<const unsigned char*>(titleUtf8.data());
    int length = static_cast<int>(titleUtf8.size());
    for (Atom name : {XA_WM_NAME, XA_WM_ICON_NAME}) {
        XChangeProperty(target.display, target.window, name, utf8String, 8, PropModeReplace, bytes,
                        length);
    }
    XFlush(target.display);
}

void SetX11Undecorated(SDL_Window* window) {
    const std::optional<X11Target> found = X11TargetOf(window);
    if (!found) {
        return;
    }
    const X11Target& target = *found;
    // The Motif hints: flags, functions, decorations, input mode, status; the flag 2 says that
    // the decorations field counts, and it asks for none.
    constexpr unsigned long kDecorationsCount = 2;
    const unsigned long hints[5] = {kDecorationsCount, 0, 0, 0, 0};
    Atom motifHints = XInternAtom(target.display, "_MOTIF_WM_HINTS", False);
    XChangeProperty(target.display, target.window, motifHints, motifHints, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(hints), 5);
    // Where the atom did not exist yet, SDL marked the window transient for the root window
    // instead, which a window manager that starts later (mutter) rejects as invalid and then
    // leaves the window unmanaged: no such hint stays. The host marks no window transient itself.
    Window transientFor = None;
    if (XGetTransientForHint(target.display, target.window, &transientFor) != 0 &&
        transientFor == DefaultRootWindow(target.display)) {
        XDeleteProperty(target.display, target.window, XA_WM_TRANSIENT_FOR);
    }
    XFlush(target.display);
}

bool ShowX11WindowQuietly(SDL_Window* window) {
    const std::optional<X11Target> found = X11TargetOf(window);
    if (!found) {
        return false;
    }
    const X11Target& target = *found;
    // A user time of 0 asks a window manager not to give the window the focus when it maps it.
    Atom userTime = XInternAtom(target.display, "_NET_WM_USER_TIME", False);
    unsigned long never = 0;
    XChangeProperty(target.display, target.window, userTime, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&never), 1);
    XMapRaised(target.display, target.window);
    XFlush(target.display);
    return true;
}

void PrepareX11WindowForHiding(SDL_Window* window) {
    const std::optional<X11Target> found = X11TargetOf(window);
    if (!found) {
        return;
    }
    const X11Target& target = *found;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(target.display, target.window, &attributes) != 0) {
        return;
    }
    XEvent unmapped{};
    unmapped.xunmap.type = UnmapNotify;
    unmapped.xunmap.display = target.display;
    unmapped.xunmap.event = target.window;
    unmapped.xunmap.window = target.window;
    XPutBackEvent(target.display, &unmapped);
}

bool RaiseX11Window(SDL_Window* window) {
    const std::optional<X11Target> found = X11TargetOf(window);
    if (!found) {
        return false;
    }
    const X11Target& target = *found;
    XRaiseWindow(target.display, target.window);
    XFlush(target.display);
    return true;
}

bool HideX11Window(SDL_Window* window) {
    const std::optional<X11Target> found = X11TargetOf(window);
    if (!found) {
        return false;
    }
    const X11Target& target = *found;
    XWithdrawWindow(target.display, target.window, DefaultScreen(target.display));
    XFlush(target.display);
    return true;
}

void SetX11Icons(SDL_Window* window, const std::vector<IconPixels>& icons) {
    const std::optional<X11Target> found = X11TargetOf(window);
    if (!found) {
        return;
    }
    const X11Target& target = *found;
    std::vector<const IconPixels*> bySize;
    for (const IconPixels& icon : icons) {
        bySize.push_back(&icon);
    }
    std::stable_sort(bySize.begin(), bySize.end(), [](const IconPixels* a, const IconPixels* b) {
        return a->width * a->height < b->width * b->height;
    });
    // Format 32 properties travel as longs: width, height, then the pixels of each image.
    std::vector<unsigned long> data;
    for (const IconPixels* icon : bySize) {
        data.push_back(static_cast<unsigned long>(icon->width));
        data.push_back(static_cast<unsigned long>(icon->height));
        data.insert(data.end(), icon->argb.begin(), icon->argb.end());
    }
    Atom netWmIcon = XInternAtom(target.display, "_NET_WM_ICON", False);
    XChangeProperty(target.display, target.window, netWmIcon, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(data.data()),
                    static_cast<int>(data.size()));
    XFlush(target.display);
}

std::string X11ClassName(const std::string& programName) {
    std::string className = programName;
    if (!className.empty() && className[0] >= 'a' && className[0] <= 'z') {
        className[0] = static_cast<char>(className[0] - 'a' + 'A');
    }
    return className;
}

void SetX11Class(SDL_Window* window) {
    const std::optional<X11Target> found = X11TargetOf(window);
    if (!found) {
        return;
    }
    const X11Target& target = *found;
    std::string instance = program_invocation_short_name;
    std::string className = X11ClassName(instance);
    std::vector<char> instanceBytes(instance.begin(), instance.end());
    std::vector<char> classBytes(className.begin(), className.end());
    instanceBytes.push_back('\0');
    classBytes.push_back('\0');
    XClassHint hint{instanceBytes.data(), classBytes.data()};
    XSetClassHint(target.display, target.window, &hint);
    XFlush(target.display);
}

void SetX11Process(SDL_Window* window) {
    const std::optional<X11Target> found = X11TargetOf(window);
    if (!found) {
        return;
    }
    const X11Target& target = *found;
    // SDL names a group leader made up from its own pointers, a window that does not exist, in
    // which desktop tools then look for the program's process. The program's windows form no
    // group: each window stands for itself.
    if (XWMHints* hints = XGetWMHints(target.display, target.window)) {
        hints->flags &= ~WindowGroupHint;
        hints->window_group = 0;
        XSetWMHints(target.display, target.window, hints);
        XFree(hints);
    }
    // The process, with the machine it runs on, which the process number is meaningful on.
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) == 0 && host[0] != '\0') {
        XTextProperty machine{};
        char* hostName = host;
        if (XStringListToTextProperty(&hostName, 1, &machine) != 0) {
            XSetWMClientMachine(target.display, target.window, &machine);
            XFree(machine.value);
        }
    }
    const unsigned long pid = static_cast<unsigned long>(getpid());
    XChangeProperty(target.display, target.window,
                    XInternAtom(target.display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
    XFlush(target.display);
}

}  // namespace layer::host
