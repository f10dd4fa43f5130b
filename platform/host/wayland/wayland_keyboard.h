// The seat's keyboard: the compositor's keymap (any layout, changed at any time), keys as the
// layer's virtual keys with scan codes, typed text through the keymap and the locale's compose
// sequences (dead keys), key repeat at the rate the compositor asks for, and the modifiers.
#pragma once

#include <wayland-client.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/host/host.h"
#include "platform/host/wayland/input_target.h"
#include "platform/host/wayland/modifier_keys.h"

struct xkb_context;
struct xkb_keymap;
struct xkb_state;
struct xkb_compose_table;
struct xkb_compose_state;

namespace layer::host {

class WaylandKeyboard {
  public:
    using Clock = std::chrono::steady_clock;

    WaylandKeyboard(wl_keyboard* keyboard, InputTarget& target);
    WaylandKeyboard(const WaylandKeyboard&) = delete;
    WaylandKeyboard& operator=(const WaylandKeyboard&) = delete;
    ~WaylandKeyboard();

    // The surface with the keyboard focus; null when none of the program's has it.
    wl_surface* Focus() const { return focus_; }
    // When the held key repeats next; nothing when no key repeats.
    std::optional<Clock::time_point> NextRepeat() const;
    // Raises the repeats that are due.
    void Repeat(Clock::time_point now);
    // The window on the surface is being hidden.
    void SurfaceGone(wl_surface* surface);

  private:
    void Keymap(uint32_t format, int descriptor, uint32_t size);
    void Enter(wl_surface* surface);
    void Leave(wl_surface* surface);
    void Key(uint32_t serial, uint32_t key, uint32_t state);
    void Modifiers(uint32_t depressed, uint32_t latched, uint32_t locked, uint32_t group);
    void RepeatInfo(int32_t rate, int32_t delay);
    // The layer's key for an evdev code under the keymap and the modifiers now.
    std::optional<KeyCode> CodeOf(uint32_t key) const;
    void RaiseKey(InputEvent::Kind kind, const KeyCode& code, bool repeat);
    // Raises the key-down (or repeat) and the text of a pressed key.
    void Press(uint32_t key, bool repeat);
    // The text a key types now, through the compose sequences; empty for none.
    std::string TypedText(uint32_t xkbKey);
    void LoadCompose();
    // Everything held is let go: the keyboard left, or the keymap changed.
    void ReleaseAll();
    HWND FocusWindow() const;
    bool ModifierActive(const char* name) const;

    static const wl_keyboard_listener kListener;

    wl_keyboard* keyboard_;
    InputTarget& target_;
    xkb_context* context_ = nullptr;
    xkb_keymap* keymap_ = nullptr;
    xkb_state* state_ = nullptr;
    xkb_compose_table* composeTable_ = nullptr;
    xkb_compose_state* compose_ = nullptr;
    bool composeTried_ = false;
    ModifierKeys modifiers_;
    wl_surface* focus_ = nullptr;
    std::vector<uint32_t> held_;  // evdev codes of the keys down, oldest first
    // Key repeat: rate per second (0: none) and delay, as the compositor asks.
    int32_t repeatRate_ = 25;
    int32_t repeatDelay_ = 600;
    std::optional<uint32_t> repeatKey_;
    Clock::time_point nextRepeat_{};
};

}  // namespace layer::host
