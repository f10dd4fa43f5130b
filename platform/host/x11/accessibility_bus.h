// Whether the desktop runs an accessibility bus.
#pragma once

#include <SDL.h>

namespace layer::host {

// True when assistive technologies may be listening: NO_AT_BRIDGE=1 says no; an address in
// AT_SPI_BUS_ADDRESS, or the AT_SPI_BUS property that the accessibility bus's launcher puts on
// the root window of the window's X display while the bus runs, say yes. Nothing else counts:
// asking the session bus would start the accessibility bus on desktops that activate it on
// demand, and the program starts no process.
bool AccessibilityBusPresent(SDL_Window* window);

}  // namespace layer::host
