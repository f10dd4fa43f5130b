// Translation of the keys a Wayland compositor reports (Linux evdev codes, read through the xkb
// keymap it sends) into the virtual-key codes and PC scan codes that Win32 keyboard messages carry.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/host/virtual_keys.h"

namespace layer::host {

// The key with this evdev code whose keymap gives levelOneKeysym (the xkb keysym it types without
// modifiers in the active layout). The virtual key follows the keysym wherever the keysym has one
// (letters, digits and punctuation by their character, and the named keys: Enter, Esc, the
// arrows, the function keys, the modifiers...), so that layouts and keymaps that put keys anywhere
// (a tool that types through a keymap of its own) still give the key's meaning; keys whose keysym
// has none (a Cyrillic letter) keep the virtual key of their place on a US keyboard, and
// characters outside the letter block without one are VK_PACKET. The scan code and the extended
// flag are the physical key's; a key the keymap moved to an unknown place gets those of the US
// key with its virtual key. The keypad gives digit keys with Num Lock on and
// navigation keys with it off, as a PC keyboard does. Keys without a Win32 counterpart give
// nothing.
std::optional<KeyCode> KeyFromEvdev(uint32_t evdevCode, uint32_t levelOneKeysym, bool numLock);

}  // namespace layer::host
