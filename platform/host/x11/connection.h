// The host's own dealings with the X connection beside SDL: surviving X errors, and waiting for
// the server's next event without SDL's wakeup messages.
#pragma once

#include <SDL.h>
#include <poll.h>

#include <vector>

namespace layer::host {

// Replaces Xlib's default error handler, which ends the process, by one that reports the error
// on stderr and goes on: a request about a window that is already gone is no reason to end the
// program. Losing the connection itself stays fatal.
void InstallX11ErrorHandler();

// Blocks until the X server of the window's display sends something, one of the other
// descriptors is ready (their revents are filled in), the timeout (milliseconds; negative waits
// without one) runs out or a signal arrives; a quit signal that came before the wait began wakes
// it through quitSignal (see quit_signal.h; -1 for none), which it then empties. False when the
// window has no X connection behind it, and the caller waits some other way.
//
// SDL's own wait sends its first window a wakeup message over a second connection whenever an
// event arrives during the wait; when that window is destroyed on the main connection before
// the server reads the message, the server answers with BadWindow. The layer never needs a
// wakeup from another thread, so it waits on the connection itself.
bool WaitForX11Events(SDL_Window* window, int timeoutMilliseconds, int quitSignal,
                      std::vector<pollfd>& others);

}  // namespace layer::host
