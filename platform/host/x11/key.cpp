// Reading keys from raw X events. X11's headers stay in this folder.
#include "platform/host/x11/key.h"

#include "platform/host/x11/sdl_window.h"
#include <X11/Xutil.h>

#include <cstdio>

namespace layer::host {

namespace {

// The Latin-1 bytes XLookupString gives, as UTF-8.
std::string Utf8FromLatin1(const char* bytes, int count) {
    std::string text;
    for (int index = 0; index < count; ++index) {
        const auto byte = static_cast<unsigned char>(bytes[index]);
        if (byte < 0x80) {
            text.push_back(static_cast<char>(byte));
        } else {
            text.push_back(static_cast<char>(0xC0 | (byte >> 6)));
            text.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
        }
    }
    return text;
}

constexpr KeySym kUnicodeKeySyms = 0x01000000;

// The keysym's name, as XKeysymToString gives it. That function makes up the names of Unicode
// keysyms ("U4E2D") in memory it never frees, once per call: those are named here.
std::string KeySymName(KeySym keySym) {
    if (keySym == NoSymbol) {
        return {};
    }
    if ((keySym & 0xFF000000) == kUnicodeKeySyms) {
        char name[16];
        std::snprintf(name, sizeof name, "U%04lX", keySym & 0x00FFFFFF);
        return name;
    }
    if (keySym > 0x1FFFFFFF) {
        return {};
    }
    const char* name = XKeysymToString(keySym);
    return name != nullptr ? name : std::string();
}

}  // namespace

std::optional<DesktopKey> X11KeyFromSysWm(const SDL_Event& event) {
    const XEvent* event11 = X11EventOf(event);
    if (event11 == nullptr) {
        return std::nullopt;
    }
    XEvent raw = *event11;
    if (raw.type != KeyPress && raw.type != KeyRelease) {
        return std::nullopt;
    }
    char bytes[16];
    KeySym keySym = NoSymbol;
    // The keysym as the modifiers make it (Shift, Num Lock), and the text the key types.
    const int count = XLookupString(&raw.xkey, bytes, sizeof bytes, &keySym, nullptr);
    DesktopKey key;
    key.keySym = static_cast<uint32_t>(keySym);
    key.keyCode = raw.xkey.keycode;
    key.state = raw.xkey.state;
    key.time = static_cast<uint32_t>(raw.xkey.time);
    key.text = Utf8FromLatin1(bytes, count);
    key.name = KeySymName(keySym);
    return key;
}

}  // namespace layer::host
