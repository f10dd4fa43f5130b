// Compiles common/invariant.h on its own inside the layer's build, with nothing included before
// it: the check that the program and the layer share must stand alone.
#include "common/invariant.h"
