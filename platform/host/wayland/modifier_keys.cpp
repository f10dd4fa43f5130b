// Made-up modifier key events.
#include "platform/host/wayland/modifier_keys.h"

namespace layer::host {

// Each made-up event carries the modifier's virtual key and always its left key's scan code. Every
// other field keeps InputEvent's defaults.
InputEvent ModifierKeys::KeyEvent(const Modifier& modifier, bool down) {
    InputEvent event;
    event.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
    event.virtualKey = modifier.virtualKey;
    event.scanCode = modifier.leftScanCode;
    return event;
}

// Only modifiers with the same virtual key as the reported key are counted, so any other key
// changes nothing. The count never drops below zero, so a key-up whose key-down was never reported
// leaves it at 0.
void ModifierKeys::KeyReported(const KeyCode& key, bool down) {
    for (Modifier& modifier : modifiers_) {
        if (modifier.virtualKey != key.virtualKey) {
            continue;
        }
        if (down) {
            ++modifier.keysHeld;
        } else if (modifier.keysHeld > 0) {
            --modifier.keysHeld;
        }
        // A real key-up of the modifier tells the layer it is up, whatever was made up before.
        if (!down) {
            modifier.madeUp = false;
        }
    }
}

// The flags are read by index, so the order Shift, Control, Alt in modifiers_ must match. For
// example, Shift active with no key held sends one key-down. Later calls with Shift still active
// send nothing. The first call without it sends the key-up. A held real key suppresses the made-up
// down.
std::vector<InputEvent> ModifierKeys::Follow(bool shift, bool control, bool alt) {
    const bool active[] = {shift, control, alt};
    std::vector<InputEvent> events;
    for (size_t index = 0; index < modifiers_.size(); ++index) {
        Modifier& modifier = modifiers_[index];
        if (active[index] && modifier.keysHeld == 0 && !modifier.madeUp) {
            modifier.madeUp = true;
            events.push_back(KeyEvent(modifier, true));
        } else if (!active[index] && modifier.madeUp) {
            modifier.madeUp = false;
            events.push_back(KeyEvent(modifier, false));
        }
    }
    return events;
}

// Sends one key-up per modifier even when two of its real keys are held, then resets both the
// count and the flag.
std::vector<InputEvent> ModifierKeys::ReleaseAll() {
    std::vector<InputEvent> events;
    for (Modifier& modifier : modifiers_) {
        if (modifier.madeUp || modifier.keysHeld > 0) {
            events.push_back(KeyEvent(modifier, false));
        }
        modifier.madeUp = false;
        modifier.keysHeld = 0;
    }
    return events;
}

}  // namespace layer::host
