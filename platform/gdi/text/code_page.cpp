// Code page 936 conversions. Double-byte characters through a table generated at build time from
// the system's iconv (glibc's CP936 converter), so that start-up opens no converter; the few
// other bytes and UTF-8 to the code page through iconv itself, opened on first use, where long
// texts (a paste) convert in one iconv call that steps over what does not convert and goes on.
#include "platform/gdi/text/code_page.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "common/invariant.h"
#include "double_byte_table.inc"
#include "platform/gdi/text/ansi_characters.h"

namespace layer::text {
namespace {

// One open iconv descriptor per direction and thread, opened on first use.
class Converter {
  public:
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {
        CHECK_INVARIANT(handle_ != reinterpret_cast<iconv_t>(-1),
                        "code page 936: iconv cannot convert %s to %s", from, to);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    ~Converter() { iconv_close(handle_); }

    // Converts the whole input as one unit; false when iconv refuses any of it.
    bool Convert(std::string_view input, std::string& output) {
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        char buffer[16];
        char* in = const_cast<char*>(input.data());
        size_t inLeft = input.size();
        char* out = buffer;
        size_t outLeft = sizeof buffer;
        if (iconv(handle_, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1) ||
            inLeft != 0) {
            return false;
        }
        output.append(buffer, static_cast<size_t>(out - buffer));
        return true;
    }

    // Converts as much of the input as it can into `output`, which must have room for all of it;
    // returns the bytes read and written. Stops at the first byte sequence that does not convert.
    std::pair<size_t, size_t> ConvertPrefix(std::string_view input, char* output, size_t room) {
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        char* in = const_cast<char*>(input.data());
        size_t inLeft = input.size();
        char* out = output;
        size_t outLeft = room;
        iconv(handle_, &in, &inLeft, &out, &outLeft);
        return {input.size() - inLeft, room - outLeft};
    }

  private:
    iconv_t handle_;
};

Converter& FromAnsi() {
    thread_local Converter converter("UTF-32LE", "CP936");
    return converter;
}

Converter& ToAnsi() {
    thread_local Converter converter("CP936", "UTF-8");
    return converter;
}

char32_t CodePointOf(std::string_view bytes) {
    std::string utf32;
    if (!FromAnsi().Convert(bytes, utf32) || utf32.size() != 4) {
        return kReplacementCharacter;
    }
    const auto* units = reinterpret_cast<const unsigned char*>(utf32.data());
    return static_cast<char32_t>(units[0] | units[1] << 8 | units[2] << 16 |
                                 static_cast<uint32_t>(units[3]) << 24);
}

// The code point of a lead and trail byte pair, U+FFFD where iconv has none.
char32_t DoubleByteCodePoint(unsigned char lead, unsigned char trail) {
    return kDoubleByteCodePoints[lead - 0x81][trail - 0x40];
}

void AppendUtf8(char32_t codePoint, std::string& output) {
    if (codePoint < 0x80) {
        output += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        output += static_cast<char>(0xC0 | codePoint >> 6);
        output += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        output += static_cast<char>(0xE0 | codePoint >> 12);
        output += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
        output += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        output += static_cast<char>(0xF0 | codePoint >> 18);
        output += static_cast<char>(0x80 | (codePoint >> 12 & 0x3F));
        output += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
        output += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// The length of the well-formed UTF-8 sequence at `offset`, or 0 when the bytes there are not one.
size_t Utf8SequenceLength(std::string_view utf8, size_t offset) {
    const auto lead = static_cast<unsigned char>(utf8[offset]);
    size_t length = lead < 0x80                   ? 1
                    : lead >= 0xC2 && lead < 0xE0 ? 2
                    : lead >= 0xE0 && lead < 0xF0 ? 3
                    : lead >= 0xF0 && lead < 0xF5 ? 4
                                                  : 0;
    if (length == 0 || offset + length > utf8.size()) {
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(utf8[offset + i]) & 0xC0) != 0x80) {
            return 0;
        }
    }
    return length;
}

}  // namespace

bool IsLeadByte(unsigned char byte) {
    return byte >= 0x81 && byte <= 0xFE;
}

bool IsTrailByte(unsigned char byte) {
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFE);
}

size_t CharacterLengthAt(std::string_view ansi, size_t offset) {
    if (offset >= ansi.size()) {
        return 0;
    }
    const bool pair = IsLeadByte(static_cast<unsigned char>(ansi[offset])) &&
                      offset + 1 < ansi.size() &&
                      IsTrailByte(static_cast<unsigned char>(ansi[offset + 1]));
    return pair ? 2 : 1;
}

std::vector<AnsiCharacter> SplitAnsiCharacters(std::string_view ansi) {
    std::vector<AnsiCharacter> characters;
    characters.reserve(ansi.size());
    for (size_t offset = 0; offset < ansi.size();) {
        const size_t length = CharacterLengthAt(ansi, offset);
        const auto first = static_cast<unsigned char>(ansi[offset]);
        if (first < 0x80) {
            characters.push_back({offset, 1, first});
        } else {
            const char32_t codePoint =
                length == 2
                    ? DoubleByteCodePoint(first, static_cast<unsigned char>(ansi[offset + 1]))
                    : CodePointOf(ansi.substr(offset, length));
            if (codePoint == kReplacementCharacter && length == 2) {
                // A well-formed pair without a mapping: one replacement per byte.
                characters.push_back({offset, 1, kReplacementCharacter});
                characters.push_back({offset + 1, 1, kReplacementCharacter});
            } else {
                characters.push_back({offset, length, codePoint});
            }
        }
        offset += length;
    }
    return characters;
}

std::string Utf8FromAnsi(std::string_view ansi) {
    std::string utf8;
    utf8.reserve(ansi.size() * 3 / 2);
    for (const AnsiCharacter& character : SplitAnsiCharacters(ansi)) {
        AppendUtf8(character.codePoint, utf8);
    }
    return utf8;
}

std::string AnsiFromUtf8(std::string_view utf8) {
    // ASCII is the same in both (a face's family name mostly is): no converter needs opening.
    if (std::all_of(utf8.begin(), utf8.end(),
                    [](char byte) { return static_cast<unsigned char>(byte) < 0x80; })) {
        return std::string(utf8);
    }
    // No character grows: one UTF-8 byte gives at most one GBK byte, and two or more give two.
    std::string ansi(utf8.size(), '\0');
    size_t written = 0;
    for (size_t offset = 0; offset < utf8.size();) {
        const auto [read, wrote] = ToAnsi().ConvertPrefix(
            utf8.substr(offset), ansi.data() + written, ansi.size() - written);
        offset += read;
        written += wrote;
        if (offset < utf8.size()) {
            // Not UTF-8 (the byte is skipped), or a character without a GBK form (left out).
            offset += std::max<size_t>(Utf8SequenceLength(utf8, offset), 1);
        }
    }
    ansi.resize(written);
    return ansi;
}

}  // namespace layer::text
