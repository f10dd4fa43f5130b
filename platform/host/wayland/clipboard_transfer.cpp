// The bounded clipboard reader and the text's encodings.
#include "platform/host/wayland/clipboard_transfer.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace layer::host {

namespace {

// The length of the valid UTF-8 sequence at the start of text, or 0 when none starts there.
size_t ValidSequenceLength(const std::string& text, size_t at) {
    const auto byte = [&](size_t index) { return static_cast<unsigned char>(text[index]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
        return 1;
    }
    // The lead byte's high bits give the length; the rest of it starts the value.
    struct Form {
        unsigned char mask;
        unsigned char bits;
        size_t length;
        char32_t smallest;  // shorter forms of a value are not valid
    };
    static constexpr Form kForms[] = {
        {0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800}, {0xF8, 0xF0, 4, 0x10000}};
    const Form* form = nullptr;
    for (const Form& candidate : kForms) {
        if ((lead & candidate.mask) == candidate.bits) {
            form = &candidate;
        }
    }
    if (form == nullptr) {
        return 0;
    }
    const size_t length = form->length;
    const char32_t smallest = form->smallest;
    char32_t value = lead & static_cast<unsigned char>(~form->mask);
    if (at + length > text.size()) {
        return 0;
    }
    for (size_t index = 1; index < length; ++index) {
        if ((byte(at + index) & 0xC0) != 0x80) {
            return 0;
        }
        value = (value << 6) | (byte(at + index) & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are not valid UTF-8.
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return 0;
    }
    return length;
}

bool IsValidUtf8(const std::string& text) {
    for (size_t at = 0; at < text.size();) {
        const size_t length = ValidSequenceLength(text, at);
        if (length == 0) {
            return false;
        }
        at += length;
    }
    return true;
}

std::string FromLatin1(const std::string& bytes) {
    std::string utf8;
    utf8.reserve(bytes.size());
    for (unsigned char byte : bytes) {
        if (byte < 0x80) {
            utf8 += static_cast<char>(byte);
        } else {
            utf8 += static_cast<char>(0xC0 | byte >> 6);
            utf8 += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return utf8;
}

}  // namespace

std::string ClipboardTextAsUtf8(const std::string& bytes, ClipboardEncoding encoding) {
    if (encoding == ClipboardEncoding::Latin1 ||
        (encoding == ClipboardEncoding::Unknown && !IsValidUtf8(bytes))) {
        return FromLatin1(bytes);
    }
    std::string utf8;
    utf8.reserve(bytes.size());
    for (size_t at = 0; at < bytes.size();) {
        const size_t length = ValidSequenceLength(bytes, at);
        if (length == 0) {
            utf8 += "\xEF\xBF\xBD";  // U+FFFD REPLACEMENT CHARACTER
            ++at;
        } else {
            utf8.append(bytes, at, length);
            at += length;
        }
    }
    return utf8;
}

ClipboardTransfer::ClipboardTransfer(int descriptor, ClipboardEncoding encoding,
                                     Clock::time_point start, const ClipboardLimits& limits)
    : descriptor_(descriptor),
      encoding_(encoding),
      limits_(limits),
      start_(start),
      lastBytes_(start) {
    if (descriptor_ < 0) {
        state_ = State::Failed;
        return;
    }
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
    if (TimeLeft(now).count() <= 0) {
        Finish(State::Failed);
    }
    return state_;
}

std::chrono::milliseconds ClipboardTransfer::TimeLeft(Clock::time_point now) const {
    const Clock::time_point end = std::min(start_ + limits_.whole, lastBytes_ + limits_.silence);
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
        poll(&pipe, 1, static_cast<int>(std::max<long long>(1, left.count())));
    }
    return transfer.Text();
}

}  // namespace layer::host
