// The end of the program when its X server goes away: the connection cannot be used again, so
// nothing is torn down through it and the process ends at once, as it ends at log-off.
#pragma once

namespace layer::host {

// Makes a lost X connection end the process with exit code 0 instead of Xlib's default (a message
// and exit(1), whose exit handlers would talk to the dead server). Safe to call more than once.
void EndProcessWhenDisplayIsLost();

}  // namespace layer::host
