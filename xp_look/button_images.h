// Finished pictures of push buttons in the XP look, kept per button for the last states it showed:
// a button that goes back and forth between two states, as a click does (hot, pressed, hot), is
// copied from its picture instead of being painted again.
#pragma once

#include <string>
#include <vector>

#include "platform/win32.h"
#include "xp_look/push_button.h"

namespace quorvane {

class ButtonImages {
  public:
    static ButtonImages& Instance();

    // Copies the kept picture of the window painted as `paint` onto the window; false when none
    // is kept (nothing is drawn then).
    bool Show(HWND window, const PushButtonPaint& paint);
    // Keeps the bitmap, the window painted as `paint`, in place of its oldest picture; the
    // bitmap becomes the store's. A paint whose font cannot be read is not kept.
    void Keep(HWND window, const PushButtonPaint& paint, HBITMAP bitmap);
    // Drops the window's pictures (the window is gone or no longer in the look).
    void Forget(HWND window);

  private:
    // Everything the picture depends on: the paint's fields with the font's description in
    // place of its handle, which may be reused for another font.
    struct Key {
        SIZE size{0, 0};
        XpLookState state;
        int32_t scheme = 0;
        COLORREF buttonFace = 0;
        std::string text;
        bool ownFont = false;
        LOGFONTA font{};
        DWORD style = 0;
        bool operator==(const Key& other) const;
    };
    struct Picture {
        HWND window = nullptr;
        Key key;
        HBITMAP bitmap = nullptr;
    };

    static bool MakeKey(const PushButtonPaint& paint, Key& key);

    std::vector<Picture> pictures_;
};

}  // namespace quorvane
