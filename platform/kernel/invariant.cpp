// The message and the abort behind LAYER_CHECK.
#include "platform/kernel/invariant.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace layer {

void InvariantBroken(const char* file, int line, const char* condition, const char* format, ...) {
    std::fprintf(stderr, "%s:%d: invariant broken: %s: ", file, line, condition);
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(stderr, format, arguments);
    va_end(arguments);
    std::fputc('\n', stderr);
    std::fflush(stderr);
    std::abort();
}

}  // namespace layer
