// Reading the session's settings from files and sockets.
#include "platform/host/wayland/session_settings.h"

#include "platform/host/accessibility_environment.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace layer::host {

namespace {

constexpr long kLongestDoubleClickTime = 5000;  // Windows accepts up to five seconds

// Strips spaces, tabs and carriage returns, which covers files with CRLF line ends. Text that is
// all blank gives an empty view.
std::string_view Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The whole trimmed text must be a decimal number. "250ms" fails the end check, while "0", "-5"
// and "6000" fail the range. An overflowing number comes back as LONG_MAX and is rejected as too
// long.
std::optional<UINT> ValidTime(std::string_view text) {
    const std::string value(Trim(text));
    char* end = nullptr;
    const long milliseconds = std::strtol(value.c_str(), &end, 10);
    if (value.empty() || *end != '\0' || milliseconds <= 0 ||
        milliseconds > kLongestDoubleClickTime) {
        return std::nullopt;
    }
    return static_cast<UINT>(milliseconds);
}

// A small settings file's contents; nothing when it cannot be read or is larger than any such
// file (the C++ streams stay out: the program links its C++ runtime in, and they would bring a
// megabyte of locale code with them).
std::optional<std::string> ReadFile(const std::string& path) {
    // The loop ends at end of file (count 0), on a read error (count -1), or when the next chunk
    // would pass 1 MiB (count still positive). Only the first case returns the contents.
    constexpr size_t kLargestSettingsFile = 1u << 20;
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        return std::nullopt;
    }
    std::string contents;
    char chunk[4096];
    ssize_t count = 0;
    while ((count = read(file, chunk, sizeof chunk)) > 0 &&
           contents.size() + static_cast<size_t>(count) <= kLargestSettingsFile) {
        contents.append(chunk, static_cast<size_t>(count));
    }
    close(file);
    if (count != 0) {
        return std::nullopt;
    }
    return contents;
}

// The kdeglobals files, the one that wins first: the user's configuration, then the system's.
std::vector<std::string> KdeGlobalsFiles() {
    // A relative XDG_CONFIG_HOME is ignored and HOME is used instead. XDG_CONFIG_DIRS is split on
    // colons, and empty or relative entries are dropped. For example, "/a::b:/c" adds
    // /a/kdeglobals and /c/kdeglobals.
    std::vector<std::string> files;
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    if (configHome != nullptr && configHome[0] == '/') {
        files.push_back(std::string(configHome) + "/kdeglobals");
    } else if (home != nullptr && home[0] == '/') {
        files.push_back(std::string(home) + "/.config/kdeglobals");
    }
    const char* configDirs = std::getenv("XDG_CONFIG_DIRS");
    std::string_view directories =
        configDirs != nullptr && configDirs[0] != '\0' ? configDirs : "/etc/xdg";
    while (!directories.empty()) {
        const size_t colon = directories.find(':');
        const std::string_view directory = directories.substr(0, colon);
        if (!directory.empty() && directory.front() == '/') {
            files.push_back(std::string(directory) + "/kdeglobals");
        }
        directories =
            colon == std::string_view::npos ? std::string_view() : directories.substr(colon + 1);
    }
    return files;
}

// Only checks that something listens: it connects, sends nothing and closes at once. A path that
// leaves no room for the terminator in sun_path is refused.
bool AcceptsConnections(const std::string& path) {
    sockaddr_un address{};
    if (path.size() >= sizeof address.sun_path) {
        return false;
    }
    address.sun_family = AF_UNIX;
    // Copies the terminator as well; size + 1 fits because the size was checked above.
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int connection = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (connection < 0) {
        return false;
    }
    const bool accepted =
        connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(connection);
    return accepted;
}

// A path as the value of a D-Bus address: bytes outside the safe set are written %XX.
std::string EscapedAddressValue(const std::string& value) {
    // Each other byte becomes '%' and two lowercase hex digits, high nibble first. For example, a
    // space (0x20) becomes "%20".
    static constexpr char kHex[] = "0123456789abcdef";
    std::string escaped;
    for (unsigned char byte : value) {
        if (std::isalnum(byte) || std::strchr("-_/.\\*", byte) != nullptr) {
            escaped += static_cast<char>(byte);
        } else {
            escaped += '%';
            escaped += kHex[byte >> 4];
            escaped += kHex[byte & 0x0F];
        }
    }
    return escaped;
}

}  // namespace

// Reads the text line by line; lines before any group header belong to no group. A later
// DoubleClickInterval in [KDE] overrides an earlier one, even when it is invalid, which leaves
// nothing.
std::optional<UINT> DoubleClickTimeFromKdeGlobals(std::string_view contents) {
    bool inKdeGroup = false;
    std::optional<UINT> time;
    while (!contents.empty()) {
        const size_t end = contents.find('\n');
        const std::string_view line = Trim(contents.substr(0, end));
        contents = end == std::string_view::npos ? std::string_view() : contents.substr(end + 1);
        if (line.empty() || line.front() == '#') {
            continue;
        }
        if (line.front() == '[') {
            inKdeGroup = line == "[KDE]";
            continue;
        }
        const size_t equals = line.find('=');
        if (!inKdeGroup || equals == std::string_view::npos) {
            continue;
        }
        // A key may carry flags such as [$i] after its name.
        std::string_view key = Trim(line.substr(0, equals));
        // "DoubleClickInterval[$i]=400" gives the key DoubleClickInterval.
        if (const size_t flags = key.find("[$"); flags != std::string_view::npos) {
            key = Trim(key.substr(0, flags));
        }
        if (key == "DoubleClickInterval") {
            time = ValidTime(line.substr(equals + 1));
        }
    }
    return time;
}

// An invalid environment value falls through to the files. The first file that yields a valid time
// wins, so a user file without the key lets a system file decide.
std::optional<UINT> SessionDoubleClickTime() {
    if (const char* hint = std::getenv("SDL_MOUSE_DOUBLE_CLICK_TIME")) {
        if (std::optional<UINT> time = ValidTime(hint)) {
            return time;
        }
    }
    for (const std::string& path : KdeGlobalsFiles()) {
        if (std::optional<std::string> contents = ReadFile(path)) {
            if (std::optional<UINT> time = DoubleClickTimeFromKdeGlobals(*contents)) {
                return time;
            }
        }
    }
    return std::nullopt;
}

// DISPLAY ":0" gives "bus:0" and then "bus_0". Only the first colon is replaced. The plain "bus"
// socket is always tried last.
std::vector<std::string> AccessibilityBusSockets() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || runtime[0] != '/') {
        return {};
    }
    const std::string directory = std::string(runtime) + "/at-spi/";
    std::vector<std::string> sockets;
    // The launcher names the socket after the X display when the session has one (":0" gives
    // "bus_0"), and plainly "bus" otherwise.
    if (const char* display = std::getenv("DISPLAY"); display != nullptr && display[0] != '\0') {
        std::string name = std::string("bus") + display;
        if (const size_t colon = name.find(':'); colon != std::string::npos) {
            name[colon] = '_';
        }
        sockets.push_back(directory + name);
    }
    sockets.push_back(directory + "bus");
    return sockets;
}

// The environment's answer comes first. Otherwise the sockets are tried in order, and the first
// that accepts a connection gives "unix:path=" followed by its escaped path.
std::string SessionAccessibilityBusAddress() {
    if (std::optional<std::string> given = AccessibilityBusFromEnvironment()) {
        return *given;
    }
    for (const std::string& socket : AccessibilityBusSockets()) {
        if (AcceptsConnections(socket)) {
            return "unix:path=" + EscapedAddressValue(socket);
        }
    }
    return {};
}

}  // namespace layer::host
