// An eventfd written from the signal handler.
#include "platform/host/wayland/quit_signals.h"

#include <signal.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>

namespace layer::host {
namespace {

constexpr int kQuitSignals[] = {SIGTERM, SIGINT};
constexpr size_t kSignalCount = sizeof kQuitSignals / sizeof kQuitSignals[0];

// These are shared by CatchQuitSignals and ReleaseQuitSignals and are indexed like kQuitSignals.
struct sigaction earlierActions[kSignalCount];
bool caught[kSignalCount];
int wakeDescriptor = -1;

// The handler only writes to the eventfd, which adds 1 to its counter. It restores errno so the
// interrupted code finds its own value. The descriptor is non-blocking, so the handler cannot
// block.
void OnQuitSignal(int) {
    const int savedErrno = errno;
    const uint64_t one = 1;
    if (wakeDescriptor >= 0) {
        [[maybe_unused]] const ssize_t written = write(wakeDescriptor, &one, sizeof one);
    }
    errno = savedErrno;
}

}  // namespace

// A second call returns the same descriptor without installing the handlers again.
int CatchQuitSignals() {
    if (wakeDescriptor >= 0) {
        return wakeDescriptor;
    }
    wakeDescriptor = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wakeDescriptor < 0) {
        return -1;
    }
    for (size_t index = 0; index < kSignalCount; ++index) {
        struct sigaction current {};
        // A signal is skipped when its current handling cannot be read or is SIG_IGN. The
        // SA_SIGINFO test is needed because with that flag the handler slot holds sa_sigaction
        // instead.
        if (sigaction(kQuitSignals[index], nullptr, &current) != 0 ||
            ((current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_IGN)) {
            continue;
        }
        struct sigaction action {};
        action.sa_handler = OnQuitSignal;
        sigemptyset(&action.sa_mask);
        // With SA_RESTART, system calls the signal interrupts resume instead of failing with
        // EINTR.
        action.sa_flags = SA_RESTART;
        if (sigaction(kQuitSignals[index], &action, &earlierActions[index]) == 0) {
            caught[index] = true;
        }
    }
    return wakeDescriptor;
}

// Reading an eventfd returns its counter and resets it to zero, so several signals since the last
// call give a single true. With nothing pending, the non-blocking read fails and the result is
// false.
bool TakeQuitSignal() {
    uint64_t count = 0;
    return wakeDescriptor >= 0 && read(wakeDescriptor, &count, sizeof count) == sizeof count &&
           count > 0;
}

// Handlers are restored before the descriptor is closed, so a signal arriving now finds the
// earlier handling.
void ReleaseQuitSignals() {
    for (size_t index = 0; index < kSignalCount; ++index) {
        if (caught[index]) {
            caught[index] = false;
            sigaction(kQuitSignals[index], &earlierActions[index], nullptr);
        }
    }
    if (wakeDescriptor >= 0) {
        close(wakeDescriptor);
        wakeDescriptor = -1;
    }
}

}  // namespace layer::host
