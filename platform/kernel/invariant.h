// One check for the layer's internal invariants: conditions that no call of the program can bring
// about. A broken one prints the file, the line, the condition and what it means, then aborts.
#pragma once

namespace layer {

// Prints "FILE:LINE: invariant broken: CONDITION: " and the formatted text to stderr, then aborts.
[[noreturn]] void InvariantBroken(const char* file, int line, const char* condition,
                                  const char* format, ...) __attribute__((format(printf, 4, 5)));

}  // namespace layer

// Aborts with a message when the condition is false; the rest of the arguments are a printf
// format and its values that say what broke.
#define LAYER_CHECK(condition, ...)                                                \
    do {                                                                           \
        if (!(condition)) {                                                        \
            ::layer::InvariantBroken(__FILE__, __LINE__, #condition, __VA_ARGS__); \
        }                                                                          \
    } while (false)
