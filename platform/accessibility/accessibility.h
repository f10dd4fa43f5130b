// The layer's windows for assistive technologies. Parts of the layer call these functions when
// something changes; until an accessibility bus is found they cost one test of a flag, and with
// no bus the accessibility module is never loaded.
#pragma once

#include <string_view>

#include "platform/api/types.h"
#include "platform/host/host.h"

namespace layer::accessibility {

// A top-level window was shown, moved, renamed or hidden. The first call decides, once, whether
// an accessibility bus runs; when one does, the accessibility module is loaded and started at
// the thread's next wait.
void TopLevelChanged();

// A window's text is being set through WM_SETTEXT's default handling: its name changes.
void TextSet(HWND window, std::string_view before, std::string_view after);

// An edit control's bytes [start, end) of `before` are being replaced by `inserted` (GBK).
void TextReplaced(HWND window, std::string_view before, size_t start, size_t end,
                  std::string_view inserted);

// A key press or release, before the program sees it: true when an assistive technology took it
// for itself (a screen reader's command), and the program must not see it.
bool KeyConsumed(const host::InputEvent& key);

}  // namespace layer::accessibility
