// The text-input protocol's client side.
#include "platform/host/wayland/text_input.h"

#include <text-input-unstable-v3-client-protocol.h>

#include "platform/host/wayland/wayland_top_level.h"

namespace layer::host {

// The handlers follow the protocol's event order: enter, leave, preedit_string, commit_string,
// delete_surrounding_text, done. Preedit text and deletions are ignored. Committed text (null as
// empty) replaces any earlier text and waits for done.
const zwp_text_input_v3_listener TextInput::kListener = {
    [](void* data, zwp_text_input_v3*, wl_surface* surface) {
        static_cast<TextInput*>(data)->Enter(surface);
    },
    [](void* data, zwp_text_input_v3*, wl_surface*) { static_cast<TextInput*>(data)->Leave(); },
    [](void*, zwp_text_input_v3*, const char*, int32_t, int32_t) {},  // preedit_string
    [](void* data, zwp_text_input_v3*, const char* text) {
        static_cast<TextInput*>(data)->committed_ = text != nullptr ? text : "";
    },
    [](void*, zwp_text_input_v3*, uint32_t, uint32_t) {},  // delete_surrounding_text
    [](void* data, zwp_text_input_v3*, uint32_t) { static_cast<TextInput*>(data)->Done(); },
};

// The listener holds this, so the object must not move or be freed while input_ lives.
TextInput::TextInput(zwp_text_input_manager_v3* manager, wl_seat* seat, InputTarget& target)
    : input_(zwp_text_input_manager_v3_get_text_input(manager, seat)), target_(target) {
    zwp_text_input_v3_add_listener(input_, &kListener, this);
}

TextInput::~TextInput() {
    zwp_text_input_v3_destroy(input_);
}

// Surfaces that are not the program's windows leave the focus as it was. The enable and the
// content type take effect only with the commit that follows.
void TextInput::Enter(wl_surface* surface) {
    if (surface == nullptr || target_.WindowOn(surface) == nullptr) {
        return;
    }
    focus_ = surface;
    enabled_ = true;
    zwp_text_input_v3_enable(input_);
    zwp_text_input_v3_set_content_type(input_, ZWP_TEXT_INPUT_V3_CONTENT_HINT_NONE,
                                       ZWP_TEXT_INPUT_V3_CONTENT_PURPOSE_NORMAL);
    zwp_text_input_v3_commit(input_);
}

// Pending text is dropped. The disable is sent only after an enable, so a leave without an
// accepted enter sends nothing.
void TextInput::Leave() {
    committed_.clear();
    focus_ = nullptr;
    if (enabled_) {
        enabled_ = false;
        zwp_text_input_v3_disable(input_);
        zwp_text_input_v3_commit(input_);
    }
}

// The text is taken and cleared whether or not it is delivered. The window is looked up again
// because it may be gone since Enter. Empty text raises nothing, and any other text goes as one
// Text event.
void TextInput::Done() {
    std::string text = std::move(committed_);
    committed_.clear();
    const WaylandTopLevel* window = focus_ != nullptr ? target_.WindowOn(focus_) : nullptr;
    if (text.empty() || window == nullptr) {
        return;
    }
    InputEvent typed;
    typed.kind = InputEvent::Kind::Text;
    typed.window = window->Window();
    typed.text = std::move(text);
    target_.Raise(typed);
}

}  // namespace layer::host
