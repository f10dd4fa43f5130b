// What the Edit control's benchmarks share: a visible parent window on the headless host, a
// single-line entry in it with the GUI font and no length limit, and pumping the queue dry.
#pragma once

#include "platform/win32.h"

namespace bench {

// A 300 x 100 popup at (100, 100), of a class registered on first use.
inline HWND CreateEntryParent() {
    static const bool registered = [] {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        windowClass.lpszClassName = "BenchEntryParent";
        return RegisterClassA(&windowClass) != 0;
    }();
    (void)registered;
    return CreateWindowExA(0, "BenchEntryParent", "", WS_POPUP | WS_VISIBLE, 100, 100, 300, 100,
                           nullptr, nullptr, nullptr, nullptr);
}

// An empty entry like the program's, 120 x 32 at (10, 10) in the parent.
inline HWND CreateEntry(HWND parent) {
    HWND entry = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "",
                                 WS_CHILD | WS_VISIBLE | ES_LEFT | ES_AUTOHSCROLL, 10, 10, 120, 32,
                                 parent, reinterpret_cast<HMENU>(130), nullptr, nullptr);
    SendMessageA(entry, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
                 TRUE);
    SendMessageA(entry, EM_LIMITTEXT, 0, 0);
    return entry;
}

// Dispatches every waiting message, paints included.
inline void PumpMessages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessageA(&message);
    }
}

}  // namespace bench
