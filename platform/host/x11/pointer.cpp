// Reading the pointer from raw X events. X11's headers stay in this folder: their macros (None,
// Bool, Cursor...) would collide with the layer's names elsewhere.
//
// Where the server supports XInput2 multitouch, SDL selects XI_Motion on its windows, which
// replaces the core MotionNotify; SDL hands such an event on only after it has freed its details.
// An event watcher, which SDL calls while the details are still there, keeps what the pointer
// event needs, in the order SDL queues the events.
#include "platform/host/x11/pointer.h"

#include "platform/host/x11/sdl_window.h"
#include <X11/extensions/XInput2.h>

#include <cmath>
#include <deque>

namespace layer::host {

namespace {

struct XInputMotion {
    bool valid = false;
    unsigned long x11Window = 0;
    POINT screenPoint{0, 0};
    bool emulated = false;  // made up by the server from a touch
};

struct XInputState {
    int opcode = -1;  // the XInputExtension's major opcode; -1 until asked, 0 when absent
    // XI_Motion events watched and not yet taken, oldest first.
    std::deque<XInputMotion> motions;
};

// Only the GUI thread pumps SDL's events, and only it reads them.
XInputState& State() {
    static XInputState state;
    return state;
}

// A queue far longer than this means the events were dropped, not that they are still coming.
constexpr size_t kMostWatchedMotions = 1024;

bool IsXInputMotion(const XEvent& raw) {
    if (raw.type != GenericEvent) {
        return false;
    }
    XInputState& state = State();
    if (state.opcode < 0 && raw.xcookie.display != nullptr) {
        int event = 0;
        int error = 0;
        if (XQueryExtension(raw.xcookie.display, "XInputExtension", &state.opcode, &event,
                            &error) == 0) {
            state.opcode = 0;
        }
    }
    return state.opcode > 0 && raw.xcookie.extension == state.opcode &&
           raw.xcookie.evtype == XI_Motion;
}

int SDLCALL WatchXInputMotion(void*, SDL_Event* event) {
    const XEvent* raw = event != nullptr ? X11EventOf(*event) : nullptr;
    if (raw == nullptr || !IsXInputMotion(*raw)) {
        return 0;
    }
    XInputMotion motion;
    if (const auto* device = static_cast<const XIDeviceEvent*>(raw->xcookie.data)) {
        motion.valid = true;
        motion.x11Window = device->event;
        motion.screenPoint = POINT{static_cast<LONG>(std::floor(device->root_x)),
                                   static_cast<LONG>(std::floor(device->root_y))};
        motion.emulated = (device->flags & XIPointerEmulated) != 0;
    }
    std::deque<XInputMotion>& motions = State().motions;
    if (motions.size() >= kMostWatchedMotions) {
        motions.pop_front();
    }
    motions.push_back(motion);
    return 0;
}

// X numbers the buttons left, middle, right; the wheel is 4 to 7.
int LayerButton(unsigned int x11Button) {
    switch (x11Button) {
        case Button1:
            return 1;
        case Button3:
            return 2;
        case Button2:
            return 3;
        default:
            return 0;
    }
}

}  // namespace

void EnableX11Pointers() {
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    SDL_AddEventWatch(&WatchXInputMotion, nullptr);
}

void DisableX11Pointers() {
    SDL_DelEventWatch(&WatchXInputMotion, nullptr);
    State().motions.clear();
}

std::optional<X11PointerEvent> X11PointerFromSysWm(const SDL_Event& event) {
    const XEvent* raw = X11EventOf(event);
    if (raw == nullptr) {
        return std::nullopt;
    }
    X11PointerEvent pointer;
    switch (raw->type) {
        case MotionNotify:
            pointer.x11Window = raw->xmotion.window;
            pointer.screenPoint = POINT{raw->xmotion.x_root, raw->xmotion.y_root};
            return pointer;
        case EnterNotify:
        case LeaveNotify:
            // The pointer's arrival and departure count as motion to where it crossed, so that a
            // window left for the desktop or another program learns that the pointer has gone.
            pointer.x11Window = raw->xcrossing.window;
            pointer.screenPoint = POINT{raw->xcrossing.x_root, raw->xcrossing.y_root};
            return pointer;
        case ButtonPress:
        case ButtonRelease:
            pointer.kind = raw->type == ButtonPress ? X11PointerEvent::Kind::ButtonDown
                                                    : X11PointerEvent::Kind::ButtonUp;
            pointer.button = LayerButton(raw->xbutton.button);
            if (pointer.button == 0) {
                return std::nullopt;
            }
            pointer.x11Window = raw->xbutton.window;
            pointer.screenPoint = POINT{raw->xbutton.x_root, raw->xbutton.y_root};
            return pointer;
        default:
            break;
    }
    if (!IsXInputMotion(*raw)) {
        return std::nullopt;
    }
    std::deque<XInputMotion>& motions = State().motions;
    if (motions.empty()) {
        return std::nullopt;
    }
    XInputMotion motion = motions.front();
    motions.pop_front();
    if (!motion.valid || motion.emulated) {
        return std::nullopt;
    }
    pointer.x11Window = motion.x11Window;
    pointer.screenPoint = motion.screenPoint;
    return pointer;
}

unsigned long X11WindowOf(SDL_Window* window) {
    const std::optional<X11Target> target = X11TargetOf(window);
    return target ? target->window : 0;
}

}  // namespace layer::host
