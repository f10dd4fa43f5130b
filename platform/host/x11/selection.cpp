// The requestor side of the X selection protocol for CLIPBOARD: ask the owner to convert to
// UTF8_STRING (else STRING) into a property of a hidden window, then read the property at once or,
// when the owner answers with the type INCR, piece by piece: each deletion of the property asks for
// the next piece and an empty piece ends the transfer.
#include "platform/host/x11/selection.h"

// The installed SDL headers leave the driver list to the program that needs a driver's types.
#ifndef SDL_VIDEO_DRIVER_X11
#define SDL_VIDEO_DRIVER_X11 1
#endif
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <poll.h>

#include <functional>

namespace layer::host {

struct X11Selection::Connection {
    Display* display = nullptr;
    Window window = 0;
    Atom clipboard = 0;
    Atom utf8String = 0;
    Atom incremental = 0;
    Atom property = 0;
};

namespace {

using Clock = std::chrono::steady_clock;

// Waits for an event that the predicate accepts, dropping the others (the connection serves only
// this reader); false when the deadline passes first.
bool WaitForEvent(Display* display, Clock::time_point deadline,
                  const std::function<bool(const XEvent&)>& wanted, XEvent& event) {
    for (;;) {
        while (XPending(display) > 0) {
            XNextEvent(display, &event);
            if (wanted(event)) {
                return true;
            }
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            return false;
        }
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, static_cast<int>(left));
    }
}

struct PropertyValue {
    Atom type = 0;
    int format = 0;
    std::string bytes;
};

// The whole property as 8-bit data, deleted once read; nullopt when it is missing, not 8-bit, or
// longer than `largest` bytes.
std::optional<PropertyValue> TakeProperty(Display* display, Window window, Atom property,
                                          Atom incremental, size_t largest) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // The length is counted in 32-bit units; one unit more than allowed tells a too-long value.
    const long units = static_cast<long>(largest / 4 + 1);
    if (XGetWindowProperty(display, window, property, 0, units, True, AnyPropertyType, &type,
                           &format, &count, &after, &data) != Success) {
        return std::nullopt;
    }
    PropertyValue value{type, format, {}};
    const bool usable = type != None && (format == 8 || type == incremental);
    if (usable && format == 8) {
        value.bytes.assign(reinterpret_cast<const char*>(data), count);
    }
    if (data != nullptr) {
        XFree(data);
    }
    if (!usable || after != 0 || value.bytes.size() > largest) {
        XDeleteProperty(display, window, property);
        return std::nullopt;
    }
    return value;
}

std::string Utf8FromLatin1(const std::string& latin1) {
    std::string utf8;
    utf8.reserve(latin1.size());
    for (unsigned char byte : latin1) {
        if (byte < 0x80) {
            utf8 += static_cast<char>(byte);
        } else {
            utf8 += static_cast<char>(0xC0 | byte >> 6);
            utf8 += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return utf8;
}

}  // namespace

std::unique_ptr<X11Selection> X11Selection::Open() {
    auto connection = std::make_unique<Connection>();
    connection->display = XOpenDisplay(nullptr);
    if (connection->display == nullptr) {
        return nullptr;
    }
    Display* display = connection->display;
    XSetWindowAttributes attributes{};
    attributes.event_mask = PropertyChangeMask;
    connection->window =
        XCreateWindow(display, DefaultRootWindow(display), -10, -10, 1, 1, 0, CopyFromParent,
                      InputOnly, CopyFromParent, CWEventMask, &attributes);
    connection->clipboard = XInternAtom(display, "CLIPBOARD", False);
    connection->utf8String = XInternAtom(display, "UTF8_STRING", False);
    connection->incremental = XInternAtom(display, "INCR", False);
    connection->property = XInternAtom(display, "CLIPBOARD_TRANSFER", False);
    return std::unique_ptr<X11Selection>(new X11Selection(std::move(connection)));
}

X11Selection::X11Selection(std::unique_ptr<Connection> connection)
    : connection_(std::move(connection)) {}

X11Selection::~X11Selection() {
    XDestroyWindow(connection_->display, connection_->window);
    XCloseDisplay(connection_->display);
}

unsigned long ClipboardOwnerSeenBy(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11) {
        return 0;
    }
    Display* display = info.info.x11.display;
    return XGetSelectionOwner(display, XInternAtom(display, "CLIPBOARD", False));
}

unsigned long X11Selection::Owner() {
    return XGetSelectionOwner(connection_->display, connection_->clipboard);
}

std::optional<std::string> X11Selection::ReadText(const SelectionLimits& limits) {
    Connection& link = *connection_;
    const Clock::time_point end = Clock::now() + limits.whole;
    const auto stepDeadline = [&] { return std::min(end, Clock::now() + limits.silence); };
    // Leftovers of an earlier transfer that was given up must not pass for this one's answer.
    XDeleteProperty(link.display, link.window, link.property);

    for (Atom target : {link.utf8String, static_cast<Atom>(XA_STRING)}) {
        XConvertSelection(link.display, link.clipboard, target, link.property, link.window,
                          CurrentTime);
        XFlush(link.display);
        XEvent event;
        const bool answered = WaitForEvent(
            link.display, stepDeadline(),
            [&](const XEvent& candidate) {
                return candidate.type == SelectionNotify &&
                       candidate.xselection.requestor == link.window &&
                       candidate.xselection.selection == link.clipboard;
            },
            event);
        if (!answered) {
            return std::nullopt;
        }
        if (event.xselection.property == None) {
            continue;  // not in this form: try the next
        }
        std::optional<PropertyValue> value = TakeProperty(link.display, link.window, link.property,
                                                          link.incremental, limits.largestText);
        if (!value) {
            return std::nullopt;
        }
        if (value->type != link.incremental) {
            return target == link.utf8String ? value->bytes : Utf8FromLatin1(value->bytes);
        }
        // Taking the INCR property deleted it, which asks the owner for the first piece.
        XFlush(link.display);
        std::string text;
        for (;;) {
            const bool more = WaitForEvent(
                link.display, stepDeadline(),
                [&](const XEvent& candidate) {
                    return candidate.type == PropertyNotify &&
                           candidate.xproperty.window == link.window &&
                           candidate.xproperty.atom == link.property &&
                           candidate.xproperty.state == PropertyNewValue;
                },
                event);
            if (!more) {
                return std::nullopt;
            }
            std::optional<PropertyValue> piece =
                TakeProperty(link.display, link.window, link.property, link.incremental,
                             limits.largestText - text.size());
            XFlush(link.display);
            if (!piece) {
                return std::nullopt;
            }
            if (piece->bytes.empty()) {
                return target == link.utf8String ? text : Utf8FromLatin1(text);
            }
            text += piece->bytes;
        }
    }
    return std::nullopt;
}

}  // namespace layer::host
