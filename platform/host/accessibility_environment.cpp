/*
 * Reads the accessibility bus from the environment: NO_AT_BRIDGE only counts when it is exactly
 * "1" and then wins with an empty string; otherwise a non-empty AT_SPI_BUS_ADDRESS is returned,
 * else no value.
 */
#include "platform/host/accessibility_environment.h"

#include <cstdlib>
#include <cstring>

namespace layer::host {

std::optional<std::string> AccessibilityBusFromEnvironment() {
    const char* disabled = std::getenv("NO_AT_BRIDGE");
    if (disabled != nullptr && std::strcmp(disabled, "1") == 0) {
        return std::string();
    }
    const char* address = std::getenv("AT_SPI_BUS_ADDRESS");
    if (address != nullptr && address[0] != '\0') {
        return std::string(address);
    }
    return std::nullopt;
}

}  // namespace layer::host
