// Whether the desktop runs an accessibility bus.
#pragma once

#include <SDL.h>

#include <string>

namespace layer::host {

// The address of the accessibility bus, where assistive technologies may be listening: the one in
// AT_SPI_BUS_ADDRESS, or the AT_SPI_BUS property that the accessibility bus's launcher puts on
// the root window of the window's X display while the bus runs. Empty with NO_AT_BRIDGE=1 or when
// neither names one. Nothing else counts: asking the session bus would start the accessibility
// bus on desktops that activate it on demand, and the program starts no process.
std::string AccessibilityBusAddress(SDL_Window* window);

}  // namespace layer::host
