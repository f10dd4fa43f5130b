// One top-level window of the layer on the compositor: an xdg toplevel (a dialog of its owner
// where it has one) or, for a popup menu, an xdg popup placed against its owner's surface. It
// exists on the compositor only while shown; its pixels reach it through shared-memory buffers.
// Rectangles handed in here are device pixels unless named logical.
#pragma once

#include <wayland-client.h>

#include <functional>
#include <vector>

#include "platform/host/host.h"
#include "platform/host/wayland/shm_buffers.h"

struct xdg_surface;
struct xdg_toplevel;
struct xdg_popup;
struct zxdg_toplevel_decoration_v1;
struct xdg_surface_listener;
struct xdg_toplevel_listener;
struct xdg_popup_listener;

namespace layer::host {

class WaylandDisplay;

class WaylandTopLevel {
  public:
    // What a window needs from the host: the connection, the scale it draws at, and where the
    // input it raises (close requests, a dismissed popup menu) goes.
    struct Environment {
        WaylandDisplay& display;
        int scale;
        std::function<void(const InputEvent&)> raise;
    };
    // How a window is shown: the program's window it belongs to (visible, or null), and the seat
    // and serial of the input that opened it, which a popup menu's grab needs.
    struct Placement {
        const WaylandTopLevel* owner = nullptr;
        wl_seat* seat = nullptr;
        uint32_t serial = 0;
    };

    WaylandTopLevel(HWND window, Environment environment);
    WaylandTopLevel(const WaylandTopLevel&) = delete;
    WaylandTopLevel& operator=(const WaylandTopLevel&) = delete;
    ~WaylandTopLevel();

    HWND Window() const { return window_; }
    // The layer's idea of the window, rectangles in logical pixels.
    const TopLevelInfo& Info() const { return info_; }
    // Null while the window is hidden.
    wl_surface* Surface() const { return surface_; }
    xdg_toplevel* Toplevel() const { return toplevel_; }
    bool Shown() const { return surface_ != nullptr; }

    // Follows the layer's idea of the window: title, size, shown or hidden.
    void Update(const TopLevelInfo& info, const Placement& placement);
    // The surface changed inside the parts: show them once the compositor has configured the
    // window. The surface must live as long as the window.
    void Present(const gdi::Surface& surface, const std::vector<RECT>& parts);
    // Presents what waited for a buffer the compositor still held.
    void PresentWaiting();
    // Hands the window to the compositor's interactive move, by the pointer press of the serial.
    void Move(wl_seat* seat, uint32_t serial);

  private:
    void Show(const Placement& placement);
    void Hide();
    void MakeToplevel(const Placement& placement);
    void MakePopup(const Placement& placement);
    // Attaches a buffer with the surface's pixels and shows the parts; false when every buffer
    // is still the compositor's.
    bool Attach(const std::vector<RECT>& parts);
    int LogicalWidth() const { return info_.screenRect.right - info_.screenRect.left; }
    int LogicalHeight() const { return info_.screenRect.bottom - info_.screenRect.top; }

    static const xdg_surface_listener kSurfaceListener;
    static const xdg_toplevel_listener kToplevelListener;
    static const xdg_popup_listener kPopupListener;

    HWND window_;
    Environment environment_;
    TopLevelInfo info_;
    ShmBuffers buffers_;
    wl_surface* surface_ = nullptr;
    xdg_surface* shellSurface_ = nullptr;
    xdg_toplevel* toplevel_ = nullptr;
    xdg_popup* popup_ = nullptr;
    zxdg_toplevel_decoration_v1* decoration_ = nullptr;
    bool configured_ = false;  // the compositor configured it since it was last shown
    // The window geometry given with the last buffer: it must lie on the surface, so it goes with
    // a buffer of the window's size.
    SIZE geometry_{0, 0};
    const gdi::Surface* surfacePresented_ = nullptr;
    std::vector<RECT> waiting_;  // parts that found no free buffer
};

}  // namespace layer::host
