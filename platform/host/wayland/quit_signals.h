// SIGTERM and SIGINT as a descriptor the Wayland host's wait watches: the host turns them into
// the session end that a log-off is, so that the program closes the way it does then.
#pragma once

namespace layer::host {

// Catches SIGTERM and SIGINT (those not ignored when the program started: a program started to
// ignore them goes on ignoring them) and returns a descriptor that becomes readable when one
// arrives; -1 when no descriptor could be made, and the signals keep their usual effect.
int CatchQuitSignals();

// True when a quit signal arrived since the last call; empties the descriptor.
bool TakeQuitSignal();

// Gives the signals back their earlier handling and closes the descriptor.
void ReleaseQuitSignals();

}  // namespace layer::host
