// The requestor side of the X selection protocol for CLIPBOARD: ask the owner to convert to
// UTF8_STRING (else STRING) into a property of a hidden window, then read the property at once or,
// when the owner answers with the type INCR, piece by piece: each deletion of the property asks for
// the next piece and an empty piece ends the transfer.
#include "platform/host/x11/selection.h"

#include "platform/host/clipboard_text.h"
#include "platform/host/x11/sdl_window.h"
#include <X11/Xatom.h>
#include <poll.h>

#include <algorithm>
#include <utility>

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
    const std::optional<X11Target> target = X11TargetOf(window);
    if (!target) {
        return 0;
    }
    Display* display = target->display;
    return XGetSelectionOwner(display, XInternAtom(display, "CLIPBOARD", False));
}

unsigned long X11Selection::Owner() {
    return XGetSelectionOwner(connection_->display, connection_->clipboard);
}

// Where a transfer stands: which form was asked for, and whether the owner is handing the text
// over in pieces.
struct X11Selection::Transfer {
    SelectionLimits limits;
    Clock::time_point end;       // the whole transfer's bound
    Clock::time_point deadline;  // the current step's
    Atom target = 0;             // UTF8_STRING first, then STRING
    bool incremental = false;
    std::string text;

    void NextStep() { deadline = std::min(end, Clock::now() + limits.silence); }
};

void X11Selection::Begin(const SelectionLimits& limits) {
    if (transfer_ != nullptr) {
        return;
    }
    Connection& link = *connection_;
    transfer_ = std::make_unique<Transfer>();
    transfer_->limits = limits;
    transfer_->end = Clock::now() + limits.whole;
    transfer_->target = link.utf8String;
    transfer_->NextStep();
    // Leftovers of an earlier transfer that was given up must not pass for this one's answer.
    XDeleteProperty(link.display, link.window, link.property);
    XConvertSelection(link.display, link.clipboard, transfer_->target, link.property, link.window,
                      CurrentTime);
    XFlush(link.display);
}

bool X11Selection::Running() const {
    return transfer_ != nullptr;
}

int X11Selection::Descriptor() const {
    return ConnectionNumber(connection_->display);
}

X11Selection::Clock::time_point X11Selection::Deadline() const {
    return transfer_ != nullptr ? transfer_->deadline : Clock::time_point::max();
}

X11Selection::Progress X11Selection::Finish(Progress progress) {
    if (progress == Progress::Done) {
        text_ = transfer_->target == connection_->utf8String
                    ? std::move(transfer_->text)
                    : ClipboardTextAsUtf8(transfer_->text, ClipboardEncoding::Latin1);
    }
    transfer_.reset();
    return progress;
}

std::string X11Selection::TakeText() {
    return std::exchange(text_, std::string());
}

X11Selection::Progress X11Selection::Continue() {
    if (transfer_ == nullptr) {
        return Progress::Idle;
    }
    Connection& link = *connection_;
    Transfer& transfer = *transfer_;
    // The connection serves only this reader: events that are not the owner's answer are dropped.
    while (XPending(link.display) > 0) {
        XEvent event;
        XNextEvent(link.display, &event);
        if (!transfer.incremental && event.type == SelectionNotify &&
            event.xselection.requestor == link.window &&
            event.xselection.selection == link.clipboard) {
            if (event.xselection.property == None) {
                if (transfer.target == XA_STRING) {
                    return Finish(Progress::Failed);
                }
                // Not in this form: ask for the next.
                transfer.target = XA_STRING;
                transfer.NextStep();
                XConvertSelection(link.display, link.clipboard, transfer.target, link.property,
                                  link.window, CurrentTime);
                XFlush(link.display);
                continue;
            }
            std::optional<PropertyValue> value =
                TakeProperty(link.display, link.window, link.property, link.incremental,
                             transfer.limits.largestText);
            if (!value) {
                return Finish(Progress::Failed);
            }
            if (value->type != link.incremental) {
                transfer.text = std::move(value->bytes);
                return Finish(Progress::Done);
            }
            // Taking the INCR property deleted it, which asks the owner for the first piece.
            transfer.incremental = true;
            transfer.NextStep();
            XFlush(link.display);
        } else if (transfer.incremental && event.type == PropertyNotify &&
                   event.xproperty.window == link.window && event.xproperty.atom == link.property &&
                   event.xproperty.state == PropertyNewValue) {
            std::optional<PropertyValue> piece =
                TakeProperty(link.display, link.window, link.property, link.incremental,
                             transfer.limits.largestText - transfer.text.size());
            XFlush(link.display);
            if (!piece) {
                return Finish(Progress::Failed);
            }
            if (piece->bytes.empty()) {
                return Finish(Progress::Done);
            }
            transfer.text += piece->bytes;
            transfer.NextStep();
        }
    }
    if (Clock::now() >= transfer.deadline) {
        return Finish(Progress::Failed);
    }
    return Progress::Running;
}

std::optional<std::string> X11Selection::ReadText(const SelectionLimits& limits) {
    Begin(limits);
    for (;;) {
        switch (Continue()) {
            case Progress::Done:
                return TakeText();
            case Progress::Failed:
            case Progress::Idle:
                return std::nullopt;
            case Progress::Running:
                break;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(Deadline() - Clock::now());
        pollfd connection{Descriptor(), POLLIN, 0};
        poll(&connection, 1, static_cast<int>(std::max<long long>(left.count(), 0)));
    }
}

}  // namespace layer::host
