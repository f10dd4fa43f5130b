// Translation of SDL keys into the virtual-key codes and PC scan codes that Win32 keyboard
// messages carry.
#pragma once

#include <SDL.h>

#include <optional>

#include "platform/api/types.h"
#include "platform/host/virtual_keys.h"

namespace layer::host {

// The key that SDL reports by its physical scancode and its layout keycode. Letters, digits and
// punctuation follow the keyboard layout (the keycode), everything else the physical key. The
// keypad gives digit keys with Num Lock on and navigation keys with it off, as a PC keyboard does.
// Keys without a Win32 counterpart give nothing.
std::optional<KeyCode> KeyFromSdl(SDL_Scancode scancode, SDL_Keycode keycode, bool numLock);

}  // namespace layer::host
