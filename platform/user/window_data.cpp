// What a window carries and how it sits in the tree: window longs and extra bytes, texts,
// properties, parent, owner, siblings and children, and enumeration.
#include <algorithm>
#include <cstring>

#include "platform/api/kernel32.h"
#include "platform/kernel/failed_call.h"
#include "platform/user/paint_scheduler.h"
#include "platform/user/top_level_display.h"
#include "platform/user/window.h"

using namespace layer::user;

namespace {

bool ExtraRange(const Window& window, int index, size_t size) {
    // The requested bytes must lie wholly inside extraBytes. Example: with 8 extra bytes, index 4
    // and size 4 fit (4 + 4 <= 8), but index 6 does not.
    return index >= 0 && static_cast<size_t>(index) + size <= window.extraBytes.size();
}

LONG_PTR ReadLong(HWND handle, int index, size_t size) {
    Window* window = LookupWindowOrFail(handle);
    if (window == nullptr) {
        return 0;
    }
    // Non-negative indexes address the extra bytes; negative ones name the GWL/GWLP fields.
    if (index >= 0) {
        if (!ExtraRange(*window, index, size)) {
            SetLastError(ERROR_INVALID_INDEX);
            return 0;
        }
        LONG_PTR value = 0;
        // A 4-byte read goes through LONG so that its sign extends into LONG_PTR; bytes holding -1
        // read back as -1. memcpy allows any byte offset, aligned or not.
        if (size == sizeof(LONG)) {
            LONG narrow = 0;
            std::memcpy(&narrow, window->extraBytes.data() + index, size);
            value = narrow;
        } else {
            std::memcpy(&value, window->extraBytes.data() + index, size);
        }
        return value;
    }
    switch (index) {
        case GWL_STYLE:
            // Styles pass through LONG, so a style with its top bit set comes back sign-extended
            // through GetWindowLongPtrA.
            return static_cast<LONG>(window->style);
        case GWL_EXSTYLE:
            return static_cast<LONG>(window->exStyle);
        case GWLP_WNDPROC:
            return reinterpret_cast<LONG_PTR>(window->procedure);
        case GWLP_HINSTANCE:
            return reinterpret_cast<LONG_PTR>(window->instance);
        case GWLP_HWNDPARENT:
            // Matches GetParent: the parent for a child, the owner for a top-level window.
            return reinterpret_cast<LONG_PTR>(window->parent != nullptr ? window->parent
                                                                        : window->owner);
        case GWLP_USERDATA:
            return window->userData;
        case GWLP_ID:
            return window->id;
        default:
            SetLastError(ERROR_INVALID_INDEX);
            return 0;
    }
}

LONG_PTR WriteLong(HWND handle, int index, LONG_PTR value, size_t size) {
    Window* window = LookupWindowOrFail(handle);
    if (window == nullptr) {
        return 0;
    }
    // The old value is read first, through the same path, so that it can be returned. For an
    // out-of-range index ReadLong has already set ERROR_INVALID_INDEX.
    LONG_PTR previous = ReadLong(handle, index, size);
    if (index >= 0) {
        if (!ExtraRange(*window, index, size)) {
            SetLastError(ERROR_INVALID_INDEX);
            return 0;
        }
        if (size == sizeof(LONG)) {
            LONG narrow = static_cast<LONG>(value);
            std::memcpy(window->extraBytes.data() + index, &narrow, size);
        } else {
            std::memcpy(window->extraBytes.data() + index, &value, size);
        }
        return previous;
    }
    switch (index) {
        case GWL_STYLE:
        case GWL_EXSTYLE: {
            // The procedure may edit change.styleNew during WM_STYLECHANGING; whatever it leaves
            // there is what gets stored and then reported in WM_STYLECHANGED.
            STYLESTRUCT change{static_cast<DWORD>(previous), static_cast<DWORD>(value)};
            WPARAM which = static_cast<WPARAM>(index);
            SendMessageA(handle, WM_STYLECHANGING, which, reinterpret_cast<LPARAM>(&change));
            // The procedure may destroy the window while handling the message, so the record is
            // looked up again before writing.
            if ((window = LookupWindowOrFail(handle)) == nullptr) {
                return 0;
            }
            (index == GWL_STYLE ? window->style : window->exStyle) = change.styleNew;
            SendMessageA(handle, WM_STYLECHANGED, which, reinterpret_cast<LPARAM>(&change));
            return previous;
        }
        case GWLP_WNDPROC:
            // A null procedure is refused and leaves the old one in place.
            if (value == 0) {
                SetLastError(ERROR_INVALID_PARAMETER);
                return 0;
            }
            window->procedure = reinterpret_cast<WNDPROC>(value);
            return previous;
        case GWLP_HINSTANCE:
            window->instance = reinterpret_cast<HINSTANCE>(value);
            return previous;
        case GWLP_HWNDPARENT:
            // For a child the parent does not change; the call only returns the old value. For a
            // top-level window the owner is replaced with the given handle as it stands.
            if (window->parent == nullptr) {
                window->owner = reinterpret_cast<HWND>(value);
            }
            return previous;
        case GWLP_USERDATA:
            window->userData = value;
            return previous;
        case GWLP_ID:
            window->id = value;
            return previous;
        default:
            SetLastError(ERROR_INVALID_INDEX);
            return 0;
    }
}

// A 32-bit window long cannot hold a pointer on a host with wider pointers; the system refuses
// those indexes there too.
bool FitsLong(int index) {
    // Example: with 8-byte LONG_PTR, GWLP_WNDPROC fails through GetWindowLongA. With 4-byte
    // LONG_PTR every index passes.
    bool pointer = index == GWLP_WNDPROC || index == GWLP_HINSTANCE || index == GWLP_HWNDPARENT;
    return !pointer || sizeof(LONG_PTR) == sizeof(LONG);
}

// Depth-first, pre-order: each child comes before its own descendants and they come before its
// next sibling, in the topmost-first order of every children list. Recursion depth equals tree
// depth.
void CollectDescendants(HWND parent, std::vector<HWND>& out) {
    Window* window = LookupWindow(parent);
    if (window == nullptr) {
        return;
    }
    for (HWND child : window->children) {
        out.push_back(child);
        CollectDescendants(child, out);
    }
}

}  // namespace

LONG WINAPI GetWindowLongA(HWND handle, int index) try {
    // Pointer-holding indexes are refused before any lookup, so the handle is not checked for
    // them.
    if (!FitsLong(index)) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    return static_cast<LONG>(ReadLong(handle, index, sizeof(LONG)));
} catch (...) {
    return layer::FailedCall<LONG>(0);
}

LONG WINAPI SetWindowLongA(HWND handle, int index, LONG value) try {
    if (!FitsLong(index)) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    return static_cast<LONG>(WriteLong(handle, index, value, sizeof(LONG)));
} catch (...) {
    return layer::FailedCall<LONG>(0);
}

LONG_PTR WINAPI GetWindowLongPtrA(HWND handle, int index) try {
    return ReadLong(handle, index, sizeof(LONG_PTR));
} catch (...) {
    return layer::FailedCall<LONG_PTR>(0);
}

LONG_PTR WINAPI SetWindowLongPtrA(HWND handle, int index, LONG_PTR value) try {
    return WriteLong(handle, index, value, sizeof(LONG_PTR));
} catch (...) {
    return layer::FailedCall<LONG_PTR>(0);
}

BOOL WINAPI SetWindowTextA(HWND handle, LPCSTR text) try {
    if (LookupWindowOrFail(handle) == nullptr) {
        return FALSE;
    }
    // WM_SETTEXT leaves the window procedure to store the text. A nonzero reply from it means
    // success.
    return SendMessageA(handle, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) != 0 ? TRUE : FALSE;
} catch (...) {
    return layer::FailedCall<BOOL>(FALSE);
}

int WINAPI GetWindowTextA(HWND handle, LPSTR text, int size) try {
    if (LookupWindowOrFail(handle) == nullptr) {
        return 0;
    }
    // A null buffer or non-positive size returns 0 without setting an error.
    if (text == nullptr || size <= 0) {
        return 0;
    }
    // The buffer is terminated before the message is sent, so it holds an empty string if the
    // procedure copies nothing.
    text[0] = '\0';
    return static_cast<int>(SendMessageA(handle, WM_GETTEXT, static_cast<WPARAM>(size),
                                         reinterpret_cast<LPARAM>(text)));
} catch (...) {
    return layer::FailedCall<int>(0);
}

int WINAPI GetWindowTextLengthA(HWND handle) try {
    if (LookupWindowOrFail(handle) == nullptr) {
        return 0;
    }
    return static_cast<int>(SendMessageA(handle, WM_GETTEXTLENGTH, 0, 0));
} catch (...) {
    return layer::FailedCall<int>(0);
}

BOOL WINAPI SetPropA(HWND handle, LPCSTR name, HANDLE data) try {
    Window* window = LookupWindowOrFail(handle);
    // Atom names are refused. ERROR_INVALID_PARAMETER is set only for a valid window, because
    // otherwise the lookup has already set the handle error.
    if (window == nullptr || name == nullptr || IS_INTRESOURCE(name)) {
        if (window != nullptr) {
            SetLastError(ERROR_INVALID_PARAMETER);
        }
        return FALSE;
    }
    // Keys are plain std::string, so names compare case-sensitively: "Prop" and "prop" are two
    // properties. Setting an existing name overwrites its data.
    window->properties[name] = data;
    return TRUE;
} catch (...) {
    return layer::FailedCall<BOOL>(FALSE);
}

HANDLE WINAPI GetPropA(HWND handle, LPCSTR name) try {
    Window* window = LookupWindowOrFail(handle);
    if (window == nullptr || name == nullptr || IS_INTRESOURCE(name)) {
        return nullptr;
    }
    auto found = window->properties.find(name);
    // A missing property and one stored as null both give null, and no error is set.
    return found == window->properties.end() ? nullptr : found->second;
} catch (...) {
    return layer::FailedCall<HANDLE>(nullptr);
}

HANDLE WINAPI RemovePropA(HWND handle, LPCSTR name) try {
    Window* window = LookupWindowOrFail(handle);
    if (window == nullptr || name == nullptr || IS_INTRESOURCE(name)) {
        return nullptr;
    }
    auto found = window->properties.find(name);
    if (found == window->properties.end()) {
        return nullptr;
    }
    HANDLE data = found->second;
    // The entry is erased only after its data is copied out for the return value.
    window->properties.erase(found);
    return data;
} catch (...) {
    return layer::FailedCall<HANDLE>(nullptr);
}

HWND WINAPI GetParent(HWND handle) try {
    Window* window = LookupWindowOrFail(handle);
    if (window == nullptr) {
        return nullptr;
    }
    // A child's parent, or a top-level window's owner, as the documented function answers.
    return window->parent != nullptr ? window->parent : window->owner;
} catch (...) {
    return layer::FailedCall<HWND>(nullptr);
}

HWND WINAPI GetAncestor(HWND handle, UINT flags) try {
    Window* window = LookupWindowOrFail(handle);
    if (window == nullptr) {
        return nullptr;
    }
    switch (flags) {
        case GA_PARENT:
            // Null for a top-level window.
            return window->parent;
        case GA_ROOT:
            return RootOf(handle)->handle;
        case GA_ROOTOWNER: {
            Window* root = RootOf(handle);
            // Follows owners from the root until an owner is null or has no record, and answers
            // the last window reached.
            while (root->owner != nullptr && LookupWindow(root->owner) != nullptr) {
                root = LookupWindow(root->owner);
            }
            return root->handle;
        }
        default:
            // Unknown flags give null without setting an error.
            return nullptr;
    }
} catch (...) {
    return layer::FailedCall<HWND>(nullptr);
}

HWND WINAPI SetParent(HWND child, HWND newParent) try {
    Window* window = LookupWindowOrFail(child);
    if (window == nullptr) {
        return nullptr;
    }
    if (newParent != nullptr) {
        Window* parent = LookupWindowOrFail(newParent);
        if (parent == nullptr) {
            return nullptr;
        }
        // A window cannot become its own descendant.
        for (Window* up = parent; up != nullptr;
             up = up->parent != nullptr ? LookupWindow(up->parent) : nullptr) {
            // The walk starts at the new parent itself, so a window cannot become its own parent
            // either.
            if (up->handle == child) {
                SetLastError(ERROR_INVALID_PARAMETER);
                return nullptr;
            }
        }
    }
    HWND previous = window->parent;
    if (previous == newParent) {
        // Moving a window to the parent it already has succeeds at once and returns that parent.
        return previous;
    }
    if (previous == nullptr || newParent == nullptr) {
        // Turning a top-level window into a child or back needs a surface change the layer does
        // not offer; the program only moves children between containers.
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // A visible child is hidden under its old parent and shown again under the new one without
    // activation. The hide can run a window procedure that destroys the window, hence the fresh
    // lookup.
    bool visible = (window->style & WS_VISIBLE) != 0;
    if (visible) {
        ShowWindow(child, SW_HIDE);
        if ((window = LookupWindow(child)) == nullptr) {
            return nullptr;
        }
    }
    // SiblingList still follows the old parent here, so this removes the child from the old
    // parent's children. It must come before the parent field changes.
    std::erase(SiblingList(*window), child);
    window->parent = newParent;
    // The window keeps its coordinates, which now count from the new parent's client area, and
    // goes to the top of its new siblings.
    LookupWindow(newParent)->children.insert(LookupWindow(newParent)->children.begin(), child);
    if (visible) {
        ShowWindow(child, SW_SHOWNA);
    }
    return previous;
} catch (...) {
    return layer::FailedCall<HWND>(nullptr);
}

HWND WINAPI GetWindow(HWND handle, UINT command) try {
    Window* window = LookupWindowOrFail(handle);
    if (window == nullptr) {
        return nullptr;
    }
    // GW_CHILD and GW_OWNER need no sibling list. GW_CHILD gives the topmost child, or null when
    // there are none.
    if (command == GW_CHILD) {
        return window->children.empty() ? nullptr : window->children.front();
    }
    if (command == GW_OWNER) {
        return window->owner;
    }
    const std::vector<HWND>& siblings = SiblingList(*window);
    // For the other commands the window's place among its siblings is found. If it is not there,
    // NEXT and PREV give null.
    auto self = std::find(siblings.begin(), siblings.end(), handle);
    switch (command) {
        case GW_HWNDFIRST:
            return siblings.front();
        case GW_HWNDLAST:
            return siblings.back();
        case GW_HWNDNEXT:
            // Example: with siblings A, B, C, NEXT of B is C and PREV of A is null.
            return (self == siblings.end() || self + 1 == siblings.end()) ? nullptr : *(self + 1);
        case GW_HWNDPREV:
            return (self == siblings.end() || self == siblings.begin()) ? nullptr : *(self - 1);
        default:
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
    }
} catch (...) {
    return layer::FailedCall<HWND>(nullptr);
}

HWND WINAPI GetTopWindow(HWND handle) try {
    // A null handle asks for the topmost top-level window; any other handle asks for that window's
    // topmost child.
    if (handle == nullptr) {
        const std::vector<HWND>& order = WindowTable::Instance().TopLevelOrder();
        return order.empty() ? nullptr : order.front();
    }
    return GetWindow(handle, GW_CHILD);
} catch (...) {
    return layer::FailedCall<HWND>(nullptr);
}

BOOL WINAPI IsChild(HWND parent, HWND handle) try {
    // Walks up from the window, so the given parent must be a strict ancestor, at any depth. A
    // null parent never matches, and a top-level window is nobody's child.
    Window* window = LookupWindow(handle);
    while (window != nullptr && window->parent != nullptr) {
        if (window->parent == parent) {
            return TRUE;
        }
        window = LookupWindow(window->parent);
    }
    return FALSE;
} catch (...) {
    return layer::FailedCall<BOOL>(FALSE);
}

// Always null: no record in the table stands for the desktop.
HWND WINAPI GetDesktopWindow(void) try { return nullptr; } catch (...) {
    return layer::FailedCall<HWND>(nullptr);
}

int WINAPI GetDlgCtrlID(HWND handle) try {
    Window* window = LookupWindowOrFail(handle);
    // Only child windows report an id. Top-level windows and bad handles give 0.
    return window != nullptr && window->parent != nullptr ? static_cast<int>(window->id) : 0;
} catch (...) {
    return layer::FailedCall<int>(0);
}

HWND WINAPI GetDlgItem(HWND dialog, int id) try {
    Window* window = LookupWindowOrFail(dialog);
    if (window == nullptr) {
        return nullptr;
    }
    // Only direct children are searched, topmost first, with each id cut to int. The first match
    // wins.
    for (HWND child : window->children) {
        Window* record = LookupWindow(child);
        if (record != nullptr && static_cast<int>(record->id) == id) {
            return child;
        }
    }
    return nullptr;
} catch (...) {
    return layer::FailedCall<HWND>(nullptr);
}

DWORD WINAPI GetWindowThreadProcessId(HWND handle, LPDWORD processId) try {
    Window* window = LookupWindowOrFail(handle);
    if (window == nullptr) {
        return 0;
    }
    // Every record here belongs to this process, so the process id reported is the current one.
    if (processId != nullptr) {
        *processId = GetCurrentProcessId();
    }
    return window->threadId;
} catch (...) {
    return layer::FailedCall<DWORD>(0);
}

BOOL WINAPI EnumChildWindows(HWND parent, WNDENUMPROC callback, LPARAM lParam) try {
    // A null callback gives FALSE without setting an error.
    if (callback == nullptr) {
        return FALSE;
    }
    // The list is taken first, so that windows created or destroyed by the callback neither
    // confuse the walk nor reach it half-made.
    if (parent == nullptr) {
        // Without a parent the function enumerates the top-level windows, as EnumWindows does.
        return EnumWindows(callback, lParam);
    }
    if (LookupWindowOrFail(parent) == nullptr) {
        return FALSE;
    }
    std::vector<HWND> windows;
    CollectDescendants(parent, windows);
    for (HWND handle : windows) {
        // Windows destroyed by an earlier callback are skipped. FALSE from the callback stops the
        // walk and becomes the result.
        if (LookupWindow(handle) != nullptr && !callback(handle, lParam)) {
            return FALSE;
        }
    }
    return TRUE;
} catch (...) {
    return layer::FailedCall<BOOL>(FALSE);
}

BOOL WINAPI EnumThreadWindows(DWORD threadId, WNDENUMPROC callback, LPARAM lParam) try {
    if (callback == nullptr) {
        return FALSE;
    }
    // Only top-level windows are considered, from a copy of the order. The result is FALSE when
    // the thread owns none of them, even though nothing failed.
    std::vector<HWND> windows = WindowTable::Instance().TopLevelOrder();
    bool any = false;
    for (HWND handle : windows) {
        Window* window = LookupWindow(handle);
        if (window == nullptr || window->threadId != threadId) {
            continue;
        }
        any = true;
        if (!callback(handle, lParam)) {
            return FALSE;
        }
    }
    return any ? TRUE : FALSE;
} catch (...) {
    return layer::FailedCall<BOOL>(FALSE);
}

BOOL WINAPI EnumWindows(WNDENUMPROC callback, LPARAM lParam) try {
    if (callback == nullptr) {
        return FALSE;
    }
    // The walk runs over a copy, so changes the callback makes to the order do not disturb it.
    // Windows already destroyed are skipped.
    std::vector<HWND> windows = WindowTable::Instance().TopLevelOrder();
    for (HWND handle : windows) {
        if (LookupWindow(handle) != nullptr && !callback(handle, lParam)) {
            return FALSE;
        }
    }
    return TRUE;
} catch (...) {
    return layer::FailedCall<BOOL>(FALSE);
}
