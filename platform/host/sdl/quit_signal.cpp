// A handler in front of SDL's for SIGTERM and SIGINT: it runs SDL's, which records the quit for
// SDL's queue, and then writes to an eventfd that the host's wait watches.
#include "platform/host/sdl/quit_signal.h"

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

// SDL's actions saved per signal, indexed like kQuitSignals; chained marks the signals this
// handler sits in front of, and only those are handed back on stop.
struct sigaction sdlActions[kSignalCount];
bool chained[kSignalCount];
int wakeDescriptor = -1;

// Calls the saved action in the form its flags say it was installed with: the three-argument form
// when SA_SIGINFO is set, the one-argument form otherwise.
void RunSdlHandler(const struct sigaction& action, int signal, siginfo_t* info, void* context) {
    if ((action.sa_flags & SA_SIGINFO) != 0) {
        action.sa_sigaction(signal, info, context);
    } else {
        action.sa_handler(signal);
    }
}

void Install(size_t index);

void OnQuitSignal(int signal, siginfo_t* info, void* context) {
    // The write below may change errno, which belongs to the interrupted code.
    const int savedErrno = errno;
    for (size_t index = 0; index < kSignalCount; ++index) {
        if (kQuitSignals[index] == signal && chained[index]) {
            RunSdlHandler(sdlActions[index], signal, info, context);
            // SDL's handler installs itself again; this one goes back in front of it.
            Install(index);
        }
    }
    // Writing 1 adds to the eventfd's counter and makes it readable; being non-blocking, a full
    // counter makes the write fail instead of stalling the handler.
    const uint64_t one = 1;
    if (wakeDescriptor >= 0) {
        [[maybe_unused]] const ssize_t written = write(wakeDescriptor, &one, sizeof one);
    }
    errno = savedErrno;
}

void Install(size_t index) {
    struct sigaction action {};
    action.sa_sigaction = OnQuitSignal;
    action.sa_mask = sdlActions[index].sa_mask;
    // SA_SIGINFO because OnQuitSignal takes three arguments; of SDL's flags only SA_RESTART is
    // kept, so interrupted calls resume as they did under SDL.
    action.sa_flags = SA_SIGINFO | (sdlActions[index].sa_flags & SA_RESTART);
    sigaction(kQuitSignals[index], &action, nullptr);
}

// A real function counts; SIG_DFL and SIG_IGN do not.
bool IsHandler(const struct sigaction& action) {
    if ((action.sa_flags & SA_SIGINFO) != 0) {
        return action.sa_sigaction != nullptr;
    }
    return action.sa_handler != SIG_DFL && action.sa_handler != SIG_IGN;
}

}  // namespace

int WatchQuitSignals() {
    // A second call returns the same descriptor without chaining again, which would otherwise save
    // OnQuitSignal as SDL's handler and make it call itself.
    if (wakeDescriptor >= 0) {
        return wakeDescriptor;
    }
    struct sigaction current[kSignalCount] = {};
    bool handled = false;
    for (size_t index = 0; index < kSignalCount; ++index) {
        if (sigaction(kQuitSignals[index], nullptr, &current[index]) != 0) {
            current[index] = {};  // read as the default action: left alone
        }
        handled = handled || IsHandler(current[index]);
    }
    if (!handled) {
        return -1;
    }
    wakeDescriptor = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wakeDescriptor < 0) {
        return -1;
    }
    // The descriptor exists before any handler goes in, so an early signal has somewhere to write.
    for (size_t index = 0; index < kSignalCount; ++index) {
        if (IsHandler(current[index])) {
            sdlActions[index] = current[index];
            chained[index] = true;
            Install(index);
        }
    }
    return wakeDescriptor;
}

void DrainQuitSignals() {
    // One read takes the whole counter and resets it to zero; with nothing pending it fails and
    // count stays 0.
    uint64_t count = 0;
    if (wakeDescriptor >= 0) {
        [[maybe_unused]] const ssize_t read = ::read(wakeDescriptor, &count, sizeof count);
    }
}

void StopWatchingQuitSignals() {
    if (wakeDescriptor < 0) {
        return;
    }
    for (size_t index = 0; index < kSignalCount; ++index) {
        if (chained[index]) {
            chained[index] = false;
            // SDL's action goes back before the descriptor closes, so no later signal reaches
            // OnQuitSignal.
            sigaction(kQuitSignals[index], &sdlActions[index], nullptr);
        }
    }
    close(wakeDescriptor);
    wakeDescriptor = -1;
}

}  // namespace layer::host
