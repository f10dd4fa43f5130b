// GetSystemMenu, DeleteMenu, RemoveMenu, EnableMenuItem and the item queries over the system menu
// model. Menu handles are checked like every handle: unknown ones fail with
// ERROR_INVALID_MENU_HANDLE.
#include <algorithm>
#include <cstring>

#include "platform/api/kernel32.h"
#include "platform/api/menu.h"
#include "platform/kernel/failed_call.h"
#include "platform/user/menu/system_menu.h"
#include "platform/user/window.h"

using namespace layer::user;

namespace {

// Looks the handle up in the menu table and sets ERROR_INVALID_MENU_HANDLE when it is unknown, so
// each caller only needs to check for null.
Menu* FindMenuOrFail(HMENU handle) {
    Menu* menu = MenuTable::Instance().Find(handle);
    if (menu == nullptr) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
    }
    return menu;
}

// The item a call names, or -1 after SetLastError.
int FindItemOrFail(HMENU handle, Menu*& menu, UINT item, UINT flags) {
    // menu is an out parameter so the caller can use the found item by index; it stays null for an
    // unknown handle, and the -1 result covers both kinds of failure.
    menu = FindMenuOrFail(handle);
    if (menu == nullptr) {
        return -1;
    }
    // The flags go to FindMenuItem unchanged, which decides whether item is read as a position or
    // as a command.
    const int index = FindMenuItem(*menu, item, flags);
    if (index < 0) {
        SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
    }
    return index;
}

}  // namespace

// Null comes back for an unknown window and for a window without WS_SYSMENU; with revert set, the
// table resets its menu for the window from the style and the call still returns null.
HMENU WINAPI GetSystemMenu(HWND handle, BOOL revert) try {
    Window* window = LookupWindowOrFail(handle);
    if (window == nullptr || (window->style & WS_SYSMENU) == 0) {
        return nullptr;
    }
    if (revert) {
        MenuTable::Instance().Revert(handle, window->style);
        return nullptr;
    }
    return MenuTable::Instance().SystemMenuOf(handle, window->style).handle;
} catch (...) {
    return layer::FailedCall<HMENU>(nullptr);
}

BOOL WINAPI DeleteMenu(HMENU handle, UINT position, UINT flags) try {
    // The system menu has no submenus, so deleting and removing an item are the same.
    return RemoveMenu(handle, position, flags);
} catch (...) {
    return layer::FailedCall<BOOL>(FALSE);
}

// Erasing shifts the later items down: with seven items, removing position 2 leaves six, and the
// item that was at 3 now answers to 2.
BOOL WINAPI RemoveMenu(HMENU handle, UINT position, UINT flags) try {
    Menu* menu = nullptr;
    const int index = FindItemOrFail(handle, menu, position, flags);
    if (index < 0) {
        return FALSE;
    }
    menu->items.erase(menu->items.begin() + index);
    return TRUE;
} catch (...) {
    return layer::FailedCall<BOOL>(FALSE);
}

// The enable argument does two jobs: its flags select how item is found, and its MF_GRAYED and
// MF_DISABLED bits become the new state; failure returns -1.
BOOL WINAPI EnableMenuItem(HMENU handle, UINT item, UINT enable) try {
    Menu* menu = nullptr;
    const int index = FindItemOrFail(handle, menu, item, enable);
    if (index < 0) {
        return -1;
    }
    // Returns the previous state of the item: MF_ENABLED, MF_GRAYED, MF_DISABLED or both.
    UINT& state = menu->items[static_cast<size_t>(index)].state;
    // Only the grayed and disabled bits change, so other bits survive: a state of
    // MF_GRAYED|MF_DEFAULT with MF_ENABLED (0) becomes MF_DEFAULT, and the call returns MF_GRAYED.
    const UINT previous = state & (MF_GRAYED | MF_DISABLED);
    state = (state & ~static_cast<UINT>(MF_GRAYED | MF_DISABLED)) |
            (enable & (MF_GRAYED | MF_DISABLED));
    return static_cast<BOOL>(previous);
} catch (...) {
    return layer::FailedCall<BOOL>(FALSE);
}

int WINAPI GetMenuItemCount(HMENU handle) try {
    Menu* menu = FindMenuOrFail(handle);
    return menu != nullptr ? static_cast<int>(menu->items.size()) : -1;
} catch (...) {
    return layer::FailedCall<int>(0);
}

// A position outside 0..count-1 returns (UINT)-1 without setting the last error; only an unknown
// handle sets it.
UINT WINAPI GetMenuItemID(HMENU handle, int position) try {
    Menu* menu = FindMenuOrFail(handle);
    if (menu == nullptr || position < 0 || static_cast<size_t>(position) >= menu->items.size()) {
        return static_cast<UINT>(-1);
    }
    return menu->items[static_cast<size_t>(position)].id;
} catch (...) {
    return layer::FailedCall<UINT>(0);
}

UINT WINAPI GetMenuState(HMENU handle, UINT item, UINT flags) try {
    Menu* menu = nullptr;
    const int index = FindItemOrFail(handle, menu, item, flags);
    // The whole state word is returned, so callers test the separator, grayed and default bits
    // themselves.
    return index < 0 ? static_cast<UINT>(-1) : menu->items[static_cast<size_t>(index)].state;
} catch (...) {
    return layer::FailedCall<UINT>(0);
}

int WINAPI GetMenuStringA(HMENU handle, UINT item, LPSTR text, int size, UINT flags) try {
    Menu* menu = nullptr;
    const int index = FindItemOrFail(handle, menu, item, flags);
    if (index < 0) {
        return 0;
    }
    const std::string& itemText = menu->items[static_cast<size_t>(index)].text;
    // With no buffer or a size of zero or less, the full length is returned and nothing is
    // written.
    if (text == nullptr || size <= 0) {
        return static_cast<int>(itemText.size());
    }
    // One byte is kept for the terminator: "Close\tAlt+F4" (12 chars) with size 6 copies "Close"
    // and returns 5.
    const size_t copied = std::min(itemText.size(), static_cast<size_t>(size - 1));
    std::memcpy(text, itemText.data(), copied);
    text[copied] = '\0';
    return static_cast<int>(copied);
} catch (...) {
    return layer::FailedCall<int>(0);
}
