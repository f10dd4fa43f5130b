// The desktop session's message bus, which SDL uses for the input method: used where the session
// has one, never started by the program.
#pragma once

namespace layer::host {

// Call before SDL starts. When the environment names no session bus and none listens at its
// standard place in XDG_RUNTIME_DIR, tells the bus library that there is none, so that it does
// not start a bus daemon of its own (which would outlive the program and write files).
void KeepSessionBusFromStarting();

}  // namespace layer::host
