// The window manager's side of the device-context functions: DCs that draw into a window's part
// of a top-level surface.
#pragma once

#include "platform/api/types.h"
#include "platform/gdi/region.h"
#include "platform/gdi/surface.h"

namespace layer::gdi {

// A DC that draws into a window's part of a top-level surface. The window manager keeps the
// surface alive while the DC exists and destroys the DC with DestroyWindowDC (from ReleaseDC /
// EndPaint).
HDC CreateWindowDC(HWND window, Surface* surface, POINT origin, Region visible);
void DestroyWindowDC(HDC dc);

}  // namespace layer::gdi
