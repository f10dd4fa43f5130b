// The window manager and where windows really are: whether one runs and moves windows itself, its
// interactive move, moves asked of it without waiting for its answer, and the positions the
// server reports. A window manager may clamp, refuse or redo any move a program asks for, so a
// window's place is only ever taken from the server, never from what was asked.
#pragma once

#include <SDL.h>

#include <optional>

#include "platform/api/types.h"

namespace layer::host {

// True when a window manager runs on the window's screen (its _NET_SUPPORTING_WM_CHECK window
// exists) and offers the interactive move (_NET_WM_MOVERESIZE in _NET_SUPPORTED).
bool X11WindowManagerMoves(SDL_Window* window);

// True while the left button is down, as the server sees it now.
bool X11LeftButtonDown(SDL_Window* window);

// Asks the window manager to move the window interactively, by the pointer (the left button is
// down; pressedAt is where it was pressed, in screen coordinates, from which the window manager
// keeps the window's offset to the pointer) or by the keyboard. Any pointer grab of the program's
// is given up first: the window manager grabs the pointer itself and keeps the release.
void StartX11WindowManagerMove(SDL_Window* window, bool byKeyboard, POINT pressedAt);

// Asks for the window's top-left corner at (x, y) on the screen and returns at once; the answer
// comes as a ConfigureNotify, if at all.
void RequestX11WindowMove(SDL_Window* window, int x, int y);

// Where the window's top-left corner is on the screen now, as the server says; nothing when the
// server cannot say (the window is gone).
std::optional<POINT> X11WindowScreenPosition(SDL_Window* window);

// The window and its place on the screen that one raw ConfigureNotify reports; nothing for other
// events. A synthetic one, which a window manager sends after moving the frame around a window,
// carries screen coordinates; a real one those within the parent, which may be a frame, so the
// server is asked where the window is.
struct X11Placement {
    unsigned long x11Window = 0;
    POINT screenPoint{0, 0};
};
std::optional<X11Placement> X11PlacementFromSysWm(const SDL_Event& event);

}  // namespace layer::host
