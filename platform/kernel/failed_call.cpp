// Turning an exception inside a Win32 function into the function's failure and last error.
#include "platform/kernel/failed_call.h"

#include <exception>
#include <new>
#include <stdexcept>

#include "common/invariant.h"
#include "platform/api/kernel32.h"
#include "platform/kernel/memory_headroom.h"

namespace layer {

void ReportFailedCall() noexcept {
    try {
        // Rethrows the exception being handled so the catch clauses below can sort it by type.
        // Called outside a handler, this would call std::terminate.
        throw;
    } catch (const std::bad_alloc&) {
        // The cushion is given up before anything else, so the program's out-of-memory message
        // still finds room.
        ReleaseCushion();
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    } catch (const std::length_error&) {
        // A length_error counts as running out of memory, but the cushion is kept.
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    } catch (const std::exception& error) {
        invariant::Broken(__FILE__, __LINE__, "no exception leaves a Win32 function",
                          "unexpected exception: %s", error.what());
    } catch (...) {
        invariant::Broken(__FILE__, __LINE__, "no exception leaves a Win32 function",
                          "unexpected exception of unknown type");
    }
}

}  // namespace layer
