// The units an assistive technology reads a text by: characters, words and lines of a text given
// as code points. Pure, so that the accessibility module and its tests share one definition.
#pragma once

#include <string_view>

namespace layer::accessibility {

enum class TextUnit {
    Character,
    WordStart,  // a word with the blanks after it, up to the next word's first character
    WordEnd,    // the blanks before a word with the word, up to its last character
    Line,       // the texts here hold one line: the whole text
};

struct TextRange {
    int start = 0;
    int end = 0;

    bool operator==(const TextRange&) const = default;
};

// The unit that holds the character at offset (offsets past the end hold the text's last unit,
// as the caret at the end of a text does). An empty range at the text's end when there is none.
TextRange UnitAt(std::u32string_view text, int offset, TextUnit unit);
// The unit just before or just after the one at offset; an empty range at the text's start or end
// when there is none.
TextRange UnitBefore(std::u32string_view text, int offset, TextUnit unit);
TextRange UnitAfter(std::u32string_view text, int offset, TextUnit unit);

}  // namespace layer::accessibility
