// The tick count of the real hosts: milliseconds since the system started.
#pragma once

#include "platform/api/types.h"

namespace layer::host {

// Milliseconds since boot, suspended time included, like the Windows tick count; wraps at 2^32.
DWORD SystemTickCount();

}  // namespace layer::host
