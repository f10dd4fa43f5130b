// The pointer as the X server reports it: motion and button events of the program's windows with
// the pointer's screen position, read from the raw X events that SDL hands on as SDL_SYSWMEVENT.
// SDL's own mouse events carry only window coordinates, relative to where the window was when
// the event was queued (no longer true once the window has moved since), and SDL drops a motion
// whose window coordinates repeat, which is every motion while a window follows the pointer.
#pragma once

#include <SDL.h>

#include <optional>

#include "platform/api/types.h"

namespace layer::host {

struct X11PointerEvent {
    enum class Kind { Motion, ButtonDown, ButtonUp };
    Kind kind = Kind::Motion;
    unsigned long x11Window = 0;  // the window the event was reported for
    POINT screenPoint{0, 0};      // device pixels
    int button = 0;               // the layer's numbering: 1 left, 2 right, 3 middle
};

// Asks SDL to hand on raw X events, and keeps the details of XInput2 motion events, which SDL
// frees before the program takes the event. Harmless on other video drivers.
void EnableX11Pointers();
void DisableX11Pointers();

// The motion (a crossing counts as one) or the press or release of one of the three buttons
// behind one SDL_SYSWMEVENT; nothing for other events, wheel steps and motion that a touch screen
// emulates.
std::optional<X11PointerEvent> X11PointerFromSysWm(const SDL_Event& event);

// The X window behind an SDL window; 0 when the video driver is not X11.
unsigned long X11WindowOf(SDL_Window* window);

}  // namespace layer::host
