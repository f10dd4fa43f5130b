// The fatal error text for a failed allocation of a known size.
#include "window/allocation_failure.h"

#include <cstring>

namespace quorvane {

std::array<char, 64> AllocationFailureText(size_t bytes) {
    // The digits are written by hand: no formatting that might allocate, and the same on every
    // C runtime.
    char digits[24];
    size_t count = 0;
    do {
        digits[count++] = static_cast<char>('0' + bytes % 10);
        bytes /= 10;
    } while (bytes != 0);

    std::array<char, 64> text{};
    const char* before = "分配 ";
    const char* after = " 字节内存失败!";
    size_t length = std::strlen(before);
    std::memcpy(text.data(), before, length);
    while (count > 0) {
        text[length++] = digits[--count];
    }
    std::memcpy(text.data() + length, after, std::strlen(after) + 1);
    return text;
}

}  // namespace quorvane
