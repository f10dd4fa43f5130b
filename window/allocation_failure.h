// A failed allocation whose size is known, and the fatal error text that names the size.
#pragma once

#include <array>
#include <cstddef>
#include <new>

namespace quorvane {

// Thrown in place of std::bad_alloc where the number of bytes asked for is known, so that the
// fatal error box can say how many.
class AllocationFailure : public std::bad_alloc {
  public:
    explicit AllocationFailure(size_t bytes) : bytes_(bytes) {}
    size_t Bytes() const { return bytes_; }

  private:
    size_t bytes_;
};

// "分配 N 字节内存失败!" for N bytes, in code page 936, in a buffer of its own: it is made while
// memory is short.
std::array<char, 64> AllocationFailureText(size_t bytes);

// Allocates a string of the given size, filled with NULs; throws AllocationFailure naming the size
// when there is no room for it.
template <typename String>
String AllocateString(size_t bytes) {
    try {
        return String(bytes, '\0');
    } catch (const std::bad_alloc&) {
        throw AllocationFailure(bytes);
    }
}

}  // namespace quorvane
