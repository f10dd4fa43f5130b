// The one fail-fast check for internal invariants, for the program and the layer alike. It is a
// header of its own, outside draw/ and platform/, so that both include it and neither depends on
// the other.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace invariant {

// Prints "FILE:LINE: invariant broken: CONDITION: " and the formatted text to stderr, then
// aborts. CHECK_INVARIANT calls it; code that learns of a broken invariant other than by testing
// one condition (an exception caught where none may arrive) calls it directly.
[[noreturn]] inline void Broken(const char* file, int line, const char* condition,
                                const char* format, ...) __attribute__((format(printf, 4, 5)));

inline void Broken(const char* file, int line, const char* condition, const char* format, ...) {
    std::fprintf(stderr, "%s:%d: invariant broken: %s: ", file, line, condition);
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(stderr, format, arguments);
    va_end(arguments);
    std::fputc('\n', stderr);
    std::fflush(stderr);
    std::abort();
}

}  // namespace invariant

// Aborts with a message when the condition is false; the rest of the arguments are a printf
// format and its values that say what broke. Only for conditions that no input and no call can
// bring about: bad input and bad calls get a sound answer instead.
#define CHECK_INVARIANT(condition, ...)                                       \
    do {                                                                      \
        if (!(condition)) {                                                   \
            ::invariant::Broken(__FILE__, __LINE__, #condition, __VA_ARGS__); \
        }                                                                     \
    } while (false)
