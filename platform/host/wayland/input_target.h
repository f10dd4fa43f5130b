// What the seat's devices (pointer, keyboard, input method) need from the host: the window on a
// surface, and a queue for the input they raise.
#pragma once

#include <wayland-client.h>

#include <cstdint>

#include "platform/host/host.h"

namespace layer::host {

class WaylandTopLevel;

class InputTarget {
  public:
    virtual ~InputTarget() = default;
    // The shown window on the surface; null for a surface that is no window of the program's (any
    // more).
    virtual const WaylandTopLevel* WindowOn(wl_surface* surface) const = 0;
    // Queues input for the layer; it is delivered once the compositor's events are read.
    virtual void Raise(const InputEvent& event) = 0;
    // The serial of a button or key press of the user's: the compositor asks for the latest one
    // when the program opens a menu or takes the clipboard.
    virtual void NoteUserSerial(uint32_t serial) = 0;
    // The keyboard entered or left a surface.
    virtual void KeyboardFocusChanged() = 0;
};

}  // namespace layer::host
