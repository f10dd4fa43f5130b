// Choosing and holding the host the layer draws on: the SDL host unless a test installed another.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/host/host.h"

namespace layer::host {

// The installed host. On first use with none installed it opens the SDL host; when no display
// can be opened it says so on stderr once and returns null, and window creation fails.
DisplayBackend* Current();
// Tests install the headless host before creating any window; null uninstalls.
void Install(std::unique_ptr<DisplayBackend> host);
// Grows with every installation, so that the layer can tell a newly installed host from the one
// before it even when the new one happens to occupy the same memory.
uint64_t Generation();

}  // namespace layer::host
