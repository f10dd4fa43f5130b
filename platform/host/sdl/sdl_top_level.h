// One top-level window of the layer shown as one borderless SDL window: placement, title, icon,
// visibility and the pixels the layer presents. Rectangles and points here are device pixels.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "platform/host/host.h"
#include "platform/host/x11/image_presenter.h"

namespace layer::host {

class SdlTopLevel {
  public:
    // Opens the SDL window for a top-level window, hidden until Update says otherwise; null
    // when SDL cannot create it (the reason goes to stderr).
    static std::unique_ptr<SdlTopLevel> Create(HWND window, const TopLevelInfo& info);
    SdlTopLevel(const SdlTopLevel&) = delete;
    SdlTopLevel& operator=(const SdlTopLevel&) = delete;
    ~SdlTopLevel();

    HWND Window() const { return window_; }
    Uint32 SdlWindowId() const { return SDL_GetWindowID(sdlWindow_); }
    SDL_Window* SdlWindow() const { return sdlWindow_; }
    bool Visible() const { return shown_; }

    // Follows the layer's idea of the window: place, size, title, shown or hidden.
    void Update(const TopLevelInfo& info);
    // The first valid image becomes SDL's icon; on X11 _NET_WM_ICON then holds every valid one.
    // SDL cannot take an icon away again, so an empty list leaves the current icon in place.
    void SetIcons(const std::vector<IconPixels>& icons);
    // Gives the window the desktop's keyboard focus, at once when it is shown, else when it is.
    void TakeFocus();
    // Puts the window above the program's other windows.
    void Raise();
    // Forgets a focus that was waiting for the window to be shown.
    void DropPendingFocus() { focusPending_ = false; }
    // A surface for the window (logical size, scale) that draws straight into SDL's framebuffer
    // of it; null when the framebuffer does not have the surface's size and pixel layout.
    std::unique_ptr<gdi::Surface> CreateSurface(int width, int height, int scale);
    // Shows the parts (window coordinates in device pixels) of the layer's surface, with one
    // upload to the display; they are copied first unless the surface draws into the framebuffer.
    void Present(const gdi::Surface& surface, const std::vector<RECT>& parts);
    // Shows the pixels already held again, after the desktop exposed the window.
    void Redraw();

    // The X window behind it; 0 on other video drivers.
    unsigned long X11Window() const { return x11Window_; }
    // A point in window coordinates, on the screen as the window is placed now.
    POINT ScreenPoint(int localX, int localY) const;
    // The desktop reports the window at (x, y). True when that is a move of the desktop's own
    // (a window manager dragging it, clamping or refusing a move), false when it only confirms a
    // move the layer asked for.
    bool TakeReportedMove(int x, int y);
    // On X11, a move the layer asked for that the server has not reported yet: when the host asks
    // the server itself where the window is. A window manager that refuses a move may say nothing.
    std::optional<Uint32> MoveAnswerDue() const { return moveAnswerDue_; }
    // Asks the server where the window is, forgets the moves still unanswered, and returns the
    // place when it is not where the layer has the window.
    std::optional<POINT> TakeUnansweredMove();

  private:
    SdlTopLevel(HWND window, SDL_Window* sdlWindow, const TopLevelInfo& info);
    void MoveTo(const RECT& rect);
    // Moves a shared surface's pixels back into memory of its own. When the window's size changes
    // (SDL_SetWindowSize, or a size the desktop gave it) SDL marks its framebuffer stale, and the
    // next SDL_GetWindowSurface frees it and makes a new, empty one.
    void TakeBackSurface();
    // SDL's framebuffer of the window, with every pixel presented so far.
    SDL_Surface* Framebuffer();
    static void CopyIn(const gdi::Surface& surface, SDL_Surface& target,
                       const std::vector<SDL_Rect>& parts);
    static int SDLCALL WatchSizeChanges(void* topLevel, SDL_Event* event);

    HWND window_;
    SDL_Window* sdlWindow_;
    TopLevelInfo info_;
    bool shown_ = false;
    bool focusPending_ = false;  // activated while hidden
    bool shownQuietly_ = false;  // mapped past SDL, which would have given it the keyboard
    bool presented_ = false;     // the SDL surface holds pixels of the layer's
    // Positions the layer asked for that the desktop may still confirm, oldest first.
    std::deque<POINT> requestedPositions_;
    std::optional<Uint32> moveAnswerDue_;  // SDL ticks
    unsigned long x11Window_ = 0;
    // The layer's surface of the window, once it was presented or shared; the layer keeps it as
    // long as the window.
    const gdi::Surface* presentedSurface_ = nullptr;
    // The surface while it draws into SDL's framebuffer, and the framebuffer's pixels.
    gdi::Surface* sharedSurface_ = nullptr;
    void* framebuffer_ = nullptr;
    // SDL has made a new, empty framebuffer since the last present: the window's size changed.
    bool framebufferIsNew_ = false;
    // Where SDL has no framebuffer for the window's visual (an X screen of depth 8 or 30), the
    // host converts and puts the pixels itself.
    std::unique_ptr<X11ImagePresenter> presenter_;
};

}  // namespace layer::host
