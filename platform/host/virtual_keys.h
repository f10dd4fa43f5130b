// What the real hosts share about keys: a key as Win32 names it, and the virtual key a keyboard
// layout gives a key by the character it types.
#pragma once

#include <optional>

#include "platform/api/types.h"

namespace layer::host {

// One key as Win32 names it: the virtual-key code for wParam, and the set-1 scan code and the
// extended-key flag that go into bits 16-23 and 24 of lParam.
struct KeyCode {
    UINT virtualKey = 0;
    UINT scanCode = 0;
    bool extended = false;

    bool operator==(const KeyCode&) const = default;
};

// The virtual key of a key that types this character unshifted: letters (either case) and digits
// are their own upper-case character, the punctuation of a US keyboard gives its VK_OEM_ key.
// Nothing for other characters: those keys keep the virtual key of their place on the keyboard.
std::optional<UINT> VirtualKeyForCharacter(char32_t character);

}  // namespace layer::host
