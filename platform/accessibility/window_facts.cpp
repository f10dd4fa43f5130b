// The window facts behind an accessible description, read from the window table.
#include "platform/accessibility/window_facts.h"

#include <strings.h>

#include <algorithm>

#include "platform/user/window.h"
#include "platform/user/window_class.h"
#include "platform/win32.h"

namespace layer::accessibility {

namespace {

std::string ClassNameOf(const user::Window& window) {
    return window.windowClass != nullptr ? window.windowClass->name : std::string();
}

bool EnabledWithAncestors(const user::Window& window) {
    for (const user::Window* current = &window; current != nullptr;
         current = current->parent != nullptr ? user::LookupWindow(current->parent) : nullptr) {
        if ((current->style & WS_DISABLED) != 0) {
            return false;
        }
    }
    return true;
}

// The facts without the label's text, so that finding a label does not look for its label.
WindowFacts OwnFactsOf(const user::Window& window) {
    WindowFacts facts;
    facts.className = ClassNameOf(window);
    facts.style = window.style;
    facts.exStyle = window.exStyle;
    facts.text = window.text;
    facts.topLevel = window.parent == nullptr;
    facts.showing = user::IsReallyVisible(window);
    facts.enabled = EnabledWithAncestors(window);
    facts.focused = GetFocus() == window.handle;
    facts.active = facts.topLevel && GetActiveWindow() == window.handle;
    return facts;
}

// True when a label is read before the field: it ends left of the field's start, or above its top.
// A label after the field (a unit such as "people") does not name it.
bool StandsBefore(const RECT& label, const RECT& field) {
    return label.right <= field.left || label.bottom <= field.top;
}

}  // namespace

WindowFacts FactsOf(HWND handle) {
    const user::Window* window = user::LookupWindow(handle);
    if (window == nullptr) {
        return {};
    }
    WindowFacts facts = OwnFactsOf(*window);
    if (HWND label = LabelOf(handle)) {
        facts.labelText = user::LookupWindow(label)->text;
    }
    return facts;
}

HWND LabelOf(HWND handle) {
    const user::Window* window = user::LookupWindow(handle);
    if (window == nullptr || window->parent == nullptr ||
        strcasecmp(ClassNameOf(*window).c_str(), "Edit") != 0) {
        return nullptr;
    }
    const user::Window* parent = user::LookupWindow(window->parent);
    if (parent == nullptr) {
        return nullptr;
    }
    const std::vector<HWND>& siblings = parent->children;
    auto position = std::find(siblings.begin(), siblings.end(), handle);
    while (position != siblings.begin()) {
        --position;
        const user::Window* sibling = user::LookupWindow(*position);
        if (sibling == nullptr || (sibling->style & WS_VISIBLE) == 0) {
            continue;
        }
        if (NamesFollowingEntry(OwnFactsOf(*sibling)) &&
            StandsBefore(sibling->windowRect, window->windowRect)) {
            return sibling->handle;
        }
        break;
    }
    // An entry in a group box with no label of its own is named by the box, as a caption over a
    // group of fields names the field.
    const WindowFacts parentFacts = OwnFactsOf(*parent);
    if (!parentFacts.topLevel && strcasecmp(parentFacts.className.c_str(), "Button") == 0 &&
        (parentFacts.style & BS_TYPEMASK) == BS_GROUPBOX) {
        return parent->handle;
    }
    return nullptr;
}

}  // namespace layer::accessibility
