// Reading keys from raw X events. X11's headers stay in this file.
#include "platform/host/sdl/x11_key.h"

#ifndef SDL_VIDEO_DRIVER_X11
#define SDL_VIDEO_DRIVER_X11 1
#endif
#include <SDL_syswm.h>
#include <X11/Xutil.h>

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

}  // namespace

std::optional<DesktopKey> X11KeyFromSysWm(const SDL_Event& event) {
    if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr ||
        event.syswm.msg->subsystem != SDL_SYSWM_X11) {
        return std::nullopt;
    }
    XEvent raw = event.syswm.msg->msg.x11.event;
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
    if (const char* name = keySym != NoSymbol ? XKeysymToString(keySym) : nullptr) {
        key.name = name;
    }
    return key;
}

}  // namespace layer::host
