// The tick count from the boot-time clock.
#include "platform/host/tick_count.h"

#include <time.h>

#include <cstdint>

namespace layer::host {

DWORD SystemTickCount() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const uint64_t milliseconds =
        static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
    return static_cast<DWORD>(milliseconds);
}

}  // namespace layer::host
