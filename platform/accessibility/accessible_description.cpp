// The mapping from a window's class, styles and state to what an assistive technology is told.
#include "platform/accessibility/accessible_description.h"

#include <strings.h>

#include "platform/gdi/text/code_page.h"
#include "platform/win32.h"

namespace layer::accessibility {

namespace {

enum class Kind { Button, Edit, Static, MessageBox, Other };

// Button, Edit and Static are matched without regard to case, as class names are registered.
// "#32770" has no letters, so an exact comparison is enough. Any other name, including a
// misspelled standard one, becomes Other and is described as a label.
Kind KindOf(const std::string& className) {
    if (strcasecmp(className.c_str(), "Button") == 0) {
        return Kind::Button;
    }
    if (strcasecmp(className.c_str(), "Edit") == 0) {
        return Kind::Edit;
    }
    if (strcasecmp(className.c_str(), "Static") == 0) {
        return Kind::Static;
    }
    if (className == "#32770") {
        return Kind::MessageBox;
    }
    return Kind::Other;
}

// kVisible comes from the window's own WS_VISIBLE bit, while kShowing needs every ancestor visible
// too. A WS_VISIBLE child of a hidden parent therefore gets kVisible without kShowing.
uint32_t CommonStates(const WindowFacts& facts) {
    uint32_t states = 0;
    if (facts.showing) {
        states |= kShowing;
    }
    if ((facts.style & WS_VISIBLE) != 0) {
        states |= kVisible;
    }
    if (facts.enabled) {
        states |= kEnabled;
    }
    if (facts.focused) {
        states |= kFocused;
    }
    return states;
}

AccessibleDescription DescribeTopLevel(const WindowFacts& facts, Kind kind) {
    AccessibleDescription description;
    if (kind == Kind::MessageBox) {
        description.role = Role::Alert;
    } else {
        // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME. The comparison with == demands both,
        // so a window with only a thin border is a Window, not a Frame.
        description.role = (facts.style & WS_CAPTION) == WS_CAPTION ? Role::Frame : Role::Window;
    }
    // The top-level name keeps any "&" as written: only buttons, edit labels and prefix-processing
    // statics drop mnemonic markers.
    description.name = text::Utf8FromAnsi(facts.text);
    description.states = CommonStates(facts);
    if (facts.enabled) {
        description.states |= kFocusable;
    }
    if (facts.active) {
        description.states |= kActive;
    }
    return description;
}

AccessibleDescription DescribeButton(const WindowFacts& facts) {
    AccessibleDescription description;
    description.name = text::Utf8FromAnsi(WithoutMnemonic(facts.text));
    description.states = CommonStates(facts);
    // Group boxes return early as Panel, so they are never clickable, focusable or default.
    if ((facts.style & BS_TYPEMASK) == BS_GROUPBOX) {
        description.role = Role::Panel;
        return description;
    }
    description.role = Role::PushButton;
    description.clickable = true;
    if (facts.enabled) {
        description.states |= kFocusable;
    }
    if ((facts.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
        description.states |= kDefault;
    }
    return description;
}

AccessibleDescription DescribeEdit(const WindowFacts& facts) {
    AccessibleDescription description;
    description.role = Role::Entry;
    // An entry is named by its label's text, not its own text, which is its content and is read
    // through the text interface (hasText).
    description.name = text::Utf8FromAnsi(WithoutMnemonic(facts.labelText));
    description.states = CommonStates(facts);
    description.hasText = true;
    if (facts.enabled) {
        description.states |= kFocusable;
    }
    if ((facts.style & ES_MULTILINE) == 0) {
        description.states |= kSingleLine;
    }
    // Both conditions are needed, so a disabled entry is never editable even without ES_READONLY.
    // kEditable and the editable flag are always set together.
    if ((facts.style & ES_READONLY) == 0 && facts.enabled) {
        description.states |= kEditable;
        description.editable = true;
    }
    if ((facts.style & ES_PASSWORD) != 0) {
        description.states |= kPassword;
    }
    return description;
}

AccessibleDescription DescribeLabel(const WindowFacts& facts, bool stripMnemonic) {
    AccessibleDescription description;
    description.role = Role::Label;
    // Static controls with SS_NOPREFIX, and unknown classes, keep "&" as written.
    description.name = text::Utf8FromAnsi(stripMnemonic ? WithoutMnemonic(facts.text) : facts.text);
    description.states = CommonStates(facts);
    description.hasText = true;
    return description;
}

}  // namespace

// Example: "&Save && Exit" becomes "Save & Exit". A single "&" at the very end is dropped. A lead
// byte in the last position has no trail byte, so it is treated as a single byte.
std::string WithoutMnemonic(const std::string& caption) {
    std::string spoken;
    spoken.reserve(caption.size());
    for (size_t index = 0; index < caption.size(); ++index) {
        const unsigned char byte = static_cast<unsigned char>(caption[index]);
        if (text::IsLeadByte(byte) && index + 1 < caption.size()) {
            // A trail byte may equal '&'; double-byte characters are copied whole.
            spoken.append(caption, index, 2);
            ++index;
            continue;
        }
        if (byte == '&') {
            // "&&" gives one "&" and skips the second. "&&&x" traces to "&x": the pair gives "&",
            // the third "&" is dropped before "x".
            if (index + 1 < caption.size() && caption[index + 1] == '&') {
                spoken.push_back('&');
                ++index;
            }
            continue;
        }
        spoken.push_back(static_cast<char>(byte));
    }
    return spoken;
}

bool NamesFollowingEntry(const WindowFacts& facts) {
    const Kind kind = KindOf(facts.className);
    // Top-level windows never name an entry. Among children, only Static and unknown classes do;
    // buttons, entries and child "#32770" windows do not.
    return !facts.topLevel && (kind == Kind::Static || kind == Kind::Other);
}

AccessibleDescription Describe(const WindowFacts& facts) {
    const Kind kind = KindOf(facts.className);
    // Being top-level is tested before the class, so a top-level window of any class is a Frame,
    // Window or Alert.
    if (facts.topLevel) {
        return DescribeTopLevel(facts, kind);
    }
    switch (kind) {
        case Kind::Button:
            return DescribeButton(facts);
        case Kind::Edit:
            return DescribeEdit(facts);
        case Kind::Static:
            return DescribeLabel(facts, (facts.style & SS_NOPREFIX) == 0);
        // A "#32770" window that is a child is not an Alert; like unknown classes, it falls
        // through to a label.
        case Kind::MessageBox:
        case Kind::Other:
            break;
    }
    // Windows of classes the layer does not know: a label named by its window text, as the
    // system's proxies name an unknown client window.
    return DescribeLabel(facts, false);
}

}  // namespace layer::accessibility
