// Keeping and showing the pictures of push buttons.
#include "xp_look/button_images.h"

#include <algorithm>
#include <cstring>

namespace quorvane {
namespace {

// Pictures kept per button: the two states a click goes back and forth between.
constexpr size_t kPicturesPerButton = 2;

// Matches two states only when all twelve flags listed here are equal; a field added to
// XpLookState must be added here too, or pictures that differ only in it would be taken for each
// other.
bool SameState(const XpLookState& a, const XpLookState& b) {
    return a.disabled == b.disabled && a.pressed == b.pressed && a.hot == b.hot &&
           a.focused == b.focused && a.defaultButton == b.defaultButton && a.checked == b.checked &&
           a.indeterminate == b.indeterminate && a.readOnly == b.readOnly &&
           a.dropDownList == b.dropDownList && a.horizontal == b.horizontal &&
           a.arrowsRight == b.arrowsRight && a.arrowsLeft == b.arrowsLeft;
}

}  // namespace

// The font is compared byte for byte; MakeKey clears it before filling it, so two keys whose
// paints had no font of their own compare equal here.
bool ButtonImages::Key::operator==(const Key& other) const {
    return size.cx == other.size.cx && size.cy == other.size.cy && SameState(state, other.state) &&
           scheme == other.scheme && buttonFace == other.buttonFace && text == other.text &&
           ownFont == other.ownFont && std::memcmp(&font, &other.font, sizeof(font)) == 0 &&
           style == other.style;
}

// Built on the first call; every caller then shares the one list of pictures.
ButtonImages& ButtonImages::Instance() {
    static ButtonImages images;
    return images;
}

// Fails only when the paint names a font and GetObjectA does not return a full LOGFONTA for it.
bool ButtonImages::MakeKey(const PushButtonPaint& paint, Key& key) {
    key.size = paint.size;
    key.state = paint.state;
    key.scheme = paint.scheme;
    key.buttonFace = paint.buttonFace;
    key.text = paint.text;
    key.style = paint.style;
    key.ownFont = paint.font != nullptr;
    // Cleared so that a paint with no font of its own always yields the same bytes for the memcmp
    // in operator==.
    std::memset(&key.font, 0, sizeof(key.font));
    return paint.font == nullptr || ::GetObjectA(paint.font, static_cast<int>(sizeof(key.font)),
                                                 &key.font) == static_cast<int>(sizeof(key.font));
}

// Returns false, drawing nothing, when the key cannot be made, no picture matches the window and
// key, or a DC or the copy fails; the caller then paints the button itself.
bool ButtonImages::Show(HWND window, const PushButtonPaint& paint) {
    Key key;
    if (!MakeKey(paint, key)) {
        return false;
    }
    auto kept = std::find_if(pictures_.begin(), pictures_.end(), [&](const Picture& picture) {
        return picture.window == window && picture.key == key;
    });
    if (kept == pictures_.end()) {
        return false;
    }
    HDC windowDc = ::GetWindowDC(window);
    if (windowDc == nullptr) {
        return false;
    }
    HDC memoryDc = ::CreateCompatibleDC(windowDc);
    bool shown = false;
    if (memoryDc != nullptr) {
        // The bitmap is selected back out before DeleteDC, so it stays free to be selected into a
        // DC for the next Show.
        HGDIOBJ previous = ::SelectObject(memoryDc, kept->bitmap);
        if (previous != nullptr) {
            shown = ::BitBlt(windowDc, 0, 0, paint.size.cx, paint.size.cy, memoryDc, 0, 0,
                             SRCCOPY) != FALSE;
            ::SelectObject(memoryDc, previous);
        }
        ::DeleteDC(memoryDc);
    }
    ::ReleaseDC(window, windowDc);
    return shown;
}

// Takes ownership of the bitmap: it is kept or deleted here. There is no check for an equal key
// already kept; PaintPushButtonNow calls this only after Show found none.
void ButtonImages::Keep(HWND window, const PushButtonPaint& paint, HBITMAP bitmap) {
    if (bitmap == nullptr) {
        return;
    }
    Key key;
    if (!MakeKey(paint, key)) {
        ::DeleteObject(bitmap);
        return;
    }
    const auto count =
        std::count_if(pictures_.begin(), pictures_.end(),
                      [&](const Picture& picture) { return picture.window == window; });
    // Two pictures per window at most. Pictures are appended and Show does not reorder them, so
    // the first one found is the first one kept, not the one shown least recently. Example: hot,
    // then pressed are kept; a focused state then deletes the hot picture.
    if (static_cast<size_t>(count) >= kPicturesPerButton) {
        // The window's oldest picture makes room.
        auto oldest = std::find_if(pictures_.begin(), pictures_.end(), [&](const Picture& picture) {
            return picture.window == window;
        });
        ::DeleteObject(oldest->bitmap);
        pictures_.erase(oldest);
    }
    pictures_.push_back(Picture{window, std::move(key), bitmap});
}

// Each of the window's bitmaps is deleted before its entry is erased, so none outlives the list.
void ButtonImages::Forget(HWND window) {
    std::erase_if(pictures_, [&](const Picture& picture) {
        if (picture.window != window) {
            return false;
        }
        ::DeleteObject(picture.bitmap);
        return true;
    });
}

}  // namespace quorvane
