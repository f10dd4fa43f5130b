// What a Win32 function of the layer does with an exception raised inside it: none leaves the
// layer. The functions that can run out of memory end in a handler for every exception:
//
//   HWND WINAPI CreateWindowExA(...) try {
//       ...
//   } catch (...) {
//       return layer::FailedCall<HWND>(nullptr);
//   }
#pragma once

namespace layer {

// Called inside a handler: a failed allocation (std::bad_alloc, or std::length_error for a size
// that no allocation can give) sets ERROR_NOT_ENOUGH_MEMORY as the last error, the way Windows
// reports a call that ran out of memory. Any other exception is a broken invariant of the layer:
// it says which and ends the process.
void ReportFailedCall() noexcept;

// Reports the exception being handled and gives the function's failure result.
template <typename Result>
Result FailedCall(Result failure) noexcept {
    ReportFailedCall();
    return failure;
}

}  // namespace layer
