// Turns SDL events into the layer's InputEvents: mouse points in screen coordinates, keys as
// virtual keys with scan codes, typed text, focus, close requests, desktop moves, session end.
#pragma once

#include <SDL.h>

#include <optional>

#include "platform/host/host.h"
#include "platform/host/sdl/sdl_top_level.h"
#include "platform/host/x11/pointer.h"

namespace layer::host {

// Finds the top-level window behind an SDL window id or an X window; null for windows that are
// not ours.
class TopLevelDirectory {
  public:
    virtual ~TopLevelDirectory() = default;
    virtual SdlTopLevel* BySdlId(Uint32 sdlWindowId) const = 0;
    virtual SdlTopLevel* ByX11Window(unsigned long x11Window) const = 0;
};

class InputTranslator {
  public:
    // On X11 the pointer and the windows' places are read from the server's own events (see
    // x11/pointer.h and x11/window_manager.h); SDL's mouse and move events are left aside.
    InputTranslator(const TopLevelDirectory& windows, bool x11);

    // The input that one SDL event stands for, if any.
    std::optional<InputEvent> Translate(const SDL_Event& event);

    // Ends the pointer capture that the last button release left to end; the host calls it once
    // the release has been handled and its frame presented. Ending the capture costs round trips
    // to the display, which the answer to the click need not wait for.
    void FinishRelease();
    // The same for a program that polls without waiting or painting: once the release is older
    // than a moment, its capture ends anyway.
    void FinishStaleRelease();
    // The window manager took the left button's press for a move of its own and keeps its
    // release: the button counts as up, and the capture it began ends.
    void GiveLeftButtonToDesktop();
    // Where the left button was last pressed, in screen coordinates (device pixels).
    POINT LeftPress() const { return leftPress_; }

  private:
    std::optional<InputEvent> TranslateMotion(const SDL_MouseMotionEvent& motion);
    std::optional<InputEvent> TranslateButton(const SDL_MouseButtonEvent& button);
    std::optional<InputEvent> TranslateKey(const SDL_KeyboardEvent& key);
    std::optional<InputEvent> TranslateText(const SDL_TextInputEvent& text);
    std::optional<InputEvent> TranslateWindowEvent(const SDL_WindowEvent& windowEvent);
    std::optional<InputEvent> TranslateQuit();
    std::optional<InputEvent> TranslateSysWm(const SDL_Event& event);
    // A press or release of button 1 (left), 2 (right) or 3 (middle) at a screen point.
    InputEvent Button(const SdlTopLevel& topLevel, int number, bool down, POINT point);
    SdlTopLevel* Lookup(Uint32 sdlWindowId) const { return windows_.BySdlId(sdlWindowId); }

    const TopLevelDirectory& windows_;
    bool x11_;
    Uint32 buttonsHeld_ = 0;  // bit n for the layer's button n, while it is down
    bool captured_ = false;   // the pointer is captured, by a press not yet ended
    Uint32 releasedAt_ = 0;   // SDL ticks of the release that left the capture to end
    POINT leftPress_{0, 0};
    Uint16 modifiers_ = KMOD_NONE;  // the modifier keys as of the last key event
    bool sessionEnded_ = false;
    std::optional<DesktopKey> pendingKey_;  // the raw X event of the key event SDL sends next
};

}  // namespace layer::host
