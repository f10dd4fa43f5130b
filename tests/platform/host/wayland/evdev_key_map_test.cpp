// The key table of the Wayland host: evdev codes read through the compositor's keymap to the
// virtual keys, scan codes and extended flags of Win32 keyboard messages.
#include "platform/host/wayland/evdev_key_map.h"

#include <gtest/gtest.h>
#include <linux/input-event-codes.h>
#include <xkbcommon/xkbcommon-keysyms.h>

#include <cctype>
#include <ostream>
#include <string>

namespace layer::host {

void PrintTo(const KeyCode& key, std::ostream* out) {
    *out << std::hex << "{vk 0x" << key.virtualKey << ", scan 0x" << key.scanCode
         << (key.extended ? ", extended}" : "}");
}

namespace {

struct KeyCase {
    const char* name;
    uint32_t evdevCode;
    uint32_t keysym;  // what the keymap gives the key without modifiers
    bool numLock;
    KeyCode expected;
};

class EvdevKeyMapTest : public testing::TestWithParam<KeyCase> {};

TEST_P(EvdevKeyMapTest, GivesTheWin32Key) {
    const KeyCase& key = GetParam();
    std::optional<KeyCode> actual = KeyFromEvdev(key.evdevCode, key.keysym, key.numLock);
    ASSERT_TRUE(actual.has_value()) << key.name << " gave no key";
    EXPECT_EQ(key.expected, *actual) << key.name;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, EvdevKeyMapTest,
    testing::Values(
        // A US keyboard: the keys the program's shell and its edit box act on.
        KeyCase{"Backspace", KEY_BACKSPACE, XKB_KEY_BackSpace, false, {0x08, 0x0E, false}},
        KeyCase{"Tab", KEY_TAB, XKB_KEY_Tab, false, {0x09, 0x0F, false}},
        KeyCase{"Enter", KEY_ENTER, XKB_KEY_Return, false, {0x0D, 0x1C, false}},
        KeyCase{"keypad Enter", KEY_KPENTER, XKB_KEY_KP_Enter, false, {0x0D, 0x1C, true}},
        KeyCase{"Esc", KEY_ESC, XKB_KEY_Escape, false, {0x1B, 0x01, false}},
        KeyCase{"Space", KEY_SPACE, XKB_KEY_space, false, {0x20, 0x39, false}},
        KeyCase{"F4", KEY_F4, XKB_KEY_F4, false, {0x73, 0x3E, false}},
        KeyCase{"F12", KEY_F12, XKB_KEY_F12, false, {0x7B, 0x58, false}},
        KeyCase{"A", KEY_A, XKB_KEY_a, false, {'A', 0x1E, false}},
        KeyCase{"V", KEY_V, XKB_KEY_v, false, {'V', 0x2F, false}},
        KeyCase{"1", KEY_1, XKB_KEY_1, false, {'1', 0x02, false}},
        KeyCase{"0", KEY_0, XKB_KEY_0, false, {'0', 0x0B, false}},
        KeyCase{"minus", KEY_MINUS, XKB_KEY_minus, false, {0xBD, 0x0C, false}},
        // Modifiers: one virtual key each side; scan code and extended flag tell them apart.
        KeyCase{"left Shift", KEY_LEFTSHIFT, XKB_KEY_Shift_L, false, {0x10, 0x2A, false}},
        KeyCase{"right Shift", KEY_RIGHTSHIFT, XKB_KEY_Shift_R, false, {0x10, 0x36, false}},
        KeyCase{"left Ctrl", KEY_LEFTCTRL, XKB_KEY_Control_L, false, {0x11, 0x1D, false}},
        KeyCase{"right Ctrl", KEY_RIGHTCTRL, XKB_KEY_Control_R, false, {0x11, 0x1D, true}},
        KeyCase{"left Alt", KEY_LEFTALT, XKB_KEY_Alt_L, false, {0x12, 0x38, false}},
        KeyCase{"right Alt as AltGr",
                KEY_RIGHTALT,
                XKB_KEY_ISO_Level3_Shift,
                false,
                {0x12, 0x38, true}},
        // The navigation block is extended; the keypad's keys follow Num Lock.
        KeyCase{"Left", KEY_LEFT, XKB_KEY_Left, false, {0x25, 0x4B, true}},
        KeyCase{"Delete", KEY_DELETE, XKB_KEY_Delete, false, {0x2E, 0x53, true}},
        KeyCase{"keypad 7, Num Lock on", KEY_KP7, XKB_KEY_KP_Home, true, {0x67, 0x47, false}},
        KeyCase{"keypad 7, Num Lock off", KEY_KP7, XKB_KEY_KP_Home, false, {0x24, 0x47, false}},
        KeyCase{
            "keypad point, Num Lock on", KEY_KPDOT, XKB_KEY_KP_Delete, true, {0x6E, 0x53, false}},
        KeyCase{"keypad minus", KEY_KPMINUS, XKB_KEY_KP_Subtract, false, {0x6D, 0x4A, false}},
        // Other layouts: letters and punctuation follow the layout, keeping the key's scan code.
        KeyCase{"German Z (the US Y key)", KEY_Y, XKB_KEY_z, false, {'Z', 0x15, false}},
        KeyCase{"French A (the US Q key)", KEY_Q, XKB_KEY_a, false, {'A', 0x10, false}},
        KeyCase{"French 1 key (types &)", KEY_1, XKB_KEY_ampersand, false, {'1', 0x02, false}},
        KeyCase{"Russian ф (the US A key)", KEY_A, XKB_KEY_Cyrillic_ef, false, {'A', 0x1E, false}},
        // A keymap that puts keys anywhere (as typing tools do): the keysym's meaning wins, with
        // the scan code of the US key that means it; a character without one is VK_PACKET.
        KeyCase{"7 where Esc is", KEY_ESC, XKB_KEY_7, false, {'7', 0x08, false}},
        KeyCase{"Return where 2 is", KEY_2, XKB_KEY_Return, false, {0x0D, 0x03, false}},
        KeyCase{"Escape where F1 is", KEY_F1, XKB_KEY_Escape, false, {0x1B, 0x01, false}},
        KeyCase{"Caps Lock made Ctrl", KEY_CAPSLOCK, XKB_KEY_Control_L, false, {0x11, 0x1D, false}},
        KeyCase{"full-width 1 where Esc is", KEY_ESC, 0x0100FF11, false, {0xE7, 0, false}},
        KeyCase{"Chinese character where F5 is", KEY_F5, 0x01004E2D, false, {0xE7, 0, false}},
        KeyCase{"Alt where Tab is", KEY_TAB, XKB_KEY_Alt_L, false, {0x12, 0x38, false}}),
    [](const testing::TestParamInfo<KeyCase>& info) {
        std::string name;
        for (const char* character = info.param.name; *character != '\0'; ++character) {
            name += std::isalnum(static_cast<unsigned char>(*character)) ? *character : '_';
        }
        return name;
    });

TEST(EvdevKeyMap, KeysWithoutAWin32CounterpartGiveNothing) {
    EXPECT_FALSE(KeyFromEvdev(KEY_MUTE, XKB_KEY_XF86AudioMute, false).has_value());
    EXPECT_FALSE(KeyFromEvdev(0x2FF, XKB_KEY_NoSymbol, false).has_value());
}

}  // namespace
}  // namespace layer::host
