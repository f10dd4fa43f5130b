// Virtual keys by character.
#include "platform/host/virtual_keys.h"

namespace layer::host {

std::optional<UINT> VirtualKeyForCharacter(char32_t character) {
    if (character >= U'a' && character <= U'z') {
        return static_cast<UINT>(character - U'a' + U'A');
    }
    if ((character >= U'A' && character <= U'Z') || (character >= U'0' && character <= U'9')) {
        return static_cast<UINT>(character);
    }
    // The VK_OEM_ keys, by the character of the US key.
    switch (character) {
        case U';':
            return 0xBA;  // VK_OEM_1
        case U'=':
            return 0xBB;  // VK_OEM_PLUS
        case U',':
            return 0xBC;  // VK_OEM_COMMA
        case U'-':
            return 0xBD;  // VK_OEM_MINUS
        case U'.':
            return 0xBE;  // VK_OEM_PERIOD
        case U'/':
            return 0xBF;  // VK_OEM_2
        case U'`':
            return 0xC0;  // VK_OEM_3
        case U'[':
            return 0xDB;  // VK_OEM_4
        case U'\\':
            return 0xDC;  // VK_OEM_5
        case U']':
            return 0xDD;  // VK_OEM_6
        case U'\'':
            return 0xDE;  // VK_OEM_7
        default:
            return std::nullopt;
    }
}

}  // namespace layer::host
