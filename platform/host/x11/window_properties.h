// What the host does to a top-level X window past SDL: showing, raising and hiding it without
// giving it the keyboard; the properties SDL sets in a form desktop tools misread (WM_NAME and
// WM_ICON_NAME in the locale's encoding rather than UTF-8, WM_CLASS with the program's name as
// both instance and class) or in one size only (_NET_WM_ICON).
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/host/host.h"

namespace layer::host {

// Sets WM_NAME and WM_ICON_NAME to the UTF-8 title, typed UTF8_STRING. Nothing on other drivers.
void SetX11Names(SDL_Window* window, const std::string& titleUtf8);

// Sets WM_CLASS to the program's name as instance and the same name with a capital first letter
// as class, the way desktop entries and docks match windows. Nothing on other drivers.
void SetX11Class(SDL_Window* window);

// Asks every window manager, also one that starts later, to draw no frame of its own around the
// window: _MOTIF_WM_HINTS with no decorations. SDL sets it only when some client has already made
// the atom, which on a display where no window manager ran yet nobody has (it then marks the
// window transient for the root window, which this takes back). Nothing on other drivers.
void SetX11Undecorated(SDL_Window* window);

// Sets WM_HINTS without a window group, and _NET_WM_PID with WM_CLIENT_MACHINE, so that desktop
// tools (window lists, screen readers) find the program's process from its window. Nothing on
// other drivers.
void SetX11Process(SDL_Window* window);

// Maps the window without giving it the keyboard, which SDL does to every window it shows when no
// window manager runs, and asks a window manager not to either. False on other drivers.
bool ShowX11WindowQuietly(SDL_Window* window);
// Called before SDL hides or destroys a window. When another client has destroyed the X window,
// SDL's hide would wait forever for its UnmapNotify; one is queued for it to find.
void PrepareX11WindowForHiding(SDL_Window* window);

// Raises a window shown that way. False on other drivers.
bool RaiseX11Window(SDL_Window* window);
// Unmaps a window shown that way (and tells a window manager it is withdrawn). False on other
// drivers.
bool HideX11Window(SDL_Window* window);

// Sets _NET_WM_ICON to every image, smallest first, so that panels and switchers can pick the
// sharpest. Expects valid images. Nothing on other drivers.
void SetX11Icons(SDL_Window* window, const std::vector<IconPixels>& icons);

// The WM_CLASS class of a program name: the name with its first letter in capitals.
std::string X11ClassName(const std::string& programName);

}  // namespace layer::host
