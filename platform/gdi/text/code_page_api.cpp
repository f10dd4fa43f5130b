// The code page functions of the A interface: walking double-byte text and converting between
// code page 936 and wide characters. The layer's only code page is 936.
#include <cstring>
#include <string>

#include "platform/api/kernel32.h"
#include "platform/api/text.h"
#include "platform/gdi/text/ansi_characters.h"
#include "platform/gdi/text/code_page.h"
#include "platform/kernel/failed_call.h"

namespace {

constexpr UINT kAnsiCodePage = 936;

// Each of the three pseudo code pages is treated as 936 here, so the conversion functions below
// accept them and treat all four values the same way.
bool IsAnsiCodePage(UINT codePage) {
    return codePage == CP_ACP || codePage == CP_THREAD_ACP || codePage == CP_OEMCP ||
           codePage == kAnsiCodePage;
}

// Length of a counted string: -1 means up to and including its NUL.
size_t CountedLength(const char* text, int count) {
    // With -1 the terminating NUL is counted as well, so it is converted and included in the
    // returned count just like any other character.
    return count < 0 ? std::strlen(text) + 1 : static_cast<size_t>(count);
}

// Code points below 0x80 never reach here, because WideCharToMultiByte copies them directly, so
// the first branch is always the two-byte form. For example, 0x4E2D gives 0xE4, then 0x80|0x38 =
// 0xB8, then 0x80|0x2D = 0xAD.
std::string Utf8FromCodePoint(char32_t codePoint) {
    std::string utf8;
    if (codePoint < 0x800) {
        utf8 += static_cast<char>(0xC0 | codePoint >> 6);
    } else if (codePoint < 0x10000) {
        utf8 += static_cast<char>(0xE0 | codePoint >> 12);
        utf8 += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
    } else {
        utf8 += static_cast<char>(0xF0 | codePoint >> 18);
        utf8 += static_cast<char>(0x80 | (codePoint >> 12 & 0x3F));
        utf8 += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
    }
    // Every length ends with the low six bits as a continuation byte.
    utf8 += static_cast<char>(0x80 | (codePoint & 0x3F));
    return utf8;
}

}  // namespace

BOOL WINAPI IsDBCSLeadByte(BYTE testChar) {
    return layer::text::IsLeadByte(testChar);
}

UINT WINAPI GetACP(void) {
    return kAnsiCodePage;
}

// A pair is stepped over only when its second byte can trail, the same rule by which text is
// drawn, so that a caret never lands inside what shows as one character.
LPSTR WINAPI CharNextA(LPCSTR current) {
    if (current == nullptr) {
        return nullptr;
    }
    if (*current == '\0') {
        return const_cast<LPSTR>(current);
    }
    // A lead byte followed by a NUL or by a byte that cannot trail advances only one byte, so a
    // walk never steps past the terminator.
    const bool pair = layer::text::IsLeadByte(static_cast<unsigned char>(current[0])) &&
                      layer::text::IsTrailByte(static_cast<unsigned char>(current[1]));
    return const_cast<LPSTR>(current + (pair ? 2 : 1));
}

LPSTR WINAPI CharPrevA(LPCSTR start, LPCSTR current) {
    if (start == nullptr || current == nullptr || current <= start) {
        return const_cast<LPSTR>(start);
    }
    // A byte alone cannot show whether it is a lead or a trail, so the walk starts at start and
    // keeps the last character start before current. For "A\xD6\xD0" with current at offset 3, the
    // walk goes 0→1, then 1→3, and returns offset 1.
    LPCSTR position = start;
    while (true) {
        LPCSTR next = CharNextA(position);
        // CharNextA returns the same pointer at a NUL, which would otherwise loop forever.
        if (next >= current || next == position) {
            return const_cast<LPSTR>(position);
        }
        position = next;
    }
}

int WINAPI MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR multiByte, int multiByteCount,
                               LPWSTR wide, int wideCount) try {
    if (!IsAnsiCodePage(codePage) || multiByte == nullptr || multiByteCount == 0 ||
        multiByteCount < -1 || wideCount < 0 || (wideCount > 0 && wide == nullptr)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const std::string_view ansi(multiByte, CountedLength(multiByte, multiByteCount));
    // Bytes that form no character come back as kReplacementCharacter, which is what
    // MB_ERR_INVALID_CHARS looks for below.
    const auto characters = layer::text::SplitAnsiCharacters(ansi);
    if (flags & MB_ERR_INVALID_CHARS) {
        for (const auto& character : characters) {
            if (character.codePoint == layer::text::kReplacementCharacter) {
                SetLastError(ERROR_NO_UNICODE_TRANSLATION);
                return 0;
            }
        }
    }
    const int needed = static_cast<int>(characters.size());
    // A zero wideCount only asks for the size: one WCHAR per split character.
    if (wideCount == 0) {
        return needed;
    }
    if (wideCount < needed) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    for (int i = 0; i < needed; ++i) {
        wide[i] = static_cast<WCHAR>(characters[static_cast<size_t>(i)].codePoint);
    }
    return needed;
} catch (...) {
    // Any exception, such as a failed allocation, is turned into the zero failure result.
    return layer::FailedCall<int>(0);
}

int WINAPI WideCharToMultiByte(UINT codePage, DWORD, LPCWSTR wide, int wideCount, LPSTR multiByte,
                               int multiByteCount, LPCSTR defaultChar, LPBOOL usedDefaultChar) try {
    if (!IsAnsiCodePage(codePage) || wide == nullptr || wideCount == 0 || wideCount < -1 ||
        multiByteCount < 0 || (multiByteCount > 0 && multiByte == nullptr)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    size_t length = 0;
    // With -1, the length runs up to and includes the terminating 0 unit.
    if (wideCount < 0) {
        while (wide[length] != 0) {
            ++length;
        }
        ++length;
    } else {
        length = static_cast<size_t>(wideCount);
    }
    // Only the first character of defaultChar, one or two bytes as CharacterLengthAt measures it,
    // becomes the fallback; a null or empty defaultChar gives "?".
    const std::string fallback =
        defaultChar != nullptr && defaultChar[0] != '\0'
            ? std::string(defaultChar, layer::text::CharacterLengthAt(defaultChar, 0))
            : std::string("?");
    std::string ansi;
    bool usedDefault = false;
    for (size_t i = 0; i < length; ++i) {
        const auto codePoint = static_cast<char32_t>(wide[i]);
        if (codePoint < 0x80) {
            ansi += static_cast<char>(codePoint);
            continue;
        }
        // Each UTF-16 unit is taken on its own, so every surrogate unit, including each half of a
        // pair, gets the fallback.
        const bool valid = codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF);
        std::string converted =
            valid ? layer::text::AnsiFromUtf8(Utf8FromCodePoint(codePoint)) : std::string();
        // An empty result means the character has no form in code page 936.
        if (converted.empty()) {
            converted = fallback;
            usedDefault = true;
        }
        ansi += converted;
    }
    // This is set before the buffer checks, so size queries and short buffers report it too.
    if (usedDefaultChar != nullptr) {
        *usedDefaultChar = usedDefault;
    }
    const int needed = static_cast<int>(ansi.size());
    if (multiByteCount == 0) {
        return needed;
    }
    if (multiByteCount < needed) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    // No NUL is added beyond one that the input itself carried.
    std::memcpy(multiByte, ansi.data(), ansi.size());
    return needed;
} catch (...) {
    return layer::FailedCall<int>(0);
}
