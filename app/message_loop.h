// The shell's message loop: every message pre-translated for the keys and dispatched, with an idle
// phase whenever the queue runs empty.
#pragma once

namespace quorvane {

// Runs the message loop until the quit message; returns at once when no window is loaded.
void RunMessageLoop();

}  // namespace quorvane
