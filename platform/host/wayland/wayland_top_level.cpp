// The compositor's side of one top-level window.
#include "platform/host/wayland/wayland_top_level.h"

#include <xdg-decoration-unstable-v1-client-protocol.h>
#include <xdg-shell-client-protocol.h>

#include <algorithm>
#include <climits>

#include "platform/host/wayland/wayland_display.h"

#ifndef LAYER_DESKTOP_APP_ID
#define LAYER_DESKTOP_APP_ID ""
#endif

namespace layer::host {

namespace {

bool HasArea(const RECT& rect) {
    return rect.right > rect.left && rect.bottom > rect.top;
}

}  // namespace

const xdg_surface_listener WaylandTopLevel::kSurfaceListener = {
    [](void* data, xdg_surface* shellSurface, uint32_t serial) {
        auto* self = static_cast<WaylandTopLevel*>(data);
        xdg_surface_ack_configure(shellSurface, serial);
        if (!self->configured_) {
            // The first configure lets the window be mapped: it gets every pixel so far.
            self->configured_ = true;
            if (self->surfacePresented_ != nullptr) {
                self->waiting_ = {RECT{0, 0, self->surfacePresented_->Width(),
                                       self->surfacePresented_->Height()}};
                if (self->Attach(self->waiting_)) {
                    self->waiting_.clear();
                    return;
                }
            }
        }
        // An acknowledged configure takes effect with the next commit. The size the compositor
        // suggests is not taken: the window's size is the layer's.
        wl_surface_commit(self->surface_);
    },
};

const xdg_toplevel_listener WaylandTopLevel::kToplevelListener = {
    [](void*, xdg_toplevel*, int32_t, int32_t, wl_array*) {},  // configure: see the xdg surface
    [](void* data, xdg_toplevel*) {
        auto* self = static_cast<WaylandTopLevel*>(data);
        InputEvent close;
        close.kind = InputEvent::Kind::CloseRequest;
        close.window = self->window_;
        self->environment_.raise(close);
    },
    [](void*, xdg_toplevel*, int32_t, int32_t) {},  // configure_bounds
    [](void*, xdg_toplevel*, wl_array*) {},         // wm_capabilities
};

const xdg_popup_listener WaylandTopLevel::kPopupListener = {
    [](void*, xdg_popup*, int32_t, int32_t, int32_t, int32_t) {},  // configure
    // The compositor dismissed the menu: the user pressed a button outside the program's
    // windows. The layer closes a menu on a press outside it, so it hears of it as such a press,
    // at a point off every window.
    [](void* data, xdg_popup*) {
        auto* self = static_cast<WaylandTopLevel*>(data);
        InputEvent press;
        press.window = nullptr;
        press.point = POINT{INT_MIN / 2, INT_MIN / 2};
        press.button = 1;
        press.kind = InputEvent::Kind::ButtonDown;
        self->environment_.raise(press);
        press.kind = InputEvent::Kind::ButtonUp;
        self->environment_.raise(press);
    },
    [](void*, xdg_popup*, uint32_t) {},  // repositioned
};

WaylandTopLevel::WaylandTopLevel(HWND window, Environment environment)
    : window_(window), environment_(std::move(environment)), buffers_(environment_.display.Shm()) {}

WaylandTopLevel::~WaylandTopLevel() {
    Hide();
}

void WaylandTopLevel::Update(const TopLevelInfo& info, const Placement& placement) {
    const TopLevelInfo before = info_;
    info_ = info;
    const bool show = info.visible && HasArea(info.screenRect);
    if (!show) {
        Hide();
        return;
    }
    if (!Shown()) {
        Show(placement);
        return;
    }
    if (toplevel_ != nullptr && info.titleUtf8 != before.titleUtf8) {
        xdg_toplevel_set_title(toplevel_, info.titleUtf8.c_str());
    }
    if (toplevel_ != nullptr &&
        (LogicalWidth() != before.screenRect.right - before.screenRect.left ||
         LogicalHeight() != before.screenRect.bottom - before.screenRect.top)) {
        xdg_toplevel_set_min_size(toplevel_, LogicalWidth(), LogicalHeight());
        xdg_toplevel_set_max_size(toplevel_, LogicalWidth(), LogicalHeight());
    }
}

void WaylandTopLevel::Show(const Placement& placement) {
    WaylandDisplay& display = environment_.display;
    surface_ = wl_compositor_create_surface(display.Compositor());
    wl_surface_set_buffer_scale(surface_, environment_.scale);
    // The window's pixels are all opaque, which spares the compositor blending them.
    wl_region* opaque = wl_compositor_create_region(display.Compositor());
    wl_region_add(opaque, 0, 0, LogicalWidth(), LogicalHeight());
    wl_surface_set_opaque_region(surface_, opaque);
    wl_region_destroy(opaque);
    shellSurface_ = xdg_wm_base_get_xdg_surface(display.Shell(), surface_);
    xdg_surface_add_listener(shellSurface_, &kSurfaceListener, this);
    const bool popup =
        info_.popupMenu && placement.owner != nullptr && placement.owner->shellSurface_ != nullptr;
    if (popup) {
        MakePopup(placement);
    } else {
        MakeToplevel(placement);
    }
    // The first commit carries no buffer; the compositor answers with the first configure.
    configured_ = false;
    geometry_ = SIZE{0, 0};
    wl_surface_commit(surface_);
}

void WaylandTopLevel::MakeToplevel(const Placement& placement) {
    toplevel_ = xdg_surface_get_toplevel(shellSurface_);
    xdg_toplevel_add_listener(toplevel_, &kToplevelListener, this);
    xdg_toplevel_set_title(toplevel_, info_.titleUtf8.c_str());
    if (LAYER_DESKTOP_APP_ID[0] != '\0') {
        xdg_toplevel_set_app_id(toplevel_, LAYER_DESKTOP_APP_ID);
    }
    // The window has the one size the layer gives it.
    xdg_toplevel_set_min_size(toplevel_, LogicalWidth(), LogicalHeight());
    xdg_toplevel_set_max_size(toplevel_, LogicalWidth(), LogicalHeight());
    if (placement.owner != nullptr && placement.owner->toplevel_ != nullptr) {
        // A dialog of the owner: the compositor keeps it above it and places it over it.
        xdg_toplevel_set_parent(toplevel_, placement.owner->toplevel_);
    }
    // The layer draws the caption and the frame itself; the compositor is asked to add none.
    if (zxdg_decoration_manager_v1* decorations = environment_.display.Decorations()) {
        decoration_ = zxdg_decoration_manager_v1_get_toplevel_decoration(decorations, toplevel_);
        zxdg_toplevel_decoration_v1_set_mode(decoration_,
                                             ZXDG_TOPLEVEL_DECORATION_V1_MODE_CLIENT_SIDE);
    }
}

void WaylandTopLevel::MakePopup(const Placement& placement) {
    const WaylandTopLevel& owner = *placement.owner;
    const RECT& ownerRect = owner.info_.screenRect;
    // Where the layer put the menu, relative to the owner's surface. The anchor must lie on the
    // owner's surface; what lies beyond goes into the offset. The compositor slides or flips the
    // menu where it would leave the screen.
    const int x = info_.screenRect.left - ownerRect.left;
    const int y = info_.screenRect.top - ownerRect.top;
    const int anchorX =
        std::clamp(x, 0, std::max(0, static_cast<int>(ownerRect.right - ownerRect.left) - 1));
    const int anchorY =
        std::clamp(y, 0, std::max(0, static_cast<int>(ownerRect.bottom - ownerRect.top) - 1));
    xdg_positioner* positioner = xdg_wm_base_create_positioner(environment_.display.Shell());
    xdg_positioner_set_size(positioner, LogicalWidth(), LogicalHeight());
    xdg_positioner_set_anchor_rect(positioner, anchorX, anchorY, 1, 1);
    xdg_positioner_set_anchor(positioner, XDG_POSITIONER_ANCHOR_TOP_LEFT);
    xdg_positioner_set_gravity(positioner, XDG_POSITIONER_GRAVITY_BOTTOM_RIGHT);
    xdg_positioner_set_offset(positioner, x - anchorX, y - anchorY);
    xdg_positioner_set_constraint_adjustment(positioner,
                                             XDG_POSITIONER_CONSTRAINT_ADJUSTMENT_SLIDE_X |
                                                 XDG_POSITIONER_CONSTRAINT_ADJUSTMENT_SLIDE_Y |
                                                 XDG_POSITIONER_CONSTRAINT_ADJUSTMENT_FLIP_X |
                                                 XDG_POSITIONER_CONSTRAINT_ADJUSTMENT_FLIP_Y);
    popup_ = xdg_surface_get_popup(shellSurface_, owner.shellSurface_, positioner);
    xdg_positioner_destroy(positioner);
    xdg_popup_add_listener(popup_, &kPopupListener, this);
    // The menu takes the pointer and the keys while it is open, as menus do; a press outside the
    // program's windows dismisses it.
    if (placement.seat != nullptr && placement.serial != 0) {
        xdg_popup_grab(popup_, placement.seat, placement.serial);
    }
}

void WaylandTopLevel::Hide() {
    if (surface_ == nullptr) {
        return;
    }
    if (decoration_ != nullptr) {
        zxdg_toplevel_decoration_v1_destroy(decoration_);
        decoration_ = nullptr;
    }
    if (toplevel_ != nullptr) {
        xdg_toplevel_destroy(toplevel_);
        toplevel_ = nullptr;
    }
    if (popup_ != nullptr) {
        xdg_popup_destroy(popup_);
        popup_ = nullptr;
    }
    xdg_surface_destroy(shellSurface_);
    shellSurface_ = nullptr;
    wl_surface_destroy(surface_);
    surface_ = nullptr;
    configured_ = false;
    waiting_.clear();
    buffers_.Clear();
}

void WaylandTopLevel::Present(const gdi::Surface& surface, const std::vector<RECT>& parts) {
    surfacePresented_ = &surface;
    buffers_.Changed(parts);
    if (!configured_ || parts.empty()) {
        return;
    }
    if (!waiting_.empty()) {
        waiting_.insert(waiting_.end(), parts.begin(), parts.end());
        PresentWaiting();
        return;
    }
    if (!Attach(parts)) {
        waiting_ = parts;
    }
}

void WaylandTopLevel::PresentWaiting() {
    if (waiting_.empty() || !configured_) {
        return;
    }
    if (Attach(waiting_)) {
        waiting_.clear();
    }
}

bool WaylandTopLevel::Attach(const std::vector<RECT>& parts) {
    wl_buffer* buffer = buffers_.Fill(*surfacePresented_);
    if (buffer == nullptr) {
        return false;
    }
    wl_surface_attach(surface_, buffer, 0, 0);
    const int width = surfacePresented_->LogicalWidth();
    const int height = surfacePresented_->LogicalHeight();
    if (geometry_.cx != width || geometry_.cy != height) {
        xdg_surface_set_window_geometry(shellSurface_, 0, 0, width, height);
        geometry_ = SIZE{width, height};
    }
    const bool bufferDamage = wl_proxy_get_version(reinterpret_cast<wl_proxy*>(surface_)) >=
                              WL_SURFACE_DAMAGE_BUFFER_SINCE_VERSION;
    const int scale = environment_.scale;
    for (const RECT& part : parts) {
        if (bufferDamage) {
            wl_surface_damage_buffer(surface_, part.left, part.top, part.right - part.left,
                                     part.bottom - part.top);
        } else {
            // Surface coordinates, rounded outwards.
            const int left = part.left / scale;
            const int top = part.top / scale;
            wl_surface_damage(surface_, left, top, (part.right + scale - 1) / scale - left,
                              (part.bottom + scale - 1) / scale - top);
        }
    }
    wl_surface_commit(surface_);
    return true;
}

void WaylandTopLevel::Move(wl_seat* seat, uint32_t serial) {
    if (toplevel_ != nullptr && seat != nullptr) {
        xdg_toplevel_move(toplevel_, seat, serial);
    }
}

}  // namespace layer::host
