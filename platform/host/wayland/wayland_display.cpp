// Connecting, binding the globals, and following the outputs.
#include "platform/host/wayland/wayland_display.h"

#include <text-input-unstable-v3-client-protocol.h>
#include <xdg-decoration-unstable-v1-client-protocol.h>
#include <xdg-output-unstable-v1-client-protocol.h>
#include <xdg-shell-client-protocol.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace layer::host {

namespace {

// The compositor must answer the shell's pings, or it takes the program for hung.
void Pong(void*, xdg_wm_base* shell, uint32_t serial) {
    // The compositor sends ping with a serial and waits for that same serial in the pong.
    xdg_wm_base_pong(shell, serial);
}

// The shell's listener has a single event, ping, so this one entry fills it.
const xdg_wm_base_listener kShellListener = {Pong};

// Binds at the lower of the version the compositor offers and the version this code is written
// for. With 6 offered and 4 wanted it binds 4; with 2 offered and 4 wanted it binds 2. Code using
// the proxy must therefore not assume the wanted version was granted.
template <typename Proxy>
Proxy* BindGlobal(wl_registry* registry, uint32_t name, const wl_interface* interface,
                  uint32_t offered, uint32_t wanted) {
    return static_cast<Proxy*>(
        wl_registry_bind(registry, name, interface, std::min(offered, wanted)));
}

// Where the connection went, for messages.
const char* DisplayName() {
    // WAYLAND_SOCKET is checked first because libwayland prefers it to WAYLAND_DISPLAY when both
    // are set. "wayland-0" is libwayland's name when neither is set.
    if (const char* socket = std::getenv("WAYLAND_SOCKET"); socket != nullptr && *socket != '\0') {
        return "WAYLAND_SOCKET";
    }
    const char* name = std::getenv("WAYLAND_DISPLAY");
    return name != nullptr && *name != '\0' ? name : "wayland-0";
}

}  // namespace

// The registry's two events are global and global_remove. Their data is the WaylandDisplay passed
// to wl_registry_add_listener in the constructor.
const wl_registry_listener WaylandDisplay::kRegistryListener = {
    [](void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
        static_cast<WaylandDisplay*>(data)->Bind(registry, name, interface, version);
    },
    [](void* data, wl_registry*, uint32_t name) {
        static_cast<WaylandDisplay*>(data)->Forget(name);
    },
};

// The data here is the Output passed in Bind. Each Output lives on the heap behind a unique_ptr,
// so its address stays put while outputs_ grows.
const wl_output_listener WaylandDisplay::kOutputListener = {
    // geometry: only the transform matters here.
    [](void* data, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*,
       const char*, int32_t transform) {
        auto* output = static_cast<Output*>(data);
        // A quarter or three-quarter turn, mirrored or not, swaps the output's width and height;
        // rotated records just that.
        output->description.rotated = transform == WL_OUTPUT_TRANSFORM_90 ||
                                      transform == WL_OUTPUT_TRANSFORM_270 ||
                                      transform == WL_OUTPUT_TRANSFORM_FLIPPED_90 ||
                                      transform == WL_OUTPUT_TRANSFORM_FLIPPED_270;
    },
    // mode: the current one gives the size.
    [](void* data, wl_output*, uint32_t flags, int32_t width, int32_t height, int32_t) {
        // The compositor may list several modes; only the one flagged current gives the size, and
        // the others are dropped.
        if ((flags & WL_OUTPUT_MODE_CURRENT) != 0) {
            auto* output = static_cast<Output*>(data);
            output->description.modeWidth = width;
            output->description.modeHeight = height;
        }
    },
    [](void*, wl_output*) {},  // done
    [](void* data, wl_output*, int32_t factor) {
        // The scale event exists only from wl_output version 2, which Bind asks for.
        static_cast<Output*>(data)->description.scale = factor;
    },
    [](void*, wl_output*, const char*) {},  // name
    [](void*, wl_output*, const char*) {},  // description
};

// The capabilities are stored before the listener is told, so a listener that reads
// SeatCapabilities sees the new bits. Before OnSeatCapabilities is set, the bits are only stored.
const wl_seat_listener WaylandDisplay::kSeatListener = {
    [](void* data, wl_seat*, uint32_t capabilities) {
        auto* self = static_cast<WaylandDisplay*>(data);
        self->seatCapabilities_ = capabilities;
        if (self->seatCapabilitiesChanged_) {
            self->seatCapabilitiesChanged_(capabilities);
        }
    },
    [](void*, wl_seat*, const char*) {},  // name
};

namespace {

// Unlike the wl_output listener, the data here is the OutputDescription itself, given in
// WatchXdgOutput.
const zxdg_output_v1_listener kXdgOutputListener = {
    [](void*, zxdg_output_v1*, int32_t, int32_t) {},  // logical position
    [](void* data, zxdg_output_v1*, int32_t width, int32_t height) {
        static_cast<OutputDescription*>(data)->logical = SIZE{width, height};
    },
    [](void*, zxdg_output_v1*) {},               // done
    [](void*, zxdg_output_v1*, const char*) {},  // name
    [](void*, zxdg_output_v1*, const char*) {},  // description
};

}  // namespace

std::unique_ptr<WaylandDisplay> WaylandDisplay::Connect() {
    // With a null name, libwayland chooses the socket from WAYLAND_SOCKET or WAYLAND_DISPLAY, the
    // same order DisplayName reports.
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "The Wayland compositor at %s could not be reached: %s\n",
                     DisplayName(), std::strerror(errno));
        return nullptr;
    }
    // The constructor attaches the registry listener before any round trip, so no global
    // announcement is dispatched without Bind.
    std::unique_ptr<WaylandDisplay> connection(new WaylandDisplay(display));
    // The first round trip lists the globals, the second brings the outputs' descriptions.
    if (wl_display_roundtrip(display) < 0 || wl_display_roundtrip(display) < 0) {
        std::fprintf(stderr, "The Wayland compositor at %s closed the connection at once.\n",
                     DisplayName());
        return nullptr;
    }
    // Only the first missing global, in this order, is named in the message.
    const char* missing = connection->compositor_ == nullptr ? "wl_compositor"
                          : connection->shm_ == nullptr      ? "wl_shm"
                          : connection->shell_ == nullptr    ? "xdg_wm_base"
                                                             : nullptr;
    if (missing != nullptr) {
        std::fprintf(stderr,
                     "The Wayland compositor at %s offers no %s, so no window could be shown.\n",
                     DisplayName(), missing);
        return nullptr;
    }
    return connection;
}

// The registry request is queued here and only sent by the first round trip in Connect.
WaylandDisplay::WaylandDisplay(wl_display* display) : display_(display) {
    registry_ = wl_display_get_registry(display_);
    wl_registry_add_listener(registry_, &kRegistryListener, this);
}

// Each output's xdg output goes before its wl_output, every proxy goes before the registry, and
// the disconnect comes last, once nothing still refers to the connection.
WaylandDisplay::~WaylandDisplay() {
    for (const std::unique_ptr<Output>& output : outputs_) {
        if (output->xdgOutput != nullptr) {
            zxdg_output_v1_destroy(output->xdgOutput);
        }
        wl_output_destroy(output->output);
    }
    if (textInputs_ != nullptr) {
        zwp_text_input_manager_v3_destroy(textInputs_);
    }
    if (dataDevices_ != nullptr) {
        wl_data_device_manager_destroy(dataDevices_);
    }
    if (seat_ != nullptr) {
        wl_seat_destroy(seat_);
    }
    if (xdgOutputs_ != nullptr) {
        zxdg_output_manager_v1_destroy(xdgOutputs_);
    }
    if (decorations_ != nullptr) {
        zxdg_decoration_manager_v1_destroy(decorations_);
    }
    if (shell_ != nullptr) {
        xdg_wm_base_destroy(shell_);
    }
    if (shm_ != nullptr) {
        wl_shm_destroy(shm_);
    }
    if (compositor_ != nullptr) {
        wl_compositor_destroy(compositor_);
    }
    wl_registry_destroy(registry_);
    wl_display_disconnect(display_);
}

// Each single global is bound only on its first announcement (the null checks), so later ones of
// the same interface are ignored. Every wl_output is bound.
void WaylandDisplay::Bind(wl_registry* registry, uint32_t name, const char* interfaceName,
                          uint32_t version) {
    const std::string_view interface = interfaceName;
    if (interface == wl_compositor_interface.name && compositor_ == nullptr) {
        // Version 4 brings damage in buffer coordinates.
        compositor_ =
            BindGlobal<wl_compositor>(registry, name, &wl_compositor_interface, version, 4);
    } else if (interface == wl_shm_interface.name && shm_ == nullptr) {
        shm_ = BindGlobal<wl_shm>(registry, name, &wl_shm_interface, version, 1);
    } else if (interface == xdg_wm_base_interface.name && shell_ == nullptr) {
        shell_ = BindGlobal<xdg_wm_base>(registry, name, &xdg_wm_base_interface, version, 3);
        // Pong needs no state, hence the null data.
        xdg_wm_base_add_listener(shell_, &kShellListener, nullptr);
    } else if (interface == zxdg_decoration_manager_v1_interface.name && decorations_ == nullptr) {
        decorations_ = BindGlobal<zxdg_decoration_manager_v1>(
            registry, name, &zxdg_decoration_manager_v1_interface, version, 1);
    } else if (interface == zxdg_output_manager_v1_interface.name && xdgOutputs_ == nullptr) {
        // The output manager may be announced after some outputs. This loop gives those already
        // bound their xdg outputs, and outputs announced later get theirs through WatchXdgOutput
        // in the output branch.
        xdgOutputs_ = BindGlobal<zxdg_output_manager_v1>(
            registry, name, &zxdg_output_manager_v1_interface, version, 2);
        for (const std::unique_ptr<Output>& output : outputs_) {
            WatchXdgOutput(*output);
        }
    } else if (interface == wl_seat_interface.name && seat_ == nullptr) {
        // Version 5 groups pointer events into frames; nothing newer is needed.
        seat_ = BindGlobal<wl_seat>(registry, name, &wl_seat_interface, version, 5);
        // The seat listener's data is this object, read back in kSeatListener.
        wl_seat_add_listener(seat_, &kSeatListener, this);
    } else if (interface == wl_data_device_manager_interface.name && dataDevices_ == nullptr) {
        dataDevices_ = BindGlobal<wl_data_device_manager>(
            registry, name, &wl_data_device_manager_interface, version, 3);
    } else if (interface == zwp_text_input_manager_v3_interface.name && textInputs_ == nullptr) {
        textInputs_ = BindGlobal<zwp_text_input_manager_v3>(
            registry, name, &zwp_text_input_manager_v3_interface, version, 1);
    } else if (interface == wl_output_interface.name) {
        // Heap allocation keeps the Output's address, used as listener data, stable in the vector.
        auto output = std::make_unique<Output>();
        output->owner = this;
        // The registry name is kept so Forget can match a later global_remove.
        output->name = name;
        // Version 2 brings the scale.
        output->output = BindGlobal<wl_output>(registry, name, &wl_output_interface, version, 2);
        wl_output_add_listener(output->output, &kOutputListener, output.get());
        WatchXdgOutput(*output);
        outputs_.push_back(std::move(output));
    }
}

// This does nothing without the manager or when the output already has one. Whichever of the
// manager and the output comes first, each output ends up with exactly one xdg output.
void WaylandDisplay::WatchXdgOutput(Output& output) {
    if (xdgOutputs_ == nullptr || output.xdgOutput != nullptr) {
        return;
    }
    output.xdgOutput = zxdg_output_manager_v1_get_xdg_output(xdgOutputs_, output.output);
    zxdg_output_v1_add_listener(output.xdgOutput, &kXdgOutputListener, &output.description);
}

// Only outputs are looked up, so removing any other global, or an unknown name, leaves everything
// as it is.
void WaylandDisplay::Forget(uint32_t name) {
    auto gone = std::find_if(
        outputs_.begin(), outputs_.end(),
        [name](const std::unique_ptr<Output>& output) { return output->name == name; });
    if (gone == outputs_.end()) {
        return;
    }
    if ((*gone)->xdgOutput != nullptr) {
        zxdg_output_v1_destroy((*gone)->xdgOutput);
    }
    wl_output_destroy((*gone)->output);
    // The proxies are destroyed before the Output is freed, so no further event is dispatched with
    // the freed Output or description as data.
    outputs_.erase(gone);
}

// Copies are returned, so callers keep nothing pointing into outputs_, which Forget can shrink.
std::vector<OutputDescription> WaylandDisplay::Outputs() const {
    std::vector<OutputDescription> descriptions;
    descriptions.reserve(outputs_.size());
    for (const std::unique_ptr<Output>& output : outputs_) {
        descriptions.push_back(output->description);
    }
    return descriptions;
}

}  // namespace layer::host
