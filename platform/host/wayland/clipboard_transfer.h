// Reading another program's clipboard text from the pipe the compositor hands it, bounded like
// the X11 host's reader: a silent owner is given up after a second, any transfer after five, and a
// text past 32 MB is refused, so that no owner can hold the program. The reader never blocks: the
// host's wait can drive it, watching its descriptor beside the display's, and each step is told
// the time, so that the bounds can be checked without waiting for them.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

#include "platform/host/clipboard_text.h"

namespace layer::host {

struct ClipboardLimits {
    size_t largestText = 32u << 20;           // bytes
    std::chrono::milliseconds silence{1000};  // longest wait for the owner's next bytes
    std::chrono::milliseconds whole{5000};    // longest whole transfer
};

class ClipboardTransfer {
  public:
    using Clock = std::chrono::steady_clock;
    enum class State { Reading, Done, Failed };

    // Takes the pipe's read end; the transfer closes it.
    ClipboardTransfer(int descriptor, ClipboardEncoding encoding, Clock::time_point start,
                      const ClipboardLimits& limits = {});
    ClipboardTransfer(const ClipboardTransfer&) = delete;
    ClipboardTransfer& operator=(const ClipboardTransfer&) = delete;
    ~ClipboardTransfer();

    // The descriptor to wait on while Reading; -1 once the transfer ended.
    int Descriptor() const { return descriptor_; }
    // Reads whatever the pipe holds now (its descriptor is non-blocking) and checks the bounds.
    State Step(Clock::time_point now);
    // How long the wait may last before the bounds run out (0 when they have).
    std::chrono::milliseconds TimeLeft(Clock::time_point now) const;
    State Current() const { return state_; }
    // The text as UTF-8, once Done.
    std::optional<std::string> Text() const;

  private:
    void Finish(State state);

    int descriptor_;
    ClipboardEncoding encoding_;
    ClipboardLimits limits_;
    Clock::time_point start_;
    Clock::time_point lastBytes_;
    State state_ = State::Reading;
    std::string bytes_;
};

// Reads a transfer to its end, waiting on its descriptor alone; the text, or nothing when it
// failed.
std::optional<std::string> ReadToEnd(ClipboardTransfer& transfer);

}  // namespace layer::host
