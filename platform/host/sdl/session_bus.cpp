// Keeping the bus library from starting a session bus. Asked for the session bus with no address
// in the environment, it first looks for the socket $XDG_RUNTIME_DIR/bus and otherwise runs a
// helper program that starts a new bus daemon. An address that it cannot use makes it fail the
// request instead; SDL then goes on without the input method's bus, as on a desktop without one.
#include "platform/host/sdl/session_bus.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace layer::host {
namespace {

constexpr const char* kAddressVariable = "DBUS_SESSION_BUS_ADDRESS";
// Not an address of any kind the library knows, so it refuses it without trying anything.
constexpr const char* kNoBus = "disabled:";

bool SessionBusSocketExists() {
    const char* runtimeDirectory = std::getenv("XDG_RUNTIME_DIR");
    if (runtimeDirectory == nullptr || runtimeDirectory[0] != '/') {
        return false;
    }
    const std::string socketPath = std::string(runtimeDirectory) + "/bus";
    struct stat status {};
    return stat(socketPath.c_str(), &status) == 0 && S_ISSOCK(status.st_mode);
}

}  // namespace

void KeepSessionBusFromStarting() {
    const char* address = std::getenv(kAddressVariable);
    if ((address != nullptr && address[0] != '\0') || SessionBusSocketExists()) {
        return;
    }
    setenv(kAddressVariable, kNoBus, 1);
}

}  // namespace layer::host
