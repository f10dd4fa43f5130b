// What a Wayland session says outside the compositor: the double-click time where the desktop
// keeps it in a file any program may read, and whether an accessibility bus runs. Asking starts
// nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/api/types.h"

namespace layer::host {

// DoubleClickInterval of the [KDE] group of a kdeglobals file (KDE's configuration format), in
// milliseconds; nothing when it is missing or not a number from 1 to 5000.
std::optional<UINT> DoubleClickTimeFromKdeGlobals(std::string_view contents);

// The session's double-click time: SDL_MOUSE_DOUBLE_CLICK_TIME when the user set it (as for the
// SDL host), else KDE's setting from the kdeglobals files of the XDG configuration directories;
// nothing when neither says. (GNOME keeps its setting in its settings database, which only its
// own libraries or a D-Bus service read.)
std::optional<UINT> SessionDoubleClickTime();

// The sockets where the accessibility bus's launcher puts the bus of this session: under
// XDG_RUNTIME_DIR, one per X display for sessions with one.
std::vector<std::string> AccessibilityBusSockets();

// The address of the session's accessibility bus, where assistive technologies may be listening:
// none when NO_AT_BRIDGE=1 says so; the address in AT_SPI_BUS_ADDRESS when there is one; else that
// of a bus that accepts connections on one of the launcher's sockets. Empty when there is none.
std::string SessionAccessibilityBusAddress();

}  // namespace layer::host
