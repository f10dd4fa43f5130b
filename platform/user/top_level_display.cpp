// Keeping the host in step with the top-level windows.
#include "platform/user/top_level_display.h"

#include <algorithm>
#include <new>

#include "platform/accessibility/accessibility.h"
#include "platform/api/kernel32.h"
#include "platform/gdi/text/code_page.h"
#include "platform/host/current_host.h"
#include "platform/host/host.h"
#include "platform/user/window.h"

namespace layer::user {
namespace {

// A region of few rectangles is presented as they are, so that what lies between them is neither
// copied nor uploaded; one of many pieces as its bounds, which costs less than many small copies.
constexpr size_t kMostPresentedParts = 16;

std::vector<RECT> PartsToPresent(const gdi::Region& region) {
    std::vector<RECT> parts = region.Rects();
    if (parts.size() > kMostPresentedParts) {
        return {region.Bounds()};
    }
    return parts;
}

// The window a top-level window belongs to on the desktop: its owner, else the active window when
// that is disabled while this one is shown over it, as a task-modal box disables the thread's
// windows before it shows itself.
HWND DesktopOwnerOf(const Window& window) {
    if (window.owner != nullptr) {
        return window.owner;
    }
    HWND active = ::GetActiveWindow();
    const Window* activeWindow = active != nullptr ? LookupWindow(active) : nullptr;
    if (activeWindow == nullptr || active == window.handle || activeWindow->parent != nullptr ||
        (activeWindow->style & WS_DISABLED) == 0) {
        return nullptr;
    }
    return active;
}

}  // namespace

TopLevelDisplay& TopLevelDisplay::Instance() {
    static TopLevelDisplay display;
    return display;
}

bool TopLevelDisplay::Update(Window& window, bool activating) {
    if (window.parent != nullptr) {
        return true;
    }
    int width = window.windowRect.right - window.windowRect.left;
    int height = window.windowRect.bottom - window.windowRect.top;
    host::DisplayBackend* host = host::Current();
    // The surface has the device pixels of the host's scale.
    const int scale = host != nullptr ? host->Scale() : 1;
    if (window.surface != nullptr && (window.surface->LogicalWidth() != std::max(width, 1) ||
                                      window.surface->LogicalHeight() != std::max(height, 1) ||
                                      window.surface->Scale() != scale)) {
        // The host keeps a pointer to the surface, so it is resized in place, never replaced.
        try {
            window.surface->Resize(width, height, scale);
        } catch (const std::bad_alloc&) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        }
    }
    if (host == nullptr) {
        if (window.surface == nullptr) {
            window.surface = std::make_unique<gdi::Surface>(width, height);
        }
        return true;
    }
    host::TopLevelInfo info;
    info.screenRect = window.windowRect;
    info.visible = (window.style & WS_VISIBLE) != 0;
    info.activating = activating;
    info.taskbar = window.owner == nullptr && (window.exStyle & WS_EX_TOOLWINDOW) == 0;
    info.popupMenu = (window.style & WS_POPUP) != 0 && (window.style & WS_CAPTION) != WS_CAPTION &&
                     (window.exStyle & WS_EX_TOOLWINDOW) != 0;
    info.owner = DesktopOwnerOf(window);
    info.topmost = (window.exStyle & WS_EX_TOPMOST) != 0;
    info.titleUtf8 = text::Utf8FromAnsi(window.text);
    host->UpdateTopLevel(window.handle, info);
    if (!host->HasTopLevel(window.handle)) {
        return false;
    }
    // Known before the surface is made, so that the host's side goes with the window even when
    // the surface cannot be had.
    window.hostKnowsIt = true;
    if (window.surface == nullptr) {
        // Made once the host has the window, so that it can draw into the host's framebuffer.
        window.surface = host->CreateSurface(window.handle, width, height);
    }
    UpdateZOrder();
    accessibility::TopLevelChanged();
    return true;
}

void TopLevelDisplay::Destroy(Window& window) {
    damage_.erase(window.handle);
    if (window.hostKnowsIt) {
        if (host::DisplayBackend* host = host::Current()) {
            host->DestroyTopLevel(window.handle);
        }
        window.hostKnowsIt = false;
    }
    UpdateZOrder();
}

void TopLevelDisplay::Activate(HWND handle) {
    Window* window = LookupWindow(handle);
    host::DisplayBackend* host = host::Current();
    if (window != nullptr && window->parent == nullptr && window->hostKnowsIt && host != nullptr) {
        host->ActivateTopLevel(handle);
    }
}

void TopLevelDisplay::UpdateZOrder() {
    std::vector<HWND> order;
    for (HWND handle : WindowTable::Instance().TopLevelOrder()) {
        Window* window = LookupWindow(handle);
        if (window != nullptr && (window->style & WS_VISIBLE) != 0 && window->hostKnowsIt) {
            order.push_back(handle);
        }
    }
    // A host installed since the last change has not been told the order yet.
    host::DisplayBackend* host = host::Current();
    if (order == lastOrder_ && host::Generation() == lastOrderGeneration_) {
        return;
    }
    lastOrder_ = order;
    lastOrderGeneration_ = host::Generation();
    if (host != nullptr) {
        host->SetZOrder(order);
    }
}

void TopLevelDisplay::AddDamage(HWND topLevel, const RECT& rect) {
    if (!gdi::IsRectEmpty(rect)) {
        damage_[topLevel].Union(rect);
    }
}

void TopLevelDisplay::PresentSoon() {
    if (groupDepth_ == 0) {
        PresentDamage();
    }
}

void TopLevelDisplay::LeaveGroup() {
    if (--groupDepth_ == 0) {
        PresentDamage();
    }
}

void TopLevelDisplay::PresentDamage() noexcept {
    if (damage_.empty()) {
        return;
    }
    std::map<HWND, gdi::Region> pending;
    pending.swap(damage_);
    host::DisplayBackend* host = host::Current();
    if (host == nullptr) {
        return;
    }
    for (auto& [handle, region] : pending) {
        Window* window = LookupWindow(handle);
        if (window == nullptr || window->surface == nullptr || !window->hostKnowsIt) {
            continue;
        }
        try {
            host->Present(handle, *window->surface, PartsToPresent(region));
        } catch (const std::bad_alloc&) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        }
    }
}

}  // namespace layer::user
