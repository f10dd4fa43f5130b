// The handle table and the geometry helpers that every part of the window manager shares.
#include "platform/user/window.h"

#include <algorithm>

#include "common/invariant.h"
#include "platform/api/kernel32.h"

namespace layer::user {

// Never destroyed: a process that ends with windows open (log-off, the fatal error box) leaves them
// to the system as Windows does, and what they hold stays reachable to the end.
WindowTable& WindowTable::Instance() {
    // Initialised on the first call. Because the reference is bound to a heap object, no
    // destructor is registered for the table at exit.
    static WindowTable& table = *new WindowTable;
    return table;
}

Window& WindowTable::Add() {
    // The record is owned through a unique_ptr. The reference returned stays valid while the map
    // grows or rebalances, until Remove erases that handle.
    auto window = std::make_unique<Window>();
    // Handles step by two from a fixed base, like the system's own, and are never issued twice.
    window->handle = reinterpret_cast<HWND>(nextHandle_);
    nextHandle_ += 2;
    // The reference is taken before the move, because the unique_ptr is empty afterwards.
    Window& record = *window;
    // Keyed by the handle's integer value. nextHandle_ only grows, so emplace never meets an
    // existing key.
    windows_.emplace(reinterpret_cast<uintptr_t>(record.handle), std::move(window));
    return record;
}

Window* WindowTable::Find(HWND handle) const {
    // Any handle value, even one never issued, is only used as a map key and is never
    // dereferenced. An unknown value simply misses.
    auto found = windows_.find(reinterpret_cast<uintptr_t>(handle));
    return found == windows_.end() ? nullptr : found->second.get();
}

void WindowTable::Remove(HWND handle) {
    // The handle is dropped from the top-level order first, so that order keeps no handle without
    // a record. Erasing the map entry destroys the Window, so any reference taken from Add or Find
    // for it dangles afterwards.
    std::erase(topLevel_, handle);
    windows_.erase(reinterpret_cast<uintptr_t>(handle));
}

// Handles come out in ascending numeric order. Since handles only grow, that is creation order,
// not stacking order.
std::vector<HWND> WindowTable::All() const {
    std::vector<HWND> handles;
    handles.reserve(windows_.size());
    for (const auto& [value, window] : windows_) {
        handles.push_back(window->handle);
    }
    return handles;
}

Window* LookupWindowOrFail(HWND handle) {
    Window* window = WindowTable::Instance().Find(handle);
    if (window == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    }
    return window;
}

std::vector<HWND>& SiblingList(const Window& window) {
    if (window.parent != nullptr) {
        Window* parent = LookupWindow(window.parent);
        // A child's parent record must still exist while the child does. The invariant check
        // guards the dereference below.
        CHECK_INVARIANT(parent != nullptr,
                        "window manager: window %p has a parent that no longer exists",
                        static_cast<void*>(window.handle));
        return parent->children;
    }
    // Top-level windows share the table's single order. It is returned by reference, so callers
    // edit it in place.
    return WindowTable::Instance().TopLevelOrder();
}

// Climbs the parent links. Returns null when the handle finds no record or a parent in the chain
// has none.
Window* RootOf(HWND handle) {
    Window* window = LookupWindow(handle);
    while (window != nullptr && window->parent != nullptr) {
        window = LookupWindow(window->parent);
    }
    return window;
}

// Starts at the window itself, so a window counts as its own descendant. Stops when the chain ends
// or a record is missing.
bool IsSelfOrDescendant(HWND window, HWND ancestor) {
    Window* current = LookupWindow(window);
    while (current != nullptr) {
        if (current->handle == ancestor) {
            return true;
        }
        current = current->parent != nullptr ? LookupWindow(current->parent) : nullptr;
    }
    return false;
}

bool IsChildStyle(const Window& window) {
    return window.parent != nullptr;
}

// Example: a top-level window at (100, 50) with a clientRect starting at (4, 23) has its client
// origin at (104, 73).
POINT ScreenClientOrigin(const Window& window) {
    RECT outer = ScreenWindowRect(window);
    return POINT{outer.left + window.clientRect.left, outer.top + window.clientRect.top};
}

// Recursion through ScreenClientOrigin adds each ancestor's client origin in turn. A parent handle
// with no record leaves the rectangle in parent coordinates.
RECT ScreenWindowRect(const Window& window) {
    RECT rect = window.windowRect;
    if (window.parent != nullptr) {
        if (Window* parent = LookupWindow(window.parent)) {
            POINT origin = ScreenClientOrigin(*parent);
            rect.left += origin.x;
            rect.right += origin.x;
            rect.top += origin.y;
            rect.bottom += origin.y;
        }
    }
    return rect;
}

// The root's windowRect is already in screen coordinates, so the subtraction gives a position on
// the root's surface. Example: a child at screen (110, 80) under a root at (100, 50) lies at (10,
// 30). Without a root the result is (0, 0).
POINT SurfaceOffset(const Window& window) {
    Window* root = RootOf(window.handle);
    RECT mine = ScreenWindowRect(window);
    RECT rootRect = root != nullptr ? root->windowRect : mine;
    return POINT{mine.left - rootRect.left, mine.top - rootRect.top};
}

void PlaceTopLevel(Window& window, HWND insertAfter) {
    std::vector<HWND>& order = WindowTable::Instance().TopLevelOrder();
    // The window is removed first, so the search below never finds it and the insertion cannot
    // duplicate it.
    std::erase(order, window.handle);
    if (insertAfter == HWND_TOPMOST) {
        window.exStyle |= WS_EX_TOPMOST;
    } else if (insertAfter == HWND_NOTOPMOST) {
        window.exStyle &= ~WS_EX_TOPMOST;
    }
    bool topmost = (window.exStyle & WS_EX_TOPMOST) != 0;
    auto isTopmost = [](HWND handle) {
        const Window* other = LookupWindow(handle);
        return other != nullptr && (other->exStyle & WS_EX_TOPMOST) != 0;
    };
    // The band the window belongs to: [bandBegin, bandEnd) of the order.
    auto firstOrdinary = std::find_if_not(order.begin(), order.end(), isTopmost);
    auto bandBegin = topmost ? order.begin() : firstOrdinary;
    auto bandEnd = topmost ? firstOrdinary : order.end();
    auto position = bandBegin;
    // HWND_BOTTOM puts the window at the end of its band. A named window puts it just below that
    // window when both are in the same band, and at the top of the band otherwise. Example: order
    // A (topmost), B, C; placing D after B gives A, B, D, C.
    if (insertAfter == HWND_BOTTOM) {
        position = bandEnd;
    } else if (insertAfter != HWND_TOP && insertAfter != HWND_TOPMOST &&
               insertAfter != HWND_NOTOPMOST) {
        auto after = std::find(bandBegin, bandEnd, insertAfter);
        position = after == bandEnd ? bandBegin : after + 1;
    }
    order.insert(position, window.handle);
}

// One hidden window anywhere in the chain hides the whole subtree. A parent with no record ends
// the walk as if the top had been reached.
bool IsReallyVisible(const Window& window) {
    const Window* current = &window;
    while (current != nullptr) {
        if ((current->style & WS_VISIBLE) == 0) {
            return false;
        }
        current = current->parent != nullptr ? LookupWindow(current->parent) : nullptr;
    }
    return true;
}

// A missing parent record ends the walk as if the top had been reached, the same as
// IsReallyVisible.
bool IsEnabledChain(const Window& window) {
    const Window* current = &window;
    while (current != nullptr) {
        if (current->style & WS_DISABLED) {
            return false;
        }
        current = current->parent != nullptr ? LookupWindow(current->parent) : nullptr;
    }
    return true;
}

}  // namespace layer::user
