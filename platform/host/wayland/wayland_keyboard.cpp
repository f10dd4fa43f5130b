// Keyboard events through xkbcommon to the layer's keys and text.
#include "platform/host/wayland/wayland_keyboard.h"

#include <sys/mman.h>
#include <unistd.h>
#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/host/wayland/evdev_key_map.h"
#include "platform/host/wayland/wayland_top_level.h"

namespace layer::host {

namespace {

// xkb numbers keys as the X server did: the evdev code plus 8.
constexpr uint32_t kXkbKeyOffset = 8;
// Keymaps are tens of kilobytes; anything far beyond is refused rather than mapped.
constexpr uint32_t kLargestKeymap = 16u << 20;

bool HasControlCharacter(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char byte) {
        const auto value = static_cast<unsigned char>(byte);
        return value < 0x20 || value == 0x7F;
    });
}

// The locale whose compose sequences apply, as the C library would pick it.
const char* ComposeLocale() {
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            return value;
        }
    }
    return "C";
}

}  // namespace

const wl_keyboard_listener WaylandKeyboard::kListener = {
    [](void* data, wl_keyboard*, uint32_t format, int32_t descriptor, uint32_t size) {
        static_cast<WaylandKeyboard*>(data)->Keymap(format, descriptor, size);
    },
    [](void* data, wl_keyboard*, uint32_t, wl_surface* surface, wl_array*) {
        static_cast<WaylandKeyboard*>(data)->Enter(surface);
    },
    [](void* data, wl_keyboard*, uint32_t, wl_surface* surface) {
        static_cast<WaylandKeyboard*>(data)->Leave(surface);
    },
    [](void* data, wl_keyboard*, uint32_t serial, uint32_t, uint32_t key, uint32_t state) {
        static_cast<WaylandKeyboard*>(data)->Key(serial, key, state);
    },
    [](void* data, wl_keyboard*, uint32_t, uint32_t depressed, uint32_t latched, uint32_t locked,
       uint32_t group) {
        static_cast<WaylandKeyboard*>(data)->Modifiers(depressed, latched, locked, group);
    },
    [](void* data, wl_keyboard*, int32_t rate, int32_t delay) {
        static_cast<WaylandKeyboard*>(data)->RepeatInfo(rate, delay);
    },
};

WaylandKeyboard::WaylandKeyboard(wl_keyboard* keyboard, InputTarget& target)
    : keyboard_(keyboard), target_(target), context_(xkb_context_new(XKB_CONTEXT_NO_FLAGS)) {
    wl_keyboard_add_listener(keyboard_, &kListener, this);
}

WaylandKeyboard::~WaylandKeyboard() {
    if (wl_proxy_get_version(reinterpret_cast<wl_proxy*>(keyboard_)) >=
        WL_KEYBOARD_RELEASE_SINCE_VERSION) {
        wl_keyboard_release(keyboard_);
    } else {
        wl_keyboard_destroy(keyboard_);
    }
    xkb_compose_state_unref(compose_);
    xkb_compose_table_unref(composeTable_);
    xkb_state_unref(state_);
    xkb_keymap_unref(keymap_);
    xkb_context_unref(context_);
}

void WaylandKeyboard::Keymap(uint32_t format, int descriptor, uint32_t size) {
    // The keymap comes from the compositor as a file to map; it is checked like any outside data,
    // and a keymap that cannot be read leaves the one before in force.
    if (format != WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 || size == 0 || size > kLargestKeymap ||
        context_ == nullptr) {
        close(descriptor);
        return;
    }
    void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0);
    close(descriptor);
    if (text == MAP_FAILED) {
        return;
    }
    const auto* bytes = static_cast<const char*>(text);
    xkb_keymap* keymap =
        xkb_keymap_new_from_buffer(context_, bytes, strnlen(bytes, size), XKB_KEYMAP_FORMAT_TEXT_V1,
                                   XKB_KEYMAP_COMPILE_NO_FLAGS);
    munmap(text, size);
    xkb_state* state = keymap != nullptr ? xkb_state_new(keymap) : nullptr;
    if (state == nullptr) {
        std::fprintf(stderr, "The compositor's keymap could not be read; the one before stays.\n");
        xkb_keymap_unref(keymap);
        return;
    }
    // The keys held were pressed under the old keymap; they are let go under it.
    ReleaseAll();
    xkb_state_unref(state_);
    xkb_keymap_unref(keymap_);
    keymap_ = keymap;
    state_ = state;
}

HWND WaylandKeyboard::FocusWindow() const {
    const WaylandTopLevel* window = focus_ != nullptr ? target_.WindowOn(focus_) : nullptr;
    return window != nullptr ? window->Window() : nullptr;
}

void WaylandKeyboard::Enter(wl_surface* surface) {
    if (surface == nullptr || target_.WindowOn(surface) == nullptr) {
        return;
    }
    // Keys already down when the keyboard came are not presses; the modifiers among them arrive
    // as the modifier state that follows.
    focus_ = surface;
    target_.KeyboardFocusChanged();
}

void WaylandKeyboard::Leave(wl_surface* surface) {
    if (surface != nullptr && surface != focus_) {
        return;
    }
    ReleaseAll();
    focus_ = nullptr;
    target_.KeyboardFocusChanged();
}

void WaylandKeyboard::SurfaceGone(wl_surface* surface) {
    if (surface == focus_) {
        Leave(surface);
    }
}

void WaylandKeyboard::ReleaseAll() {
    repeatKey_.reset();
    if (compose_ != nullptr) {
        xkb_compose_state_reset(compose_);
    }
    for (uint32_t key : held_) {
        if (std::optional<KeyCode> code = state_ != nullptr ? CodeOf(key) : std::nullopt) {
            modifiers_.KeyReported(*code, false);
            RaiseKey(InputEvent::Kind::KeyUp, *code, false);
        }
    }
    held_.clear();
    for (InputEvent up : modifiers_.ReleaseAll()) {
        up.window = FocusWindow();
        target_.Raise(up);
    }
}

bool WaylandKeyboard::ModifierActive(const char* name) const {
    return state_ != nullptr &&
           xkb_state_mod_name_is_active(state_, name, XKB_STATE_MODS_EFFECTIVE) > 0;
}

void WaylandKeyboard::Key(uint32_t serial, uint32_t key, uint32_t state) {
    if (state_ == nullptr || focus_ == nullptr) {
        return;
    }
    const bool down = state == WL_KEYBOARD_KEY_STATE_PRESSED;
    if (down) {
        target_.NoteUserSerial(serial);
        held_.push_back(key);
        Press(key, false);
        if (repeatRate_ > 0 && xkb_keymap_key_repeats(keymap_, key + kXkbKeyOffset)) {
            repeatKey_ = key;
            nextRepeat_ = Clock::now() + std::chrono::milliseconds(repeatDelay_);
        }
        return;
    }
    const auto found = std::find(held_.begin(), held_.end(), key);
    if (found == held_.end()) {
        return;  // pressed before the keyboard came, or let go already
    }
    held_.erase(found);
    if (repeatKey_ == key) {
        repeatKey_.reset();
    }
    if (std::optional<KeyCode> code = CodeOf(key)) {
        modifiers_.KeyReported(*code, false);
        RaiseKey(InputEvent::Kind::KeyUp, *code, false);
    }
}

std::optional<KeyCode> WaylandKeyboard::CodeOf(uint32_t key) const {
    const uint32_t xkbKey = key + kXkbKeyOffset;
    const xkb_keysym_t* symbols = nullptr;
    const int count = xkb_keymap_key_get_syms_by_level(
        keymap_, xkbKey, xkb_state_key_get_layout(state_, xkbKey), 0, &symbols);
    return KeyFromEvdev(key, count > 0 ? symbols[0] : 0, ModifierActive(XKB_MOD_NAME_NUM));
}

void WaylandKeyboard::RaiseKey(InputEvent::Kind kind, const KeyCode& code, bool repeat) {
    InputEvent event;
    event.kind = kind;
    event.window = FocusWindow();
    event.virtualKey = code.virtualKey;
    event.scanCode = code.scanCode;
    event.extended = code.extended;
    event.repeat = repeat;
    target_.Raise(event);
}

void WaylandKeyboard::Press(uint32_t key, bool repeat) {
    const uint32_t xkbKey = key + kXkbKeyOffset;
    if (std::optional<KeyCode> code = CodeOf(key)) {
        if (!repeat) {
            modifiers_.KeyReported(*code, true);
        }
        RaiseKey(InputEvent::Kind::KeyDown, *code, repeat);
    }
    // With Alt held (and no Ctrl, which would make it AltGr) a key is a shortcut: Windows gives
    // it as WM_SYSCHAR from the key-down, never as typed text.
    if (ModifierActive(XKB_MOD_NAME_ALT) && !ModifierActive(XKB_MOD_NAME_CTRL)) {
        return;
    }
    std::string text = repeat ? std::string() : TypedText(xkbKey);
    if (repeat) {
        char buffer[64] = {};
        xkb_state_key_get_utf8(state_, xkbKey, buffer, sizeof buffer);
        text = buffer;
    }
    // Enter, Tab, Backspace, Esc and Ctrl+letter reach the layer as keys; their control
    // characters are the layer's to make, as TranslateMessage does.
    if (text.empty() || HasControlCharacter(text)) {
        return;
    }
    InputEvent typed;
    typed.kind = InputEvent::Kind::Text;
    typed.window = FocusWindow();
    typed.text = std::move(text);
    target_.Raise(typed);
}

void WaylandKeyboard::LoadCompose() {
    if (composeTried_) {
        return;
    }
    composeTried_ = true;
    composeTable_ =
        xkb_compose_table_new_from_locale(context_, ComposeLocale(), XKB_COMPOSE_COMPILE_NO_FLAGS);
    if (composeTable_ != nullptr) {
        compose_ = xkb_compose_state_new(composeTable_, XKB_COMPOSE_STATE_NO_FLAGS);
    }
}

std::string WaylandKeyboard::TypedText(uint32_t xkbKey) {
    // The compose sequences are read on the first key typed: the locale's table costs a few
    // milliseconds that start-up need not pay.
    LoadCompose();
    char buffer[64] = {};
    if (compose_ != nullptr) {
        xkb_compose_state_feed(compose_, xkb_state_key_get_one_sym(state_, xkbKey));
        switch (xkb_compose_state_get_status(compose_)) {
            case XKB_COMPOSE_COMPOSING:
                return {};
            case XKB_COMPOSE_COMPOSED:
                xkb_compose_state_get_utf8(compose_, buffer, sizeof buffer);
                xkb_compose_state_reset(compose_);
                return buffer;
            case XKB_COMPOSE_CANCELLED:
                xkb_compose_state_reset(compose_);
                return {};
            case XKB_COMPOSE_NOTHING:
                break;
        }
    }
    xkb_state_key_get_utf8(state_, xkbKey, buffer, sizeof buffer);
    return buffer;
}

void WaylandKeyboard::Modifiers(uint32_t depressed, uint32_t latched, uint32_t locked,
                                uint32_t group) {
    if (state_ == nullptr) {
        return;
    }
    xkb_state_update_mask(state_, depressed, latched, locked, 0, 0, group);
    if (focus_ == nullptr) {
        return;
    }
    for (InputEvent event :
         modifiers_.Follow(ModifierActive(XKB_MOD_NAME_SHIFT), ModifierActive(XKB_MOD_NAME_CTRL),
                           ModifierActive(XKB_MOD_NAME_ALT))) {
        event.window = FocusWindow();
        target_.Raise(event);
    }
}

void WaylandKeyboard::RepeatInfo(int32_t rate, int32_t delay) {
    // Rates above a thousand a second would repeat faster than the tick count counts.
    repeatRate_ = std::clamp(rate, 0, 1000);
    repeatDelay_ = std::clamp(delay, 0, 10000);
    if (repeatRate_ == 0) {
        repeatKey_.reset();
    }
}

std::optional<WaylandKeyboard::Clock::time_point> WaylandKeyboard::NextRepeat() const {
    if (!repeatKey_ || focus_ == nullptr) {
        return std::nullopt;
    }
    return nextRepeat_;
}

void WaylandKeyboard::Repeat(Clock::time_point now) {
    if (!repeatKey_ || focus_ == nullptr || repeatRate_ <= 0 || now < nextRepeat_) {
        return;
    }
    const auto interval = std::chrono::milliseconds(std::max(1, 1000 / repeatRate_));
    Press(*repeatKey_, true);
    nextRepeat_ += interval;
    // A program that was busy gets one repeat for the time it missed, not a burst.
    if (nextRepeat_ <= now) {
        nextRepeat_ = now + interval;
    }
}

}  // namespace layer::host
