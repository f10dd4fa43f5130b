// What an assistive technology is told about one window: its role, name and states, worked out
// from the window's class, styles and state alone, the way the system's accessibility proxies
// describe standard windows. Pure: the facts are gathered elsewhere (window_facts.cpp).
#pragma once

#include <cstdint>
#include <string>

#include "platform/api/types.h"

namespace layer::accessibility {

enum class Role {
    Application,  // the program itself, parent of its top-level windows
    Frame,        // a top-level window with a caption
    Alert,        // the message box
    Window,       // a top-level window without a caption
    PushButton,
    Panel,  // a group box
    Entry,  // a single-line edit control
    Label,  // static text, and windows of classes the layer does not know
};

// States as bits, so that a description compares and prints as one number.
enum State : uint32_t {
    kShowing = 1u << 0,    // the window and all its ancestors are visible
    kVisible = 1u << 1,    // the window itself has WS_VISIBLE
    kEnabled = 1u << 2,    // the window and all its ancestors are enabled
    kFocusable = 1u << 3,  // it can take the keyboard focus
    kFocused = 1u << 4,
    kActive = 1u << 5,    // the active top-level window
    kDefault = 1u << 6,   // a default push button
    kEditable = 1u << 7,  // an edit control without ES_READONLY
    kSingleLine = 1u << 8,
    kPassword = 1u << 9,  // ES_PASSWORD: the text is not given out
};

// The facts about a window that its description depends on.
struct WindowFacts {
    std::string className;  // as registered; compared without regard to case
    DWORD style = 0;
    DWORD exStyle = 0;
    std::string text;  // the window text, GBK
    bool topLevel = false;
    bool showing = false;  // visible together with every ancestor
    bool enabled = false;  // enabled together with every ancestor
    bool focused = false;
    bool active = false;  // the active top-level window
    // The text of the label this window is named by (see LabelFor in window_facts.h), GBK.
    std::string labelText;
};

struct AccessibleDescription {
    Role role = Role::Label;
    std::string name;  // UTF-8
    uint32_t states = 0;
    bool clickable = false;  // offers the "click" action
    bool hasText = false;    // exposes its text through the text interface
    bool editable = false;   // and takes edits through it

    bool operator==(const AccessibleDescription&) const = default;
};

AccessibleDescription Describe(const WindowFacts& facts);

// A caption as it is spoken: every single "&" (the mnemonic marker) dropped, "&&" kept as "&".
std::string WithoutMnemonic(const std::string& caption);

// True when the class name is that of a label: Static, or a class the layer does not know. The
// entry takes its name from such a window before it.
bool NamesFollowingEntry(const WindowFacts& facts);

}  // namespace layer::accessibility
