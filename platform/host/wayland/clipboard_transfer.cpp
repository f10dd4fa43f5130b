// The bounded clipboard reader.
#include "platform/host/wayland/clipboard_transfer.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace layer::host {

// lastBytes_ starts at start, so the silence bound counts from the start until the first bytes
// come.
ClipboardTransfer::ClipboardTransfer(int descriptor, ClipboardEncoding encoding,
                                     Clock::time_point start, const ClipboardLimits& limits)
    : descriptor_(descriptor),
      encoding_(encoding),
      limits_(limits),
      start_(start),
      lastBytes_(start) {
    // A negative descriptor gives a transfer that has already failed, so Step returns at once and
    // nothing is closed.
    if (descriptor_ < 0) {
        state_ = State::Failed;
        return;
    }
    // Non-blocking, so Step reads only what is there and never waits for the owner.
    fcntl(descriptor_, F_SETFL, fcntl(descriptor_, F_GETFL) | O_NONBLOCK);
}

ClipboardTransfer::~ClipboardTransfer() {
    Finish(state_);
}

void ClipboardTransfer::Finish(State state) {
    state_ = state;
    if (descriptor_ >= 0) {
        close(descriptor_);
        descriptor_ = -1;
    }
    if (state == State::Failed) {
        // Partial bytes are dropped on failure, so Text never returns part of a text.
        bytes_.clear();
    }
}

ClipboardTransfer::State ClipboardTransfer::Step(Clock::time_point now) {
    if (state_ != State::Reading) {
        return state_;
    }
    char chunk[65536];
    for (;;) {
        const ssize_t count = read(descriptor_, chunk, sizeof chunk);
        if (count > 0) {
            // Checked before appending, so bytes_ never exceeds largestText: with 10 bytes of room
            // left, a 64 KiB chunk fails the transfer.
            if (bytes_.size() + static_cast<size_t>(count) > limits_.largestText) {
                Finish(State::Failed);
                return state_;
            }
            bytes_.append(chunk, static_cast<size_t>(count));
            lastBytes_ = now;
            continue;
        }
        if (count == 0) {
            Finish(State::Done);
            return state_;
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno != EAGAIN && errno != EWOULDBLOCK) {
            Finish(State::Failed);
            return state_;
        }
        break;
    }
    // The bounds are checked after the pipe is drained, so bytes that arrived before the check are
    // still taken.
    if (TimeLeft(now).count() <= 0) {
        Finish(State::Failed);
    }
    return state_;
}

std::chrono::milliseconds ClipboardTransfer::TimeLeft(Clock::time_point now) const {
    // The earlier bound wins: started at 0 with last bytes at 4.5 s, the end is min(5 s, 5.5 s) =
    // 5 s.
    const Clock::time_point end = std::min(start_ + limits_.whole, lastBytes_ + limits_.silence);
    // Rounding up keeps a wait from ending before the bound: 0.3 ms left gives 1 ms.
    return std::max(std::chrono::milliseconds(0),
                    std::chrono::ceil<std::chrono::milliseconds>(end - now));
}

std::optional<std::string> ClipboardTransfer::Text() const {
    if (state_ != State::Done) {
        return std::nullopt;
    }
    return ClipboardTextAsUtf8(bytes_, encoding_);
}

std::optional<std::string> ReadToEnd(ClipboardTransfer& transfer) {
    while (transfer.Step(ClipboardTransfer::Clock::now()) == ClipboardTransfer::State::Reading) {
        pollfd pipe{transfer.Descriptor(), POLLIN, 0};
        const auto left = transfer.TimeLeft(ClipboardTransfer::Clock::now());
        // At least 1 ms, so when no time is left poll still waits briefly and the next Step finds
        // the bound passed and fails.
        poll(&pipe, 1, static_cast<int>(std::max<long long>(1, left.count())));
    }
    return transfer.Text();
}

}  // namespace layer::host
