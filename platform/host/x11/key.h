// The X server's own description of a key event, read from the raw event that SDL hands on as
// SDL_SYSWMEVENT just before its own key event for it: assistive technologies match their
// commands against the X keysym, keycode and modifier state, which SDL's events do not carry.
#pragma once

#include <SDL.h>

#include <optional>

#include "platform/host/host.h"

namespace layer::host {

// The key of a KeyPress or KeyRelease event of the X server; nothing for other events.
std::optional<DesktopKey> X11KeyFromSysWm(const SDL_Event& event);

}  // namespace layer::host
