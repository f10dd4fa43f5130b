// The program's door to the window system. On Windows it is the system's own API, with the
// A functions that carry texts taken over by platform/windows so that they mean GBK on every
// system code page; elsewhere it is our Win32-subset layer, which declares the same functions,
// types and constants.
// The program includes one other header of platform/, on Windows only: the result label's
// platform/windows/live_region.h. It is no Win32 function but our use of the system's
// accessibility property service, and the layer has nothing to match it (it announces every
// label's new text by itself), so it stays out of this door rather than be declared for both.
#pragma once

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <commctrl.h>
#include "platform/windows/gbk_bridge.h"
#else
#include "platform/api/types.h"
#include "platform/api/kernel32.h"
#include "platform/api/user32.h"
#include "platform/api/gdi32.h"
#include "platform/api/text.h"
#include "platform/api/msimg32.h"
#include "platform/api/comctl32.h"
#include "platform/api/rect.h"
#include "platform/api/resources.h"
#include "platform/api/menu.h"
#include "platform/api/button.h"
#include "platform/api/edit.h"
#include "platform/api/static.h"
#include "platform/api/message_box.h"
#endif
