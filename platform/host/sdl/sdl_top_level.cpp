// The SDL side of one top-level window.
#include "platform/host/sdl/sdl_top_level.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <utility>

#include "platform/gdi/surface.h"
#include "platform/host/x11/pointer.h"
#include "platform/host/x11/window_manager.h"
#include "platform/host/x11/window_properties.h"

namespace layer::host {

namespace {

// How many of the layer's own moves are remembered while the desktop has not confirmed them.
// SDL confirms most of them silently; the bound only keeps a long drag from growing the list.
constexpr size_t kRememberedMoves = 16;
// How long the X server and a window manager have to report a move the layer asked for.
constexpr Uint32 kMoveAnswerTime = 250;  // milliseconds

int Width(const RECT& rect) {
    return rect.right - rect.left;
}
int Height(const RECT& rect) {
    return rect.bottom - rect.top;
}

// SDL windows have at least one pixel each way; an empty window is simply not shown.
bool HasArea(const RECT& rect) {
    return Width(rect) > 0 && Height(rect) > 0;
}

}  // namespace

std::unique_ptr<SdlTopLevel> SdlTopLevel::Create(HWND window, const TopLevelInfo& info) {
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS;
    if (!info.taskbar) {
        flags |= SDL_WINDOW_SKIP_TASKBAR;
    }
    if (info.popupMenu) {
        // Unmanaged by the window manager: no frame, no focus of its own, placed where asked.
        flags |= SDL_WINDOW_POPUP_MENU | SDL_WINDOW_SKIP_TASKBAR;
    }
    SDL_Window* sdlWindow = SDL_CreateWindow(
        info.titleUtf8.c_str(), info.screenRect.left, info.screenRect.top,
        std::max(1, Width(info.screenRect)), std::max(1, Height(info.screenRect)), flags);
    if (sdlWindow == nullptr) {
        std::fprintf(stderr, "A window could not be opened on the display: %s\n", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<X11ImagePresenter> presenter;
    if (SDL_GetWindowSurface(sdlWindow) == nullptr) {
        if (X11WindowOf(sdlWindow) != 0) {
            presenter = X11ImagePresenter::Create(sdlWindow);
        }
        if (presenter == nullptr) {
            // A window nothing can be drawn into would stay invisible while the program runs on:
            // refusing it ends the program through its fatal path, with the reason on stderr.
            std::fprintf(stderr, "A window cannot be drawn with SDL's %s video driver: %s\n",
                         SDL_GetCurrentVideoDriver(), SDL_GetError());
            SDL_DestroyWindow(sdlWindow);
            return nullptr;
        }
    }
    SetX11Names(sdlWindow, info.titleUtf8);
    SetX11Class(sdlWindow);
    SetX11Undecorated(sdlWindow);
    SetX11Process(sdlWindow);
    std::unique_ptr<SdlTopLevel> topLevel(new SdlTopLevel(window, sdlWindow, info));
    topLevel->presenter_ = std::move(presenter);
    topLevel->Update(info);
    return topLevel;
}

SdlTopLevel::SdlTopLevel(HWND window, SDL_Window* sdlWindow, const TopLevelInfo& info)
    : window_(window), sdlWindow_(sdlWindow), info_(info), x11Window_(X11WindowOf(sdlWindow)) {
    // What the window is not yet: Update makes it so.
    info_.visible = false;
    info_.topmost = false;
    SDL_AddEventWatch(&SdlTopLevel::WatchSizeChanges, this);
}

SdlTopLevel::~SdlTopLevel() {
    SDL_DelEventWatch(&SdlTopLevel::WatchSizeChanges, this);
    TakeBackSurface();
    PrepareX11WindowForHiding(sdlWindow_);
    SDL_DestroyWindow(sdlWindow_);
}

// SDL calls its event watchers while it posts the event, before anything can ask it for the
// framebuffer again: the old one is still there to copy from.
int SDLCALL SdlTopLevel::WatchSizeChanges(void* topLevel, SDL_Event* event) {
    auto* self = static_cast<SdlTopLevel*>(topLevel);
    if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_SIZE_CHANGED &&
        event->window.windowID == self->SdlWindowId()) {
        self->TakeBackSurface();
        self->framebufferIsNew_ = true;
    }
    return 0;
}

void SdlTopLevel::TakeBackSurface() {
    if (sharedSurface_ != nullptr && sharedSurface_->DrawsInto(framebuffer_)) {
        sharedSurface_->MoveIntoOwnMemory();
    }
    sharedSurface_ = nullptr;
    framebuffer_ = nullptr;
}

std::unique_ptr<gdi::Surface> SdlTopLevel::CreateSurface(int width, int height, int scale) {
    if (presenter_ != nullptr) {
        return nullptr;
    }
    SDL_Surface* target = SDL_GetWindowSurface(sdlWindow_);
    const int deviceWidth = std::max(width, 1) * scale;
    const int deviceHeight = std::max(height, 1) * scale;
    // Only a framebuffer with the surface's size and pixel layout can be drawn into.
    if (sharedSurface_ != nullptr || target == nullptr || SDL_MUSTLOCK(target) ||
        (target->format->format != SDL_PIXELFORMAT_RGB888 &&
         target->format->format != SDL_PIXELFORMAT_ARGB8888) ||
        target->w != deviceWidth || target->h != deviceHeight || target->pitch != deviceWidth * 4) {
        return nullptr;
    }
    auto surface = std::make_unique<gdi::Surface>(
        gdi::Surface::Lent{static_cast<uint32_t*>(target->pixels)}, width, height, scale);
    sharedSurface_ = surface.get();
    presentedSurface_ = surface.get();
    framebuffer_ = target->pixels;
    framebufferIsNew_ = false;
    return surface;
}

void SdlTopLevel::Update(const TopLevelInfo& info) {
    if (info.titleUtf8 != info_.titleUtf8) {
        SDL_SetWindowTitle(sdlWindow_, info.titleUtf8.c_str());
        SetX11Names(sdlWindow_, info.titleUtf8);
    }
    const RECT& rect = info.screenRect;
    if (HasArea(rect) &&
        (Width(rect) != Width(info_.screenRect) || Height(rect) != Height(info_.screenRect))) {
        TakeBackSurface();
        framebufferIsNew_ = true;
        SDL_SetWindowSize(sdlWindow_, Width(rect), Height(rect));
    }
    if (rect.left != info_.screenRect.left || rect.top != info_.screenRect.top) {
        MoveTo(rect);
    }
    if (info.topmost != info_.topmost) {
        SDL_SetWindowAlwaysOnTop(sdlWindow_, info.topmost ? SDL_TRUE : SDL_FALSE);
    }
    info_ = info;

    bool show = info.visible && HasArea(rect);
    if (show && !shown_) {
        // Without a window manager SDL gives every window it shows the keyboard, so a window
        // shown without activation is mapped past SDL.
        if (info.activating || focusPending_ || !ShowX11WindowQuietly(sdlWindow_)) {
            SDL_ShowWindow(sdlWindow_);
        } else {
            shownQuietly_ = true;
        }
        shown_ = true;
        if (std::exchange(focusPending_, false)) {
            SDL_SetWindowInputFocus(sdlWindow_);
        }
        if (presented_) {
            Redraw();
        }
    } else if (!show && shown_) {
        if (!std::exchange(shownQuietly_, false) || !HideX11Window(sdlWindow_)) {
            PrepareX11WindowForHiding(sdlWindow_);
            SDL_HideWindow(sdlWindow_);
        }
    }
    shown_ = show;
}

void SdlTopLevel::TakeFocus() {
    if (!shown_) {
        focusPending_ = true;
        return;
    }
    focusPending_ = false;
    SDL_SetWindowInputFocus(sdlWindow_);
}

void SdlTopLevel::Raise() {
    // SDL raises only the windows it showed itself.
    if (!shownQuietly_ || !RaiseX11Window(sdlWindow_)) {
        SDL_RaiseWindow(sdlWindow_);
    }
}

void SdlTopLevel::MoveTo(const RECT& rect) {
    requestedPositions_.push_back(POINT{rect.left, rect.top});
    if (requestedPositions_.size() > kRememberedMoves) {
        requestedPositions_.pop_front();
    }
    if (x11Window_ == 0) {
        SDL_SetWindowPosition(sdlWindow_, rect.left, rect.top);
        return;
    }
    // SDL would wait up to a tenth of a second for the window manager's answer and then take the
    // place asked for as the place the window is at, true or not. The server's report decides.
    RequestX11WindowMove(sdlWindow_, rect.left, rect.top);
    if (!moveAnswerDue_) {
        moveAnswerDue_ = SDL_GetTicks() + kMoveAnswerTime;
    }
}

void SdlTopLevel::SetIcons(const std::vector<IconPixels>& icons) {
    std::vector<IconPixels> valid;
    std::copy_if(icons.begin(), icons.end(), std::back_inserter(valid),
                 [](const IconPixels& icon) { return icon.Valid(); });
    if (valid.empty()) {
        return;
    }
    const IconPixels& first = valid.front();
    // SDL copies the pixels into the window's icon property, so the surface may borrow them.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(first.argb.data()), first.width, first.height, 32, first.width * 4,
        SDL_PIXELFORMAT_ARGB8888);
    if (icon == nullptr) {
        return;
    }
    SDL_SetWindowIcon(sdlWindow_, icon);
    SDL_FreeSurface(icon);
    SetX11Icons(sdlWindow_, valid);
}

void SdlTopLevel::Present(const gdi::Surface& surface, const std::vector<RECT>& parts) {
    presentedSurface_ = &surface;
    if (presenter_ != nullptr) {
        presented_ = true;
        if (shown_) {
            presenter_->Present(surface, parts);
        }
        return;
    }
    SDL_Surface* target = Framebuffer();
    if (target == nullptr) {
        return;
    }
    // The parts inside both surfaces; the rest has nothing to show.
    std::vector<SDL_Rect> shown;
    shown.reserve(parts.size());
    for (const RECT& dirty : parts) {
        int left = std::max<LONG>(dirty.left, 0);
        int top = std::max<LONG>(dirty.top, 0);
        int right = std::min({static_cast<int>(dirty.right), surface.Width(), target->w});
        int bottom = std::min({static_cast<int>(dirty.bottom), surface.Height(), target->h});
        if (left < right && top < bottom) {
            shown.push_back(SDL_Rect{left, top, right - left, bottom - top});
        }
    }
    if (shown.empty()) {
        return;
    }
    if (!surface.DrawsInto(target->pixels)) {
        CopyIn(surface, *target, shown);
    }
    presented_ = true;
    if (shown_) {
        SDL_UpdateWindowSurfaceRects(sdlWindow_, shown.data(), static_cast<int>(shown.size()));
    }
}

SDL_Surface* SdlTopLevel::Framebuffer() {
    SDL_Surface* target = SDL_GetWindowSurface(sdlWindow_);
    if (target != nullptr && framebufferIsNew_ && presentedSurface_ != nullptr) {
        // A framebuffer SDL has just made holds nothing yet: it gets every pixel presented so far.
        framebufferIsNew_ = false;
        if (!presentedSurface_->DrawsInto(target->pixels)) {
            CopyIn(*presentedSurface_, *target, {SDL_Rect{0, 0, target->w, target->h}});
        }
    }
    return target;
}

void SdlTopLevel::CopyIn(const gdi::Surface& surface, SDL_Surface& target,
                         const std::vector<SDL_Rect>& parts) {
    if (SDL_MUSTLOCK(&target) && SDL_LockSurface(&target) != 0) {
        return;
    }
    for (SDL_Rect rect : parts) {
        rect.w = std::min(rect.w, surface.Width() - rect.x);
        rect.h = std::min(rect.h, surface.Height() - rect.y);
        if (rect.w <= 0 || rect.h <= 0) {
            continue;
        }
        const uint8_t* source = reinterpret_cast<const uint8_t*>(surface.Pixels()) +
                                rect.y * surface.Stride() + rect.x * 4;
        uint8_t* destination = static_cast<uint8_t*>(target.pixels) + rect.y * target.pitch +
                               rect.x * target.format->BytesPerPixel;
        if (target.format->format == SDL_PIXELFORMAT_RGB888 ||
            target.format->format == SDL_PIXELFORMAT_ARGB8888) {
            // The usual case: the display's pixels have the layout of ours.
            for (int row = 0; row < rect.h; ++row) {
                std::memcpy(destination, source, static_cast<size_t>(rect.w) * 4);
                source += surface.Stride();
                destination += target.pitch;
            }
        } else {
            SDL_ConvertPixels(rect.w, rect.h, SDL_PIXELFORMAT_RGB888, source, surface.Stride(),
                              target.format->format, destination, target.pitch);
        }
    }
    if (SDL_MUSTLOCK(&target)) {
        SDL_UnlockSurface(&target);
    }
}

void SdlTopLevel::Redraw() {
    if (presenter_ != nullptr) {
        if (presentedSurface_ != nullptr) {
            const gdi::Surface& surface = *presentedSurface_;
            presenter_->Present(surface, {RECT{0, 0, surface.Width(), surface.Height()}});
        }
        return;
    }
    if (Framebuffer() != nullptr) {
        SDL_UpdateWindowSurface(sdlWindow_);
    }
}

POINT SdlTopLevel::ScreenPoint(int localX, int localY) const {
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(sdlWindow_, &x, &y);
    return POINT{x + localX, y + localY};
}

std::optional<POINT> SdlTopLevel::TakeUnansweredMove() {
    moveAnswerDue_.reset();
    requestedPositions_.clear();
    std::optional<POINT> place = X11WindowScreenPosition(sdlWindow_);
    if (!place || !TakeReportedMove(place->x, place->y)) {
        return std::nullopt;
    }
    return place;
}

bool SdlTopLevel::TakeReportedMove(int x, int y) {
    auto requested = std::find_if(requestedPositions_.begin(), requestedPositions_.end(),
                                  [&](const POINT& point) { return point.x == x && point.y == y; });
    if (requested != requestedPositions_.end()) {
        requestedPositions_.erase(requestedPositions_.begin(), requested + 1);
        if (requestedPositions_.empty()) {
            moveAnswerDue_.reset();
        }
        return false;
    }
    // A place the layer never asked for: the desktop's own move, or its answer to the moves
    // asked for so far (clamped to the screen, or refused).
    requestedPositions_.clear();
    moveAnswerDue_.reset();
    if (x == info_.screenRect.left && y == info_.screenRect.top) {
        return false;
    }
    // The window is already there: when the layer follows with the new rectangle, nothing moves.
    info_.screenRect.right += x - info_.screenRect.left;
    info_.screenRect.bottom += y - info_.screenRect.top;
    info_.screenRect.left = x;
    info_.screenRect.top = y;
    return true;
}

}  // namespace layer::host
