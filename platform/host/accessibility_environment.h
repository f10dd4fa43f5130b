// What the environment says of the desktop's accessibility bus, before any host looks for it on
// the display (X11: a root window property; Wayland: the launcher's socket).
#pragma once

#include <optional>
#include <string>

namespace layer::host {

// NO_AT_BRIDGE=1 turns assistive technologies off: an empty address. AT_SPI_BUS_ADDRESS names the
// bus: that address. Nothing when neither is set, and the host looks further.
std::optional<std::string> AccessibilityBusFromEnvironment();

}  // namespace layer::host
