// The key table: each evdev key with its US-layout virtual-key code and its PC scan code, and the
// virtual keys of the keysyms that name a key.
#include "platform/host/wayland/evdev_key_map.h"

#include <linux/input-event-codes.h>
#include <xkbcommon/xkbcommon.h>

#include <string_view>

namespace layer::host {

namespace {

// The virtual key of a character typed without a key of its own.
constexpr UINT kVkPacket = 0xE7;

struct PhysicalKey {
    uint32_t evdevCode;
    KeyCode key;
};

// Every key the layer knows but the letters, the digit row and the keypad's digits and point,
// which follow below. Below KEY_KPENTER an evdev code is the key's set-1 scan code. The modifier
// keys give the generic VK_SHIFT, VK_CONTROL and VK_MENU that keyboard messages carry; the scan
// code and the extended flag tell left from right.
constexpr PhysicalKey kKeys[] = {
    {KEY_ESC, {0x1B, 0x01, false}},        {KEY_MINUS, {0xBD, 0x0C, false}},
    {KEY_EQUAL, {0xBB, 0x0D, false}},      {KEY_BACKSPACE, {0x08, 0x0E, false}},
    {KEY_TAB, {0x09, 0x0F, false}},        {KEY_LEFTBRACE, {0xDB, 0x1A, false}},
    {KEY_RIGHTBRACE, {0xDD, 0x1B, false}}, {KEY_ENTER, {0x0D, 0x1C, false}},
    {KEY_LEFTCTRL, {0x11, 0x1D, false}},   {KEY_SEMICOLON, {0xBA, 0x27, false}},
    {KEY_APOSTROPHE, {0xDE, 0x28, false}}, {KEY_GRAVE, {0xC0, 0x29, false}},
    {KEY_LEFTSHIFT, {0x10, 0x2A, false}},  {KEY_BACKSLASH, {0xDC, 0x2B, false}},
    {KEY_COMMA, {0xBC, 0x33, false}},      {KEY_DOT, {0xBE, 0x34, false}},
    {KEY_SLASH, {0xBF, 0x35, false}},      {KEY_RIGHTSHIFT, {0x10, 0x36, false}},
    {KEY_KPASTERISK, {0x6A, 0x37, false}}, {KEY_LEFTALT, {0x12, 0x38, false}},
    {KEY_SPACE, {0x20, 0x39, false}},      {KEY_CAPSLOCK, {0x14, 0x3A, false}},
    {KEY_F1, {0x70, 0x3B, false}},         {KEY_F2, {0x71, 0x3C, false}},
    {KEY_F3, {0x72, 0x3D, false}},         {KEY_F4, {0x73, 0x3E, false}},
    {KEY_F5, {0x74, 0x3F, false}},         {KEY_F6, {0x75, 0x40, false}},
    {KEY_F7, {0x76, 0x41, false}},         {KEY_F8, {0x77, 0x42, false}},
    {KEY_F9, {0x78, 0x43, false}},         {KEY_F10, {0x79, 0x44, false}},
    {KEY_NUMLOCK, {0x90, 0x45, true}},     {KEY_SCROLLLOCK, {0x91, 0x46, false}},
    {KEY_KPMINUS, {0x6D, 0x4A, false}},    {KEY_KPPLUS, {0x6B, 0x4E, false}},
    {KEY_102ND, {0xE2, 0x56, false}},  // VK_OEM_102, beside left Shift on ISO keyboards
    {KEY_F11, {0x7A, 0x57, false}},        {KEY_F12, {0x7B, 0x58, false}},
    {KEY_KPENTER, {0x0D, 0x1C, true}},     {KEY_RIGHTCTRL, {0x11, 0x1D, true}},
    {KEY_KPSLASH, {0x6F, 0x35, true}},     {KEY_SYSRQ, {0x2C, 0x37, true}},
    {KEY_RIGHTALT, {0x12, 0x38, true}},    {KEY_HOME, {0x24, 0x47, true}},
    {KEY_UP, {0x26, 0x48, true}},          {KEY_PAGEUP, {0x21, 0x49, true}},
    {KEY_LEFT, {0x25, 0x4B, true}},        {KEY_RIGHT, {0x27, 0x4D, true}},
    {KEY_END, {0x23, 0x4F, true}},         {KEY_DOWN, {0x28, 0x50, true}},
    {KEY_PAGEDOWN, {0x22, 0x51, true}},    {KEY_INSERT, {0x2D, 0x52, true}},
    {KEY_DELETE, {0x2E, 0x53, true}},      {KEY_PAUSE, {0x13, 0x45, false}},
    {KEY_LEFTMETA, {0x5B, 0x5B, true}},    {KEY_RIGHTMETA, {0x5C, 0x5C, true}},
    {KEY_COMPOSE, {0x5D, 0x5D, true}},  // the menu key
};

// The letter rows and the digit row, from their first key on: evdev codes and scan codes agree.
struct KeyRow {
    uint32_t firstCode;
    const char* virtualKeys;
};

constexpr KeyRow kRows[] = {
    {KEY_1, "1234567890"},
    {KEY_Q, "QWERTYUIOP"},
    {KEY_A, "ASDFGHJKL"},
    {KEY_Z, "ZXCVBNM"},
};

// The keypad's digits and point: the key with Num Lock on, and with it off.
struct KeypadKey {
    uint32_t evdevCode;
    UINT withNumLock;
    UINT withoutNumLock;
};

constexpr KeypadKey kKeypad[] = {
    {KEY_KP7, 0x67, 0x24},    // Home
    {KEY_KP8, 0x68, 0x26},    // Up
    {KEY_KP9, 0x69, 0x21},    // Page Up
    {KEY_KP4, 0x64, 0x25},    // Left
    {KEY_KP5, 0x65, 0x0C},    // Clear
    {KEY_KP6, 0x66, 0x27},    // Right
    {KEY_KP1, 0x61, 0x23},    // End
    {KEY_KP2, 0x62, 0x28},    // Down
    {KEY_KP3, 0x63, 0x22},    // Page Down
    {KEY_KP0, 0x60, 0x2D},    // Insert
    {KEY_KPDOT, 0x6E, 0x2E},  // Delete
};

// The virtual keys of keysyms that name a key rather than a character.
struct NamedKeysym {
    uint32_t keysym;
    UINT virtualKey;
};

constexpr NamedKeysym kNamedKeysyms[] = {
    {XKB_KEY_BackSpace, 0x08}, {XKB_KEY_Tab, 0x09},         {XKB_KEY_ISO_Left_Tab, 0x09},
    {XKB_KEY_Return, 0x0D},    {XKB_KEY_KP_Enter, 0x0D},    {XKB_KEY_Pause, 0x13},
    {XKB_KEY_Caps_Lock, 0x14}, {XKB_KEY_Escape, 0x1B},      {XKB_KEY_space, 0x20},
    {XKB_KEY_Prior, 0x21},     {XKB_KEY_Next, 0x22},        {XKB_KEY_End, 0x23},
    {XKB_KEY_Home, 0x24},      {XKB_KEY_Left, 0x25},        {XKB_KEY_Up, 0x26},
    {XKB_KEY_Right, 0x27},     {XKB_KEY_Down, 0x28},        {XKB_KEY_Print, 0x2C},
    {XKB_KEY_Insert, 0x2D},    {XKB_KEY_Delete, 0x2E},      {XKB_KEY_Super_L, 0x5B},
    {XKB_KEY_Super_R, 0x5C},   {XKB_KEY_Menu, 0x5D},        {XKB_KEY_KP_Multiply, 0x6A},
    {XKB_KEY_KP_Add, 0x6B},    {XKB_KEY_KP_Subtract, 0x6D}, {XKB_KEY_KP_Decimal, 0x6E},
    {XKB_KEY_KP_Divide, 0x6F}, {XKB_KEY_Num_Lock, 0x90},    {XKB_KEY_Scroll_Lock, 0x91},
    {XKB_KEY_Shift_L, 0x10},   {XKB_KEY_Shift_R, 0x10},     {XKB_KEY_Control_L, 0x11},
    {XKB_KEY_Control_R, 0x11}, {XKB_KEY_Alt_L, 0x12},       {XKB_KEY_Alt_R, 0x12},
};

bool IsKeypadKeysym(uint32_t keysym) {
    return keysym >= XKB_KEY_KP_Space && keysym <= XKB_KEY_KP_9;
}

// The physical key on its own: its US-layout virtual key and its scan code.
std::optional<KeyCode> PhysicalKeyCode(uint32_t evdevCode) {
    for (const KeyRow& row : kRows) {
        const std::string_view keys = row.virtualKeys;
        if (evdevCode >= row.firstCode && evdevCode < row.firstCode + keys.size()) {
            return KeyCode{static_cast<UINT>(keys[evdevCode - row.firstCode]), evdevCode, false};
        }
    }
    for (const PhysicalKey& key : kKeys) {
        if (key.evdevCode == evdevCode) {
            return key.key;
        }
    }
    return std::nullopt;
}

// The US key that has this virtual key: the first of the rows and the table.
std::optional<KeyCode> UsKeyWith(UINT virtualKey) {
    for (const KeyRow& row : kRows) {
        const std::string_view keys = row.virtualKeys;
        if (const size_t index = keys.find(static_cast<char>(virtualKey));
            virtualKey < 0x80 && index != std::string_view::npos) {
            return KeyCode{virtualKey, static_cast<UINT>(row.firstCode + index), false};
        }
    }
    for (const PhysicalKey& key : kKeys) {
        if (key.key.virtualKey == virtualKey) {
            return key.key;
        }
    }
    return std::nullopt;
}

// The virtual key that a keysym gives its key, where it gives one.
std::optional<UINT> VirtualKeyForKeysym(uint32_t keysym) {
    for (const NamedKeysym& named : kNamedKeysyms) {
        if (named.keysym == keysym) {
            return named.virtualKey;
        }
    }
    if (keysym >= XKB_KEY_F1 && keysym <= XKB_KEY_F24) {
        return static_cast<UINT>(0x70 + (keysym - XKB_KEY_F1));
    }
    if (keysym >= XKB_KEY_KP_0 && keysym <= XKB_KEY_KP_9) {
        return static_cast<UINT>(0x60 + (keysym - XKB_KEY_KP_0));
    }
    // Keysyms of Latin-1 characters are the characters; others carry the code point above
    // 0x01000000.
    char32_t character = 0;
    if (keysym >= 0x20 && keysym <= 0xFF) {
        character = keysym;
    } else if (keysym >= 0x01000100 && keysym <= 0x0110FFFF) {
        character = keysym - 0x01000000;
    }
    return character != 0 ? VirtualKeyForCharacter(character) : std::nullopt;
}

// True for the keys whose meaning follows the layout: the letter block, the digit row and the
// punctuation around them. The keypad, the function keys and the controls never do.
bool FollowsLayout(uint32_t evdevCode) {
    return (evdevCode >= KEY_1 && evdevCode <= KEY_EQUAL) ||
           (evdevCode >= KEY_Q && evdevCode <= KEY_RIGHTBRACE) ||
           (evdevCode >= KEY_A && evdevCode <= KEY_GRAVE) ||
           (evdevCode >= KEY_BACKSLASH && evdevCode <= KEY_SLASH) || evdevCode == KEY_102ND;
}

}  // namespace

std::optional<KeyCode> KeyFromEvdev(uint32_t evdevCode, uint32_t levelOneKeysym, bool numLock) {
    if (IsKeypadKeysym(levelOneKeysym)) {
        for (const KeypadKey& key : kKeypad) {
            if (key.evdevCode == evdevCode) {
                return KeyCode{numLock ? key.withNumLock : key.withoutNumLock, evdevCode, false};
            }
        }
    }
    const std::optional<KeyCode> physical = PhysicalKeyCode(evdevCode);
    const std::optional<UINT> meant = VirtualKeyForKeysym(levelOneKeysym);
    if (!meant) {
        // A character no virtual key stands for (a Cyrillic letter, a full-width digit) keeps the
        // key of its place on the letter block, as a layout of such letters does. Elsewhere the
        // place says nothing (a keymap that puts '１' where Esc is does not make it Esc): the key
        // is VK_PACKET, as for a character typed with no key behind it.
        const uint32_t character = xkb_keysym_to_utf32(levelOneKeysym);
        if (character >= 0x20 && character != 0x7F && !(physical && FollowsLayout(evdevCode))) {
            return KeyCode{kVkPacket, 0, false};
        }
        return physical;
    }
    if (physical && (physical->virtualKey == *meant || FollowsLayout(evdevCode))) {
        return KeyCode{*meant, physical->scanCode, physical->extended};
    }
    return UsKeyWith(*meant).value_or(KeyCode{*meant, 0, false});
}

}  // namespace layer::host
