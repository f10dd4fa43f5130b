// Windows only: a window whose text is news (the drawn winner) is a polite live region, and each
// new text is announced to screen readers without the focus moving there.
#pragma once

#ifndef _WIN32
#error "live_region.h belongs to the Windows build only"
#endif

#include <windows.h>

namespace live_region {

// Marks the window as a polite live region through the system's accessibility property service.
// False when the service is missing or refuses (Wine's answers that it is not implemented).
bool MarkPolite(HWND window);

// Tells accessibility clients that the window's name (its text) changed and that, as a live
// region, it is to be read out when the reader is free. The window is marked polite first (again
// each time, which costs little and needs no record); the events are raised even when the
// marking fails, so that the name change is announced all the same.
void AnnounceNewText(HWND window);

}  // namespace live_region
