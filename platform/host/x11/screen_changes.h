// The X screen's size as it changes (a new resolution through RandR, a monitor taken away): the
// root window is resized, and the host hears of it among the raw events SDL hands on.
#pragma once

#include <SDL.h>

#include <optional>

#include "platform/api/types.h"

namespace layer::host {

// Asks the server to report the root window's size changes on the window's connection, keeping
// what SDL selected on the root. Nothing on other drivers.
void WatchX11ScreenSize(SDL_Window* window);

// The root window's new size (device pixels) that one raw ConfigureNotify reports; nothing for
// other events.
std::optional<SIZE> X11ScreenSizeFromSysWm(const SDL_Event& event);

}  // namespace layer::host
