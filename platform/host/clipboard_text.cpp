// Clipboard bytes to valid UTF-8: Latin-1 converted, broken UTF-8 sequences replaced.
#include "platform/host/clipboard_text.h"

#include <cstddef>

namespace layer::host {

namespace {

// The length of the valid UTF-8 sequence at the start of text, or 0 when none starts there.
size_t ValidSequenceLength(const std::string& text, size_t at) {
    const auto byte = [&](size_t index) { return static_cast<unsigned char>(text[index]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
        return 1;
    }
    // The lead byte's high bits give the length; the rest of it starts the value.
    struct Form {
        unsigned char mask;
        unsigned char bits;
        size_t length;
        char32_t smallest;  // shorter forms of a value are not valid
    };
    static constexpr Form kForms[] = {
        {0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800}, {0xF8, 0xF0, 4, 0x10000}};
    const Form* form = nullptr;
    for (const Form& candidate : kForms) {
        if ((lead & candidate.mask) == candidate.bits) {
            form = &candidate;
        }
    }
    if (form == nullptr) {
        return 0;
    }
    const size_t length = form->length;
    const char32_t smallest = form->smallest;
    char32_t value = lead & static_cast<unsigned char>(~form->mask);
    if (at + length > text.size()) {
        return 0;
    }
    for (size_t index = 1; index < length; ++index) {
        if ((byte(at + index) & 0xC0) != 0x80) {
            return 0;
        }
        value = (value << 6) | (byte(at + index) & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are not valid UTF-8.
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return 0;
    }
    return length;
}

bool IsValidUtf8(const std::string& text) {
    for (size_t at = 0; at < text.size();) {
        const size_t length = ValidSequenceLength(text, at);
        if (length == 0) {
            return false;
        }
        at += length;
    }
    return true;
}

std::string FromLatin1(const std::string& bytes) {
    std::string utf8;
    utf8.reserve(bytes.size());
    for (unsigned char byte : bytes) {
        if (byte < 0x80) {
            utf8 += static_cast<char>(byte);
        } else {
            utf8 += static_cast<char>(0xC0 | byte >> 6);
            utf8 += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return utf8;
}

}  // namespace

std::string ClipboardTextAsUtf8(const std::string& bytes, ClipboardEncoding encoding) {
    if (encoding == ClipboardEncoding::Latin1 ||
        (encoding == ClipboardEncoding::Unknown && !IsValidUtf8(bytes))) {
        return FromLatin1(bytes);
    }
    std::string utf8;
    utf8.reserve(bytes.size());
    for (size_t at = 0; at < bytes.size();) {
        const size_t length = ValidSequenceLength(bytes, at);
        if (length == 0) {
            utf8 += "\xEF\xBF\xBD";  // U+FFFD REPLACEMENT CHARACTER
            ++at;
        } else {
            utf8.append(bytes, at, length);
            at += length;
        }
    }
    return utf8;
}

}  // namespace layer::host
