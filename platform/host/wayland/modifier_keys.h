// Keeping the layer's Shift, Ctrl and Alt in step with the compositor's modifier state. A
// compositor may report a modifier without any key event for it: a key held while the window got
// the keyboard, or a tool (a virtual keyboard) that sets modifiers directly. The layer knows the
// modifiers only from key-downs and key-ups, so the missing ones are made up here.
#pragma once

#include <array>
#include <vector>

#include "platform/host/host.h"
#include "platform/host/virtual_keys.h"

namespace layer::host {

class ModifierKeys {
  public:
    // A key event the compositor reported and the layer is given.
    void KeyReported(const KeyCode& key, bool down);
    // The compositor's modifier state. Returns the key events that bring the layer to it: a
    // key-down of the left key of a modifier that is active with none of its keys held, a key-up
    // of one made up earlier that is no longer active.
    std::vector<InputEvent> Follow(bool shift, bool control, bool alt);
    // The keyboard left the program: every key is up now, made-up or real. Returns the key-ups
    // of the modifiers the layer still thinks held.
    std::vector<InputEvent> ReleaseAll();

  private:
    struct Modifier {
        UINT virtualKey;
        UINT leftScanCode;
        int keysHeld = 0;     // real keys down, as reported
        bool madeUp = false;  // a key-down made up here is in force
    };
    static InputEvent KeyEvent(const Modifier& modifier, bool down);

    std::array<Modifier, 3> modifiers_{{{0x10, 0x2A}, {0x11, 0x1D}, {0x12, 0x38}}};
};

}  // namespace layer::host
