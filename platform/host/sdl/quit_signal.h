// SIGTERM and SIGINT as a descriptor the host's wait can watch. SDL turns these signals into
// SDL_QUIT when it next looks at its queue; a signal that comes after that look and before the
// host blocks on the display would otherwise wait for the display's next event, which on a quiet
// screen never comes.
#pragma once

namespace layer::host {

// Chains a handler to the ones SDL installed for SIGTERM and SIGINT that also makes the returned
// descriptor readable. -1 when SDL handles neither (its handlers were turned off, or the signal
// is ignored) or no descriptor could be made: a signal then either ends the process as usual or
// is not delivered at all, and nothing needs waking.
int WatchQuitSignals();

// Reads away the wake-ups recorded so far.
void DrainQuitSignals();

// Puts SDL's own handlers back, so that SDL finds them when it shuts down.
void StopWatchingQuitSignals();

}  // namespace layer::host
