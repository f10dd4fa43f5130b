// Another program's clipboard text as the layer takes it: valid UTF-8, whatever encoding the
// clipboard type gave it. Shared by the hosts that read other programs' clipboards (X11, Wayland).
#pragma once

#include <string>

namespace layer::host {

// How the bytes of a clipboard type are encoded.
enum class ClipboardEncoding {
    Utf8,     // text/plain;charset=utf-8, UTF8_STRING
    Latin1,   // STRING
    Unknown,  // text/plain, TEXT: UTF-8 where the bytes are valid UTF-8, else Latin-1
};

// Clipboard bytes as valid UTF-8: Latin-1 converted, broken UTF-8 sequences replaced by U+FFFD.
std::string ClipboardTextAsUtf8(const std::string& bytes, ClipboardEncoding encoding);

}  // namespace layer::host
