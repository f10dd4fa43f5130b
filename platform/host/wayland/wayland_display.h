// The connection to the Wayland compositor and the globals the host uses: the compositor, shared
// memory, the shell, decorations, the seat, the clipboard, the input method, and the outputs with
// their scale and size.
#pragma once

#include <wayland-client.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/host/wayland/output_geometry.h"

struct xdg_wm_base;
struct zxdg_decoration_manager_v1;
struct zxdg_output_manager_v1;
struct zxdg_output_v1;
struct zwp_text_input_manager_v3;

namespace layer::host {

class WaylandDisplay {
  public:
    // Connects to the compositor of WAYLAND_SOCKET or WAYLAND_DISPLAY and learns its globals and
    // outputs. Null, with the reason on stderr, when there is no compositor or it lacks what a
    // window needs to be seen (shared-memory buffers and the xdg shell).
    static std::unique_ptr<WaylandDisplay> Connect();
    WaylandDisplay(const WaylandDisplay&) = delete;
    WaylandDisplay& operator=(const WaylandDisplay&) = delete;
    ~WaylandDisplay();

    wl_display* Display() const { return display_; }
    wl_compositor* Compositor() const { return compositor_; }
    wl_shm* Shm() const { return shm_; }
    xdg_wm_base* Shell() const { return shell_; }
    // The rest may be missing: a compositor without them simply lacks what they add.
    zxdg_decoration_manager_v1* Decorations() const { return decorations_; }
    wl_seat* Seat() const { return seat_; }
    wl_data_device_manager* DataDevices() const { return dataDevices_; }
    zwp_text_input_manager_v3* TextInputs() const { return textInputs_; }

    // The outputs as the compositor has described them so far, in the order it announced them.
    std::vector<OutputDescription> Outputs() const;
    // The seat's capabilities (WL_SEAT_CAPABILITY_ bits) as last announced, and whom to tell when
    // they change.
    uint32_t SeatCapabilities() const { return seatCapabilities_; }
    void OnSeatCapabilities(std::function<void(uint32_t)> listener) {
        seatCapabilitiesChanged_ = std::move(listener);
    }

  private:
    struct Output {
        WaylandDisplay* owner = nullptr;
        uint32_t name = 0;
        wl_output* output = nullptr;
        zxdg_output_v1* xdgOutput = nullptr;
        OutputDescription description;
    };

    explicit WaylandDisplay(wl_display* display);
    void Bind(wl_registry* registry, uint32_t name, const char* interface, uint32_t version);
    void Forget(uint32_t name);
    void WatchXdgOutput(Output& output);

    static const wl_registry_listener kRegistryListener;
    static const wl_output_listener kOutputListener;
    static const wl_seat_listener kSeatListener;

    wl_display* display_;
    wl_registry* registry_ = nullptr;
    wl_compositor* compositor_ = nullptr;
    wl_shm* shm_ = nullptr;
    xdg_wm_base* shell_ = nullptr;
    zxdg_decoration_manager_v1* decorations_ = nullptr;
    zxdg_output_manager_v1* xdgOutputs_ = nullptr;
    wl_seat* seat_ = nullptr;
    wl_data_device_manager* dataDevices_ = nullptr;
    zwp_text_input_manager_v3* textInputs_ = nullptr;
    std::vector<std::unique_ptr<Output>> outputs_;
    uint32_t seatCapabilities_ = 0;
    std::function<void(uint32_t)> seatCapabilitiesChanged_;
};

}  // namespace layer::host
