// The input method, where the compositor offers one (text-input, version 3): while one of the
// program's windows has the keyboard the input method is enabled for it, and the text it commits
// (a Chinese word, full-width digits) reaches the layer as typed text. Its composing text is the
// input method's own to show; the layer's controls show only what is committed.
#pragma once

#include <wayland-client.h>

#include <string>

#include "platform/host/wayland/input_target.h"

struct zwp_text_input_manager_v3;
struct zwp_text_input_v3;
struct zwp_text_input_v3_listener;

namespace layer::host {

class TextInput {
  public:
    TextInput(zwp_text_input_manager_v3* manager, wl_seat* seat, InputTarget& target);
    TextInput(const TextInput&) = delete;
    TextInput& operator=(const TextInput&) = delete;
    ~TextInput();

  private:
    void Enter(wl_surface* surface);
    void Leave();
    void Done();

    static const zwp_text_input_v3_listener kListener;

    zwp_text_input_v3* input_;
    InputTarget& target_;
    wl_surface* focus_ = nullptr;
    bool enabled_ = false;
    std::string committed_;  // text of the commit the next done applies
};

}  // namespace layer::host
