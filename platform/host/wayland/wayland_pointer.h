// The seat's pointer: enter, leave, motion and buttons as the layer's mouse input in its screen
// coordinates, the press the compositor's move and menus need, and the cursor shape.
//
// Wayland tells no window where it is on the screen. The layer keeps its own idea of each
// window's place (the rectangle it gave the host), and the host reports a point as that place
// plus the position on the window's surface, so that the layer finds the window and the spot in
// it the pointer is really over.
#pragma once

#include <wayland-client.h>

#include <optional>

#include "platform/host/host.h"
#include "platform/host/wayland/cursor_images.h"
#include "platform/host/wayland/input_target.h"

namespace layer::host {

class WaylandPointer {
  public:
    WaylandPointer(wl_pointer* pointer, InputTarget& target, CursorImages& cursors);
    WaylandPointer(const WaylandPointer&) = delete;
    WaylandPointer& operator=(const WaylandPointer&) = delete;
    ~WaylandPointer();

    // The serial of the left button's press while that button is held over a window.
    std::optional<uint32_t> LeftButtonPress() const;
    // The compositor took the pointer for a move: the buttons held are its business now, and the
    // releases will not come here.
    void ForgetButtons() { buttonsHeld_ = 0; }
    void SetCursor(Cursor cursor);
    // The window on the surface is being hidden: the pointer is no longer over it.
    void SurfaceGone(wl_surface* surface);

  private:
    // The layer's screen point for a position on the focused surface (logical pixels).
    std::optional<POINT> ScreenPoint(wl_fixed_t x, wl_fixed_t y) const;
    void Raise(InputEvent::Kind kind, int button);
    void Enter(uint32_t serial, wl_surface* surface, wl_fixed_t x, wl_fixed_t y);
    void Leave(wl_surface* surface);
    void Motion(wl_fixed_t x, wl_fixed_t y);
    void Button(uint32_t serial, uint32_t button, uint32_t state);

    static const wl_pointer_listener kListener;

    wl_pointer* pointer_;
    InputTarget& target_;
    CursorImages& cursors_;
    wl_surface* focus_ = nullptr;
    uint32_t enterSerial_ = 0;
    wl_fixed_t x_ = 0;
    wl_fixed_t y_ = 0;
    unsigned buttonsHeld_ = 0;  // bit (n - 1) for the layer's button n
    uint32_t leftPressSerial_ = 0;
    Cursor cursor_ = Cursor::Arrow;
};

}  // namespace layer::host
