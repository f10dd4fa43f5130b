// Room left in the address space. Some libraries the layer relies on (the X client library, the
// font configuration library) do not survive an allocation that fails inside them; the layer asks
// for headroom before it goes into them, and fails the Win32 way itself when there is too little.
#pragma once

#include <cstddef>

namespace layer {

// What the layer asks for before it goes into those libraries: a little more than they were
// measured to take at the step (starting the display connection takes about 1 MB, reading the
// font configuration about 0.5 MB, matching one font 0.2 to 0.4 MB), and before it gives a
// top-level window its surface, room for the surface and the display traffic after it.
constexpr size_t kDisplayStartHeadroom = size_t{3} << 19;
constexpr size_t kTopLevelHeadroom = size_t{1} << 20;
constexpr size_t kFontConfigurationHeadroom = size_t{1} << 20;
constexpr size_t kFontMatchHeadroom = size_t{1} << 19;

// Address space kept back from the first question about headroom on, and given up when memory
// runs short, so that a program that cannot go on for want of memory still finds room for the
// message box that says so, its window and its font.
constexpr size_t kMessageBoxCushion = size_t{3} << 19;

// Whether this many more bytes of address space could be had now; nothing is kept. A no gives up
// the cushion. Never true while RefuseMemory is on.
bool HasHeadroom(size_t bytes);
// Gives up the cushion: memory ran short, and what follows is the program's way out.
void ReleaseCushion();

// For tests: while on, HasHeadroom says no and every new pixel buffer (of a window, a bitmap, a
// DIB section) fails, as when the address space is used up.
void RefuseMemory(bool refused);
bool MemoryRefused();

}  // namespace layer
