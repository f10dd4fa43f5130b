// Creating and destroying windows with the documented message order: HCBT_CREATEWND,
// WM_GETMINMAXINFO (top-level), WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE,
// WM_PARENTNOTIFY; HCBT_DESTROYWND, WM_DESTROY down the tree, then WM_NCDESTROY from the leaves.
#include <algorithm>
#include <cctype>
#include <new>
#include <string>

#include "platform/api/kernel32.h"
#include "platform/host/current_host.h"
#include "platform/host/host.h"
#include "platform/kernel/failed_call.h"
#include "platform/kernel/memory_headroom.h"
#include "platform/user/diagnostics.h"
#include "platform/user/focus_activation.h"
#include "platform/user/frame/nonclient_metrics.h"
#include "platform/user/hook_chain.h"
#include "platform/user/message_queue.h"
#include "platform/user/top_level_display.h"
#include "platform/user/window.h"
#include "platform/user/window_class.h"
#include "platform/user/window_dc.h"
#include "platform/user/window_leaving.h"

namespace layer::user {

namespace {

// The class name set by FailNextCreation; empty means that no creation is set to fail.
std::string& FailingClass() {
    static std::string name;
    return name;
}

// Compares byte by byte, ignoring ASCII case, so "Button" matches "BUTTON" but not "Buttons"; a
// match clears the name, so only one creation fails for each call to FailNextCreation.
bool ConsumeInjectedFailure(const std::string& className) {
    std::string& failing = FailingClass();
    if (failing.empty() || failing.size() != className.size()) {
        return false;
    }
    for (size_t index = 0; index < failing.size(); ++index) {
        if (std::tolower(static_cast<unsigned char>(failing[index])) !=
            std::tolower(static_cast<unsigned char>(className[index]))) {
            return false;
        }
    }
    failing.clear();
    return true;
}

// Climbs from the child through each parent, telling each one; the climb stops at a top-level
// window or at the first window on the way that has WS_EX_NOPARENTNOTIFY, so that window's
// ancestors are never told. It also stops as soon as a handler has destroyed the child.
void SendParentNotify(HWND child, UINT event) {
    Window* window = LookupWindow(child);
    while (window != nullptr && window->parent != nullptr &&
           (window->exStyle & WS_EX_NOPARENTNOTIFY) == 0) {
        HWND parent = window->parent;
        // The id is read from the child on each pass and cut to its low 16 bits for the high word
        // of wParam; the low word is the event.
        WORD id = static_cast<WORD>(LookupWindow(child)->id);
        SendMessageA(parent, WM_PARENTNOTIFY, MAKEWPARAM(event, id),
                     reinterpret_cast<LPARAM>(child));
        window = LookupWindow(parent);
        if (LookupWindow(child) == nullptr) {
            return;
        }
    }
}

// Removes the record after its last message. Everything that refers to the handle goes with it.
void FreeWindow(HWND handle) {
    // The table entry is removed last so that each step above can still look the window up; after
    // Remove the record must not be used.
    Window* window = LookupWindow(handle);
    if (window == nullptr) {
        return;
    }
    ReleaseAllWindowDCs(handle);
    MessageQueue::Instance().ForgetWindow(handle);
    if (window->parent != nullptr) {
        if (Window* parent = LookupWindow(window->parent)) {
            std::erase(parent->children, handle);
        }
    } else {
        TopLevelDisplay::Instance().Destroy(*window);
    }
    window->windowClass->windowCount--;
    WindowTable::Instance().Remove(handle);
}

// WM_DESTROY goes to the parent before its children. The child list is copied because handlers may
// add or remove children, and each child is marked destroying first so that a DestroyWindow called
// on it from a handler returns at once.
void SendDestroy(HWND handle) {
    SendMessageA(handle, WM_DESTROY, 0, 0);
    Window* window = LookupWindow(handle);
    if (window == nullptr) {
        return;
    }
    std::vector<HWND> children = window->children;
    for (HWND child : children) {
        if (Window* record = LookupWindow(child)) {
            record->destroying = true;
            SendDestroy(child);
        }
    }
}

// Children are finished before their parent, leaves first; each FreeWindow erases the child from
// this window's list, which is why the loop walks a copy.
void SendNcDestroy(HWND handle) {
    Window* window = LookupWindow(handle);
    if (window == nullptr) {
        return;
    }
    std::vector<HWND> children = window->children;
    for (HWND child : children) {
        SendNcDestroy(child);
    }
    SendMessageA(handle, WM_NCDESTROY, 0, 0);
    FreeWindow(handle);
}

// A creation refused by a hook or by WM_NCCREATE / WM_CREATE: the window goes away quietly.
HWND AbandonCreation(HWND handle, bool sendDestroy) {
    // sendDestroy is true only after WM_CREATE has failed; a refusal by the hook or by WM_NCCREATE
    // gets WM_NCDESTROY alone. Returns null so that callers can return its result directly.
    if (LookupWindow(handle) != nullptr) {
        if (sendDestroy) {
            SendDestroy(handle);
        }
        SendNcDestroy(handle);
    }
    return nullptr;
}

}  // namespace

// Guarded by sizeAndMoveSent, so each window gets these once. WM_SIZE carries the client size, and
// WM_MOVE carries the client origin as windowRect plus clientRect offset: window {10,20,...} with
// client {4,23,...} gives 14,43. The record is looked up again because the WM_SIZE handler may
// destroy the window.
void SendInitialSizeAndMove(HWND handle) {
    Window* window = LookupWindow(handle);
    if (window == nullptr || window->sizeAndMoveSent) {
        return;
    }
    window->sizeAndMoveSent = true;
    RECT client = window->clientRect;
    SendMessageA(handle, WM_SIZE, SIZE_RESTORED,
                 MAKELPARAM(client.right - client.left, client.bottom - client.top));
    if ((window = LookupWindow(handle)) != nullptr) {
        SendMessageA(handle, WM_MOVE, 0,
                     MAKELPARAM(window->windowRect.left + window->clientRect.left,
                                window->windowRect.top + window->clientRect.top));
    }
}

size_t LiveWindowCount() {
    return WindowTable::Instance().Count();
}

// Null clears any pending failure.
void FailNextCreation(const char* className) {
    FailingClass() = className != nullptr ? className : "";
}

}  // namespace layer::user

using namespace layer::user;

HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x,
                            int y, int width, int height, HWND parentHandle, HMENU menu,
                            HINSTANCE instance, LPVOID param) try {
    std::shared_ptr<WindowClass> windowClass = FindClass(className);
    if (windowClass == nullptr) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    HWND parent = nullptr;
    HWND owner = nullptr;
    // HWND_MESSAGE is treated as no parent. A window without WS_CHILD that names a parent gets
    // that window's root as its owner, so the owner is always a top-level window.
    if (parentHandle != nullptr && parentHandle != HWND_MESSAGE) {
        if (LookupWindowOrFail(parentHandle) == nullptr) {
            return nullptr;
        }
        if (style & WS_CHILD) {
            parent = parentHandle;
        } else {
            owner = RootOf(parentHandle)->handle;
        }
    } else if (style & WS_CHILD) {
        SetLastError(ERROR_TLW_WITH_WSCHILD);
        return nullptr;
    }
    if (layer::host::Current() == nullptr) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    if (ConsumeInjectedFailure(windowClass->name)) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }

    // The creation structure and the creation hook see the style as asked; the system's own
    // additions take effect from WM_NCCREATE on.
    const DWORD requestedStyle = style;
    // For a top-level window, CW_USEDEFAULT in x also resets y to 0, and in width it also replaces
    // height, with three quarters of the screen: a 1024x768 screen gives 768x576. For a child both
    // become 0.
    if (parent == nullptr) {
        // Overlapped top-level windows always clip their siblings and carry a caption.
        style |= WS_CLIPSIBLINGS;
        if ((style & WS_POPUP) == 0) {
            style |= WS_CAPTION;
        }
        SIZE screen = layer::host::Current()->ScreenSize();
        if (x == CW_USEDEFAULT) {
            x = 0;
            y = 0;
        }
        if (width == CW_USEDEFAULT) {
            width = screen.cx * 3 / 4;
            height = screen.cy * 3 / 4;
        }
    } else {
        if (x == CW_USEDEFAULT) {
            x = y = 0;
        }
        if (width == CW_USEDEFAULT) {
            width = height = 0;
        }
    }
    if ((style & (WS_DLGFRAME | WS_THICKFRAME)) || (exStyle & WS_EX_DLGMODALFRAME)) {
        // Windows with a raised frame carry the extended style that says so.
        exStyle |= WS_EX_WINDOWEDGE;
    }
    // Negative sizes are clamped to 0, so a rectangle never has right below left.
    width = std::max(width, 0);
    height = std::max(height, 0);

    Window& record = WindowTable::Instance().Add();
    HWND handle = record.handle;
    record.windowClass = windowClass;
    windowClass->windowCount++;
    // WS_VISIBLE is held back and applied through ShowWindow at the end of creation.
    record.style = requestedStyle & ~WS_VISIBLE;
    record.exStyle = exStyle;
    record.procedure = windowClass->procedure;
    record.instance = instance;
    record.parent = parent;
    record.owner = owner;
    record.threadId = GetCurrentThreadId();
    // Only a child takes the menu argument as its id; a top-level window's id is 0.
    record.id = parent != nullptr ? reinterpret_cast<LONG_PTR>(menu) : 0;
    record.windowRect = RECT{x, y, x + width, y + height};
    record.clientRect = RECT{0, 0, width, height};
    // A bad_alloc here frees the half-built record, and the rethrow reaches the outer catch, which
    // returns null through FailedCall.
    try {
        record.extraBytes.assign(static_cast<size_t>(windowClass->windowExtraBytes), 0);
        if (parent != nullptr) {
            // A new child goes below its siblings, so that creation order is the order of the tab
            // stops; a new top-level window goes on top.
            LookupWindow(parent)->children.push_back(handle);
        } else {
            PlaceTopLevel(record, HWND_TOP);
            // A top-level window brings the display connection and the fonts into play, which do
            // not survive running out of memory: it needs room for them beyond its surface. Without
            // that, or when the display refuses the window, it goes before any message is sent.
            if (!layer::HasHeadroom(layer::kTopLevelHeadroom) ||
                !TopLevelDisplay::Instance().Update(record)) {
                FreeWindow(handle);
                SetLastError(ERROR_NOT_ENOUGH_MEMORY);
                return nullptr;
            }
        }
    } catch (const std::bad_alloc&) {
        // No memory for the window's record or its surface: it goes before any message is sent.
        FreeWindow(handle);
        throw;
    }
    CREATESTRUCTA create{};
    create.lpCreateParams = param;
    create.hInstance = instance;
    create.hMenu = menu;
    create.hwndParent = parentHandle;
    create.cx = width;
    create.cy = height;
    create.x = x;
    create.y = y;
    create.style = static_cast<LONG>(requestedStyle);
    create.lpszName = windowName;
    create.lpszClass = className;
    create.dwExStyle = exStyle;

    // A nonzero hook result refuses the window before any message has gone to it, so only
    // WM_NCDESTROY follows.
    CBT_CREATEWNDA cbt{&create, HWND_TOP};
    if (CallCbtHooks(HCBT_CREATEWND, reinterpret_cast<WPARAM>(handle),
                     reinterpret_cast<LPARAM>(&cbt)) != 0) {
        return AbandonCreation(handle, false);
    }
    // The hook may have destroyed the window. Otherwise the system's additions, WS_CLIPSIBLINGS
    // and WS_CAPTION, are merged in now, still without WS_VISIBLE.
    if (Window* window = LookupWindow(handle)) {
        window->style |= (style & ~requestedStyle) & ~WS_VISIBLE;
    } else {
        return nullptr;
    }
    // Only top-level windows get WM_GETMINMAXINFO, filled with the screen size as the maximum and
    // the system's minimum tracking size.
    if (parent == nullptr) {
        MINMAXINFO limits{};
        SIZE screen = layer::host::Current()->ScreenSize();
        limits.ptMaxSize = POINT{screen.cx, screen.cy};
        limits.ptMaxTrackSize = POINT{screen.cx, screen.cy};
        limits.ptMinTrackSize =
            POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
        SendMessageA(handle, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    }
    // A WM_NCCREATE result of 0 refuses the window; WM_DESTROY is not sent, since WM_CREATE never
    // ran.
    if (LookupWindow(handle) == nullptr ||
        SendMessageA(handle, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create)) == 0) {
        return AbandonCreation(handle, false);
    }
    if (Window* window = LookupWindow(handle)) {
        window->created = true;
        RECT rect = window->windowRect;
        // The rectangle goes in as windowRect and comes back as the client area in the same
        // coordinates, which is then made relative to the window: window {10,20,310,220} and a
        // result of {14,43,306,216} give client {4,23,296,196}. A client area turned inside out is
        // clamped to empty.
        SendMessageA(handle, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&rect));
        if ((window = LookupWindow(handle)) != nullptr) {
            window->clientRect =
                RECT{rect.left - window->windowRect.left, rect.top - window->windowRect.top,
                     rect.right - window->windowRect.left, rect.bottom - window->windowRect.top};
            if (window->clientRect.right < window->clientRect.left) {
                window->clientRect.right = window->clientRect.left;
            }
            if (window->clientRect.bottom < window->clientRect.top) {
                window->clientRect.bottom = window->clientRect.top;
            }
        }
    }
    // WM_CREATE returning -1 undoes the window with WM_DESTROY down the tree and then
    // WM_NCDESTROY.
    if (LookupWindow(handle) == nullptr ||
        SendMessageA(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
        return AbandonCreation(handle, true);
    }
    if (parent != nullptr) {
        SendInitialSizeAndMove(handle);
    }
    if (LookupWindow(handle) != nullptr && parent != nullptr) {
        SendParentNotify(handle, WM_CREATE);
    }
    // style still carries the requested WS_VISIBLE, although the record does not.
    if (LookupWindow(handle) != nullptr && (style & WS_VISIBLE)) {
        ShowWindow(handle, SW_SHOW);
    }
    // Any handler above may have destroyed the window, in which case the caller gets null.
    return LookupWindow(handle) != nullptr ? handle : nullptr;
} catch (...) {
    return layer::FailedCall<HWND>(nullptr);
}

BOOL WINAPI DestroyWindow(HWND handle) try {
    Window* window = LookupWindowOrFail(handle);
    if (window == nullptr) {
        return FALSE;
    }
    // A repeat call, from a handler or from an owner being torn down, succeeds without doing
    // anything.
    if (window->destroying) {
        return TRUE;
    }
    // A refusing hook leaves the window alive; the hook may also have destroyed it, so the record
    // is checked again.
    if (CallCbtHooks(HCBT_DESTROYWND, reinterpret_cast<WPARAM>(handle), 0) != 0) {
        return FALSE;
    }
    if ((window = LookupWindow(handle)) == nullptr || window->destroying) {
        return TRUE;
    }
    window->destroying = true;

    // Windows it owns go first.
    if (window->parent == nullptr) {
        // Only a top-level window can own others. The owned windows are collected before any of
        // them is destroyed, because each destruction changes the top-level order.
        std::vector<HWND> owned;
        for (HWND top : WindowTable::Instance().TopLevelOrder()) {
            Window* other = LookupWindow(top);
            if (other != nullptr && other->owner == handle) {
                owned.push_back(top);
            }
        }
        for (HWND top : owned) {
            DestroyWindow(top);
        }
    }
    // The window is hidden without activating anything, then focus and capture inside it are
    // dropped and activation passes to the next visible, enabled top-level window.
    if ((window = LookupWindow(handle)) != nullptr && (window->style & WS_VISIBLE)) {
        SetWindowPos(handle, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    LeaveWindow(handle, Activation::MovesOn);
    // The parents hear of the destruction before the window gets WM_DESTROY.
    if ((window = LookupWindow(handle)) != nullptr && window->parent != nullptr) {
        SendParentNotify(handle, WM_DESTROY);
    }
    if (LookupWindow(handle) != nullptr) {
        SendDestroy(handle);
    }
    // Runs even if a handler has already freed the window, in which case it does nothing.
    SendNcDestroy(handle);
    return TRUE;
} catch (...) {
    return layer::FailedCall<BOOL>(FALSE);
}

// A window counts as live until its record is freed after WM_NCDESTROY, so this is still TRUE
// while its destruction is under way.
BOOL WINAPI IsWindow(HWND handle) {
    return LookupWindow(handle) != nullptr ? TRUE : FALSE;
}
