// The Wayland host keeps the layer's Shift, Ctrl and Alt in step with the compositor's modifier
// state, making up the key events that the compositor did not send.
#include "platform/host/wayland/modifier_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace layer::host {
namespace {

constexpr KeyCode kLeftCtrl{0x11, 0x1D, false};
constexpr KeyCode kRightShift{0x10, 0x36, false};

// Key events as "down 11/1d" and "up 12/38", virtual key and scan code in hex.
std::vector<std::string> Described(const std::vector<InputEvent>& events) {
    std::vector<std::string> described;
    for (const InputEvent& event : events) {
        char text[32];
        std::snprintf(text, sizeof text, "%s %x/%x",
                      event.kind == InputEvent::Kind::KeyDown ? "down" : "up", event.virtualKey,
                      event.scanCode);
        described.push_back(text);
    }
    return described;
}

using Events = std::vector<std::string>;

TEST(ModifierKeys, ModifiersSetWithoutKeysAreMadeUpAndTakenBack) {
    // A virtual keyboard that sets Ctrl for Ctrl+V sends no key for Ctrl.
    ModifierKeys keys;
    EXPECT_EQ((Events{"down 11/1d"}), Described(keys.Follow(false, true, false)));
    EXPECT_EQ(Events{}, Described(keys.Follow(false, true, false)));
    EXPECT_EQ((Events{"up 11/1d"}), Described(keys.Follow(false, false, false)));
    EXPECT_EQ((Events{"down 10/2a", "down 12/38"}), Described(keys.Follow(true, false, true)));
    EXPECT_EQ((Events{"up 10/2a", "up 12/38"}), Described(keys.Follow(false, false, false)));
}

TEST(ModifierKeys, ModifiersOfRealKeysNeedNothingMadeUp) {
    ModifierKeys keys;
    keys.KeyReported(kLeftCtrl, true);
    EXPECT_EQ(Events{}, Described(keys.Follow(false, true, false)));
    keys.KeyReported(kLeftCtrl, false);
    EXPECT_EQ(Events{}, Described(keys.Follow(false, false, false)));
    // Either Shift key holds Shift; the layer hears only the real ones.
    keys.KeyReported(kRightShift, true);
    EXPECT_EQ(Events{}, Described(keys.Follow(true, false, false)));
}

TEST(ModifierKeys, AKeyHeldWhenTheKeyboardCameIsMadeUpUntilItIsLetGo) {
    // Shift was down before the window got the keyboard: its release is not reported either.
    ModifierKeys keys;
    EXPECT_EQ((Events{"down 10/2a"}), Described(keys.Follow(true, false, false)));
    EXPECT_EQ((Events{"up 10/2a"}), Described(keys.Follow(false, false, false)));
}

TEST(ModifierKeys, LeavingLetsEveryModifierGo) {
    ModifierKeys keys;
    keys.KeyReported(kLeftCtrl, true);
    keys.Follow(false, true, true);
    EXPECT_EQ((Events{"up 11/1d", "up 12/38"}), Described(keys.ReleaseAll()));
    EXPECT_EQ(Events{}, Described(keys.ReleaseAll()));
    // Nothing is left held: Ctrl active again is made up again.
    EXPECT_EQ((Events{"down 11/1d"}), Described(keys.Follow(false, true, false)));
}

}  // namespace
}  // namespace layer::host
