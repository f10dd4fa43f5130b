// Characters, words and lines of a text, found from where the blanks are.
#include "platform/accessibility/text_units.h"

#include <algorithm>
#include <vector>

namespace layer::accessibility {

namespace {

bool IsBlank(char32_t character) {
    switch (character) {
        case U' ':
        case U'\t':
        case U'\n':
        case U'\r':
        case U'\f':
        case U'\v':
        case U'\u00A0':  // no-break space
        case U'\u3000':  // ideographic space
            return true;
        default:
            return false;
    }
}

// Every offset where a unit begins or ends, from 0 to the text's length, in order.
std::vector<int> Boundaries(std::u32string_view text, TextUnit unit) {
    const int length = static_cast<int>(text.size());
    std::vector<int> boundaries{0};
    for (int index = 1; index < length; ++index) {
        const bool blankBefore = IsBlank(text[static_cast<size_t>(index - 1)]);
        const bool blank = IsBlank(text[static_cast<size_t>(index)]);
        bool boundary = false;
        switch (unit) {
            case TextUnit::Character:
                boundary = true;
                break;
            case TextUnit::WordStart:
                boundary = blankBefore && !blank;
                break;
            case TextUnit::WordEnd:
                boundary = !blankBefore && blank;
                break;
            case TextUnit::Line:
                break;
        }
        if (boundary) {
            boundaries.push_back(index);
        }
    }
    if (length > 0) {
        boundaries.push_back(length);
    }
    return boundaries;
}

// The index in the boundaries of the unit that holds offset: the unit [b[k], b[k + 1]). For the
// offset at the end, a character unit is the empty one after the text (k is the last index);
// other units are the last one.
size_t UnitIndex(const std::vector<int>& boundaries, int offset, TextUnit unit) {
    const int length = boundaries.back();
    if (offset >= length) {
        if (unit == TextUnit::Character || length == 0) {
            return boundaries.size() - 1;
        }
        offset = length - 1;
    }
    offset = std::max(offset, 0);
    auto after = std::upper_bound(boundaries.begin(), boundaries.end(), offset);
    return static_cast<size_t>(after - boundaries.begin()) - 1;
}

TextRange Unit(const std::vector<int>& boundaries, size_t index) {
    if (index + 1 >= boundaries.size()) {
        return TextRange{boundaries.back(), boundaries.back()};
    }
    return TextRange{boundaries[index], boundaries[index + 1]};
}

}  // namespace

TextRange UnitAt(std::u32string_view text, int offset, TextUnit unit) {
    const std::vector<int> boundaries = Boundaries(text, unit);
    return Unit(boundaries, UnitIndex(boundaries, offset, unit));
}

TextRange UnitBefore(std::u32string_view text, int offset, TextUnit unit) {
    const std::vector<int> boundaries = Boundaries(text, unit);
    const size_t index = UnitIndex(boundaries, offset, unit);
    return index == 0 ? TextRange{0, 0} : Unit(boundaries, index - 1);
}

TextRange UnitAfter(std::u32string_view text, int offset, TextUnit unit) {
    const std::vector<int> boundaries = Boundaries(text, unit);
    return Unit(boundaries, UnitIndex(boundaries, offset, unit) + 1);
}

}  // namespace layer::accessibility
