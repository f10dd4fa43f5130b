// Pointer events to the layer's mouse input.
#include "platform/host/wayland/wayland_pointer.h"

#include <linux/input-event-codes.h>

#include <algorithm>
#include <cmath>

#include "platform/host/wayland/wayland_top_level.h"

namespace layer::host {

namespace {

// Win32 numbers the buttons left, right, middle.
int ButtonNumber(uint32_t button) {
    // Any other button, such as a side or extra button, maps to 0, which Button ignores; the
    // number also picks the bit in buttonsHeld_ as number - 1, so left is bit 0.
    switch (button) {
        case BTN_LEFT:
            return 1;
        case BTN_RIGHT:
            return 2;
        case BTN_MIDDLE:
            return 3;
        default:
            return 0;
    }
}

// Rounds toward negative infinity, not toward zero: a fixed-point 12.75 gives 12, and -0.5 gives
// -1 rather than 0.
LONG Floor(wl_fixed_t value) {
    return static_cast<LONG>(std::floor(wl_fixed_to_double(value)));
}

}  // namespace

// The entries follow the order of wl_pointer_listener; each forwarding lambda recovers this
// WaylandPointer from the data given to wl_pointer_add_listener.
const wl_pointer_listener WaylandPointer::kListener = {
    [](void* data, wl_pointer*, uint32_t serial, wl_surface* surface, wl_fixed_t x, wl_fixed_t y) {
        static_cast<WaylandPointer*>(data)->Enter(serial, surface, x, y);
    },
    [](void* data, wl_pointer*, uint32_t, wl_surface* surface) {
        static_cast<WaylandPointer*>(data)->Leave(surface);
    },
    [](void* data, wl_pointer*, uint32_t, wl_fixed_t x, wl_fixed_t y) {
        static_cast<WaylandPointer*>(data)->Motion(x, y);
    },
    [](void* data, wl_pointer*, uint32_t serial, uint32_t, uint32_t button, uint32_t state) {
        static_cast<WaylandPointer*>(data)->Button(serial, button, state);
    },
    // The layer has no wheel input: scrolling is not passed on.
    [](void*, wl_pointer*, uint32_t, uint32_t, wl_fixed_t) {},  // axis
    [](void*, wl_pointer*) {},                                  // frame
    [](void*, wl_pointer*, uint32_t) {},                        // axis_source
    [](void*, wl_pointer*, uint32_t, uint32_t) {},              // axis_stop
    [](void*, wl_pointer*, uint32_t, int32_t) {},               // axis_discrete
    [](void*, wl_pointer*, uint32_t, int32_t) {},               // axis_value120
};

// The listener gets this object as its data, so the object must outlive the proxy's events; the
// destructor ends the proxy.
WaylandPointer::WaylandPointer(wl_pointer* pointer, InputTarget& target, CursorImages& cursors)
    : pointer_(pointer), target_(target), cursors_(cursors) {
    wl_pointer_add_listener(pointer_, &kListener, this);
}

// wl_pointer_release exists only from a certain protocol version; older proxies are only destroyed
// on the client side.
WaylandPointer::~WaylandPointer() {
    if (wl_proxy_get_version(reinterpret_cast<wl_proxy*>(pointer_)) >=
        WL_POINTER_RELEASE_SINCE_VERSION) {
        wl_pointer_release(pointer_);
    } else {
        wl_pointer_destroy(pointer_);
    }
}

// Bit 0 of buttonsHeld_ is the left button; a serial is given only while it is held over a window,
// and Leave and SurfaceGone clear both conditions.
std::optional<uint32_t> WaylandPointer::LeftButtonPress() const {
    if ((buttonsHeld_ & 1u) == 0 || focus_ == nullptr) {
        return std::nullopt;
    }
    return leftPressSerial_;
}

// A window placed at (100, 50), with the pointer at surface position (10.5, 20.25), gives the
// screen point (110, 70).
std::optional<POINT> WaylandPointer::ScreenPoint(wl_fixed_t x, wl_fixed_t y) const {
    const WaylandTopLevel* window = focus_ != nullptr ? target_.WindowOn(focus_) : nullptr;
    if (window == nullptr) {
        return std::nullopt;
    }
    const RECT& place = window->Info().screenRect;
    return POINT{place.left + Floor(x), place.top + Floor(y)};
}

// Nothing is raised when the focused surface has no window; ScreenPoint checks that, so the
// WindowOn call below cannot return null.
void WaylandPointer::Raise(InputEvent::Kind kind, int button) {
    std::optional<POINT> point = ScreenPoint(x_, y_);
    if (!point) {
        return;
    }
    InputEvent event;
    event.kind = kind;
    event.window = target_.WindowOn(focus_)->Window();
    event.point = *point;
    event.button = button;
    target_.Raise(event);
}

// Surfaces that are not the program's windows are ignored. The enter serial is kept because the
// protocol lets a cursor image be set only with the serial of the latest enter.
void WaylandPointer::Enter(uint32_t serial, wl_surface* surface, wl_fixed_t x, wl_fixed_t y) {
    if (surface == nullptr || target_.WindowOn(surface) == nullptr) {
        return;
    }
    focus_ = surface;
    enterSerial_ = serial;
    x_ = x;
    y_ = y;
    cursors_.Show(pointer_, enterSerial_, cursor_);
    Raise(InputEvent::Kind::MouseMove, 0);
}

// A null surface, one already destroyed, counts as a leave of whatever has focus. Example: in a
// 200x100 window, with the last position at (190, 40), the distances are {190, 9, 40, 59}. The
// right edge is nearest, so the layer sees the point (place.right, place.top + 40).
void WaylandPointer::Leave(wl_surface* surface) {
    if (surface != focus_ && surface != nullptr) {
        return;
    }
    // The pointer went out over the window's nearest edge: the layer sees it just past that edge,
    // so that what it lit up under the pointer goes dark again.
    const WaylandTopLevel* window = focus_ != nullptr ? target_.WindowOn(focus_) : nullptr;
    if (window != nullptr) {
        const RECT& place = window->Info().screenRect;
        const LONG width = place.right - place.left;
        const LONG height = place.bottom - place.top;
        const LONG x = std::clamp<LONG>(Floor(x_), 0, width - 1);
        const LONG y = std::clamp<LONG>(Floor(y_), 0, height - 1);
        const LONG distances[] = {x, width - 1 - x, y, height - 1 - y};
        const size_t nearest =
            std::min_element(std::begin(distances), std::end(distances)) - std::begin(distances);
        POINT outside{place.left + x, place.top + y};
        switch (nearest) {
            case 0:
                outside.x = place.left - 1;
                break;
            case 1:
                outside.x = place.right;
                break;
            case 2:
                outside.y = place.top - 1;
                break;
            default:
                outside.y = place.bottom;
                break;
        }
        InputEvent event;
        event.kind = InputEvent::Kind::MouseMove;
        event.point = outside;
        target_.Raise(event);
    }
    focus_ = nullptr;
    buttonsHeld_ = 0;
}

// Motion only comes between an enter and a leave, so ScreenPoint finds the window unless it was
// hidden meanwhile.
void WaylandPointer::Motion(wl_fixed_t x, wl_fixed_t y) {
    x_ = x;
    y_ = y;
    Raise(InputEvent::Kind::MouseMove, 0);
}

// Only presses record a user serial, for the requests that need a user action, such as a move or a
// menu grab.
void WaylandPointer::Button(uint32_t serial, uint32_t button, uint32_t state) {
    const int number = ButtonNumber(button);
    if (number == 0 || focus_ == nullptr) {
        return;
    }
    const bool down = state == WL_POINTER_BUTTON_STATE_PRESSED;
    // The right button, number 2, gives the mask 0b10.
    const unsigned mask = 1u << (number - 1);
    if (down) {
        buttonsHeld_ |= mask;
        target_.NoteUserSerial(serial);
        if (number == 1) {
            leftPressSerial_ = serial;
        }
    } else {
        buttonsHeld_ &= ~mask;
    }
    Raise(down ? InputEvent::Kind::ButtonDown : InputEvent::Kind::ButtonUp, number);
}

// The new shape is shown at once only while the pointer is over a window; otherwise the next Enter
// applies it.
void WaylandPointer::SetCursor(Cursor cursor) {
    if (cursor == cursor_) {
        return;
    }
    cursor_ = cursor;
    if (focus_ != nullptr) {
        cursors_.Show(pointer_, enterSerial_, cursor_);
    }
}

// Unlike Leave, no move past the edge is raised here.
void WaylandPointer::SurfaceGone(wl_surface* surface) {
    if (surface == focus_) {
        focus_ = nullptr;
        buttonsHeld_ = 0;
    }
}

}  // namespace layer::host
