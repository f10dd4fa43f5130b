// The keyboard's side of the input router: the key state as input arrives and as the thread
// takes its input messages, key presses turned into key messages for the focus (or the active
// window), and typed text turned into WM_CHAR bytes.
#include "platform/user/input_router.h"

#include <array>
#include <string>

#include "platform/gdi/text/code_page.h"
#include "platform/user/focus_activation.h"
#include "platform/user/window.h"

namespace layer::user {

namespace {

// Turns a state byte into the GetKeyState form: the down bit 0x80 becomes 0x8000 and the toggle
// bit 0x01 stays in the low bit. For example, byte 0x81 gives 0x8001; keys outside 0 to 255 read
// 0.
SHORT StateOf(const std::array<BYTE, 256>& keys, int virtualKey) {
    if (virtualKey < 0 || virtualKey > 255) {
        return 0;
    }
    BYTE state = keys[static_cast<size_t>(virtualKey)];
    return static_cast<SHORT>(((state & 0x80) ? 0x8000 : 0) | (state & 0x01));
}

// Records a key going down (toggling it on a fresh press) or up, and keeps the generic modifier
// keys in step with their left and right keys.
void ApplyKeyTransition(std::array<BYTE, 256>& keys, UINT key, bool down) {
    // Masking keeps any UINT inside the 256-entry table.
    key &= 0xFF;
    const bool wasDown = (keys[key] & 0x80) != 0;
    if (down) {
        // The toggle bit flips only on a fresh press; an auto-repeat down keeps it. For example,
        // starting from 0x00, a down gives 0x81, a repeat keeps 0x81, and the up gives 0x01.
        keys[key] = static_cast<BYTE>(0x80 | (wasDown ? (keys[key] & 1) : (keys[key] ^ 1)));
    } else {
        // Going up clears the down bit and keeps the toggle bit.
        keys[key] &= 0x01;
    }
    // The generic key counts as down while either side is down, and its own toggle bit is kept.
    // This runs only when the changed key is one of the two sides.
    auto combine = [&](int generic, int left, int right) {
        if (key == static_cast<UINT>(left) || key == static_cast<UINT>(right)) {
            keys[generic] =
                static_cast<BYTE>(((keys[left] | keys[right]) & 0x80) | (keys[generic] & 1));
        }
    };
    combine(VK_SHIFT, VK_LSHIFT, VK_RSHIFT);
    combine(VK_CONTROL, VK_LCONTROL, VK_RCONTROL);
    combine(VK_MENU, VK_LMENU, VK_RMENU);
}

// Key messages carry the generic modifier keys; the scan code and the extended flag tell which
// of the two was pressed.
UINT SpecificKey(UINT virtualKey, UINT scanCode, bool extended) {
    switch (virtualKey) {
        case VK_SHIFT:
            // Shift sides differ by scan code, the right side having 0x36; Control and Alt sides
            // differ by the extended flag.
            return scanCode == 0x36 ? VK_RSHIFT : VK_LSHIFT;
        case VK_CONTROL:
            return extended ? VK_RCONTROL : VK_LCONTROL;
        case VK_MENU:
            return extended ? VK_RMENU : VK_LMENU;
        default:
            // Any other key passes through, clipped to a byte.
            return virtualKey & 0xFF;
    }
}

// Reads a key message's lParam: the scan code from bits 16 to 23 and the extended flag from bit
// 24.
UINT SpecificKey(WPARAM virtualKey, LPARAM lParam) {
    return SpecificKey(static_cast<UINT>(virtualKey), (static_cast<DWORD>(lParam) >> 16) & 0xFF,
                       (static_cast<DWORD>(lParam) & (1UL << 24)) != 0);
}

}  // namespace

SHORT InputRouter::KeyState(int virtualKey) const {
    return StateOf(retrievedKeys_, virtualKey);
}

SHORT InputRouter::AsyncKeyState(int virtualKey) const {
    return StateOf(keys_, virtualKey);
}

// Feeds retrievedKeys_, which GetKeyState reads, from the messages the thread takes; keys_, which
// GetAsyncKeyState reads, follows the host's events instead.
void InputRouter::Retrieved(const MSG& message) {
    switch (message.message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            ApplyKeyTransition(retrievedKeys_, SpecificKey(message.wParam, message.lParam), true);
            break;
        case WM_KEYUP:
        case WM_SYSKEYUP:
            ApplyKeyTransition(retrievedKeys_, SpecificKey(message.wParam, message.lParam), false);
            break;
        // Double-click messages count as presses, and non-client presses count as the same button.
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_NCLBUTTONDOWN:
        case WM_NCLBUTTONDBLCLK:
            ApplyKeyTransition(retrievedKeys_, VK_LBUTTON, true);
            break;
        case WM_LBUTTONUP:
        case WM_NCLBUTTONUP:
            ApplyKeyTransition(retrievedKeys_, VK_LBUTTON, false);
            break;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
        case WM_NCRBUTTONDOWN:
        case WM_NCRBUTTONDBLCLK:
            ApplyKeyTransition(retrievedKeys_, VK_RBUTTON, true);
            break;
        case WM_RBUTTONUP:
        case WM_NCRBUTTONUP:
            ApplyKeyTransition(retrievedKeys_, VK_RBUTTON, false);
            break;
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK:
        case WM_NCMBUTTONDOWN:
        case WM_NCMBUTTONDBLCLK:
            ApplyKeyTransition(retrievedKeys_, VK_MBUTTON, true);
            break;
        case WM_MBUTTONUP:
        case WM_NCMBUTTONUP:
            ApplyKeyTransition(retrievedKeys_, VK_MBUTTON, false);
            break;
        default:
            break;
    }
}

HWND InputRouter::KeyboardTarget() const {
    // Keys go to the focus window, else the active window; the key is dropped when that window or
    // one of its ancestors is disabled, as IsEnabledChain decides.
    HWND target = FocusWindow() != nullptr ? FocusWindow() : ActiveWindow();
    Window* window = LookupWindow(target);
    if (window == nullptr || !IsEnabledChain(*window)) {
        return nullptr;
    }
    return target;
}

void InputRouter::Key(const host::InputEvent& event, bool down) {
    // Left and right modifiers are kept separately in keys_, so the generic modifier byte follows
    // both sides.
    UINT key = SpecificKey(event.virtualKey & 0xFF, event.scanCode & 0xFF, event.extended);
    // Read before the transition, so a repeated down can set the previous-state bit.
    bool wasDown = (keys_[key] & 0x80) != 0;
    ApplyKeyTransition(keys_, key, down);

    bool alt = (keys_[VK_MENU] & 0x80) != 0;
    bool control = (keys_[VK_CONTROL] & 0x80) != 0;
    // System key messages come when Alt is down without Control, and for F10 and the Alt keys
    // themselves; Control+Alt combinations stay ordinary key messages.
    bool system =
        (alt && !control) || key == VK_F10 || key == VK_MENU || key == VK_LMENU || key == VK_RMENU;
    HWND target = KeyboardTarget();
    if (target == nullptr) {
        return;
    }
    // With no focus window, the active window gets the keys as system key messages.
    if (FocusWindow() == nullptr) {
        system = true;
    }
    UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    // Generic virtual keys reach the program: VK_SHIFT rather than VK_LSHIFT and so on.
    UINT reported = key;
    if (key == VK_LSHIFT || key == VK_RSHIFT)
        reported = VK_SHIFT;
    if (key == VK_LCONTROL || key == VK_RCONTROL)
        reported = VK_CONTROL;
    if (key == VK_LMENU || key == VK_RMENU)
        reported = VK_MENU;
    // The repeat count of 1 sits in the low word, the scan code in bits 16 to 23, the extended
    // flag in bit 24, Alt in bit 29, the previous state in bit 30 and the transition in bit 31.
    // For example, releasing an extended key with scan code 0x20 and no Alt gives 0xC1200001.
    LPARAM lParam = 1 | (static_cast<LPARAM>(event.scanCode & 0xFF) << 16);
    if (event.extended)
        lParam |= 1L << 24;
    if (alt)
        lParam |= 1L << 29;
    if (!down || wasDown)
        lParam |= 1L << 30;
    if (!down)
        lParam |= static_cast<LPARAM>(1UL << 31);
    // The value is cut to its low 32 bits as a DWORD and widened back without sign extension, so a
    // release gives a value such as 0xC1200001 rather than a negative number.
    lParam = static_cast<LPARAM>(static_cast<DWORD>(lParam));
    Queue(target, message, reported, lParam);
}

// Text has no active-window fallback: with no focus window it is dropped. Each byte of the ANSI
// conversion becomes one WM_CHAR with a repeat count of 1 and no scan code, so a character that
// takes two bytes in the code page arrives as two messages.
void InputRouter::Text(const std::string& utf8) {
    HWND target = FocusWindow();
    Window* window = LookupWindow(target);
    if (window == nullptr || !IsEnabledChain(*window)) {
        return;
    }
    for (unsigned char byte : text::AnsiFromUtf8(utf8)) {
        Queue(target, WM_CHAR, byte, 1);
    }
}

}  // namespace layer::user
