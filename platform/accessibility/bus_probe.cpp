// The first greeting of the D-Bus protocol (the authentication's first line and its answer) over a
// socket that never blocks.
#include "platform/accessibility/bus_probe.h"

#include <errno.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstring>

namespace layer::accessibility {

namespace {

// Value of one hexadecimal digit in either case; -1 for any other character.
int HexValue(char character) {
    if (character >= '0' && character <= '9') {
        return character - '0';
    }
    if (character >= 'a' && character <= 'f') {
        return character - 'a' + 10;
    }
    if (character >= 'A' && character <= 'F') {
        return character - 'A' + 10;
    }
    return -1;
}

// A value of an address, with its %XX escapes undone; empty when an escape is broken.
std::string Unescaped(const std::string& value) {
    std::string plain;
    for (size_t index = 0; index < value.size(); ++index) {
        if (value[index] != '%') {
            plain.push_back(value[index]);
            continue;
        }
        // The escape needs two more characters: for "a%2" (size 3) at index 1, 1 + 2 reaches the
        // size and the value is refused.
        if (index + 2 >= value.size() || HexValue(value[index + 1]) < 0 ||
            HexValue(value[index + 2]) < 0) {
            return {};
        }
        plain.push_back(
            static_cast<char>(HexValue(value[index + 1]) * 16 + HexValue(value[index + 2])));
        // Skips the two digits just used: "%2f" becomes '/'.
        index += 2;
    }
    return plain;
}

// "3 s", or "300 ms" for a bound under a second.
std::string DurationText(std::chrono::milliseconds duration) {
    // Whole seconds are shown in seconds, any other count in milliseconds: 3000 gives "3 s", 1500
    // gives "1500 ms".
    if (duration.count() % 1000 == 0) {
        return std::to_string(duration.count() / 1000) + " s";
    }
    return std::to_string(duration.count()) + " ms";
}

}  // namespace

// The address is a list of entries separated by ';'. The first path or abstract value in a unix:
// entry wins, and an empty result means none was found. For "tcp:host=x;unix:path=/run/bus", the
// tcp entry is skipped and "/run/bus" is returned.
std::string UnixSocketOf(const std::string& address) {
    size_t start = 0;
    while (start <= address.size()) {
        size_t end = address.find(';', start);
        if (end == std::string::npos) {
            end = address.size();
        }
        const std::string entry = address.substr(start, end - start);
        // Past the last entry, start becomes size + 1, which ends the loop.
        start = end + 1;
        // A prefix test: rfind at position 0 matches only at the start.
        if (entry.rfind("unix:", 0) != 0) {
            continue;
        }
        // Skips "unix:".
        size_t keyStart = 5;
        while (keyStart < entry.size()) {
            size_t keyEnd = entry.find(',', keyStart);
            if (keyEnd == std::string::npos) {
                keyEnd = entry.size();
            }
            const std::string pair = entry.substr(keyStart, keyEnd - keyStart);
            keyStart = keyEnd + 1;
            const size_t equals = pair.find('=');
            if (equals == std::string::npos) {
                continue;
            }
            const std::string key = pair.substr(0, equals);
            const std::string value = Unescaped(pair.substr(equals + 1));
            // Empty or broken values are skipped, and later pairs are still tried.
            if (value.empty()) {
                continue;
            }
            if (key == "path") {
                return value;
            }
            if (key == "abstract") {
                // A leading NUL byte is how Linux names a socket in the abstract namespace.
                return std::string(1, '\0') + value;
            }
        }
    }
    return {};
}

// Connects without blocking and builds the first line to send. Any failure here goes through Fail,
// after which Prepare adds no descriptor.
BusProbe::BusProbe(const std::string& address, std::chrono::milliseconds bound)
    : deadline_(std::chrono::steady_clock::now() + bound), bound_(bound) {
    const std::string name = UnixSocketOf(address);
    sockaddr_un socketAddress{};
    socketAddress.sun_family = AF_UNIX;
    // A path needs room for its terminating NUL and an abstract name does not, so with a 108-byte
    // sun_path a path may have 107 characters and an abstract name, its leading NUL included, 108.
    if (name.empty() || name.size() > sizeof socketAddress.sun_path - (name[0] == '\0' ? 0 : 1)) {
        Fail("is not a local socket this program can reach");
        return;
    }
    std::memcpy(socketAddress.sun_path, name.data(), name.size());
    // The length counts the NUL only for a path; an abstract name is exactly the bytes given.
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + name.size() +
                                               (name[0] == '\0' ? 0 : 1));
    socket_ = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (socket_ < 0) {
        Fail(std::string("could not be reached: ") + std::strerror(errno));
        return;
    }
    // EINPROGRESS means the connection completes later; poll reports the socket writable when it
    // does.
    if (connect(socket_, reinterpret_cast<const sockaddr*>(&socketAddress), length) != 0 &&
        errno != EINPROGRESS) {
        Fail(std::string("could not be reached: ") + std::strerror(errno));
        return;
    }
    // The credentials the kernel passes with the socket say who we are; the first line names the
    // same user, in hexadecimal digits of its decimal number.
    std::string user = std::to_string(getuid());
    // Each decimal digit becomes two hexadecimal digits of its character code: user 1000 becomes
    // "31303030".
    std::string hex;
    for (char digit : user) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", static_cast<unsigned char>(digit));
        hex += pair;
    }
    // The single NUL byte before the command is the byte the D-Bus protocol expects first from a
    // client.
    toSend_ = std::string(1, '\0') + "AUTH EXTERNAL " + hex + "\r\n";
}

BusProbe::~BusProbe() {
    if (socket_ >= 0) {
        close(socket_);
    }
}

// The socket is closed here and marked -1, so the destructor does not close it again.
void BusProbe::Fail(std::string why) {
    state_ = State::Failed;
    failure_ = std::move(why);
    if (socket_ >= 0) {
        close(socket_);
        socket_ = -1;
    }
}

void BusProbe::Prepare(std::vector<pollfd>& descriptors, int& timeout) {
    // Cleared first, so that Finish ignores a round in which nothing was added.
    prepared_ = false;
    if (state_ != State::Probing) {
        return;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          deadline_ - std::chrono::steady_clock::now())
                          .count();
    if (left <= 0) {
        Fail("did not answer within " + DurationText(bound_));
        return;
    }
    index_ = descriptors.size();
    // Writability is asked for only while bytes remain to send.
    descriptors.push_back(
        pollfd{socket_, static_cast<short>(toSend_.empty() ? POLLIN : POLLIN | POLLOUT), 0});
    // One millisecond more, so that the wait ends past the deadline and not just before it.
    const int wait = static_cast<int>(left) + 1;
    if (timeout < 0 || wait < timeout) {
        timeout = wait;
    }
    prepared_ = true;
}

void BusProbe::Finish(const std::vector<pollfd>& descriptors) {
    if (!prepared_ || state_ != State::Probing) {
        return;
    }
    prepared_ = false;
    // A list shorter than at Prepare gives no events.
    const short events = index_ < descriptors.size() ? descriptors[index_].revents : 0;
    Advance(events);
    // The deadline is checked after Advance, so an answer read in the last round still counts.
    if (state_ == State::Probing && std::chrono::steady_clock::now() >= deadline_) {
        Fail("did not answer within " + DurationText(bound_));
    }
}

void BusProbe::Advance(short events) {
    // Sends what the socket takes and keeps the rest for later rounds; EAGAIN and EINTR only wait.
    if ((events & POLLOUT) != 0 && !toSend_.empty()) {
        const ssize_t sent = send(socket_, toSend_.data(), toSend_.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno != EAGAIN && errno != EINTR) {
            Fail(std::string("could not be reached: ") + std::strerror(errno));
            return;
        }
        if (sent > 0) {
            toSend_.erase(0, static_cast<size_t>(sent));
        }
    }
    // Nothing to read until the socket is readable, hung up or in error.
    if ((events & (POLLIN | POLLHUP | POLLERR)) == 0) {
        return;
    }
    char buffer[256];
    const ssize_t count = recv(socket_, buffer, sizeof buffer, 0);
    if (count < 0 && (errno == EAGAIN || errno == EINTR)) {
        return;
    }
    // Zero is an orderly close; any remaining error is a failure too.
    if (count <= 0) {
        Fail("closed the connection without an answer");
        return;
    }
    received_.append(buffer, static_cast<size_t>(count));
    // Any whole line is an answer: the bus is there and talks (a refusal of this way of logging
    // in is for the bus library to deal with, which knows others).
    if (received_.find("\r\n") != std::string::npos) {
        state_ = State::Answered;
        close(socket_);
        socket_ = -1;
    } else if (received_.size() > 4096) {
        Fail("answered with something other than D-Bus");
    }
}

}  // namespace layer::accessibility
