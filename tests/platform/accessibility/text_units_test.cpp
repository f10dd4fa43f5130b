// The units screen readers read texts by: characters, words from their start or to their end,
// and lines, at, before and after an offset, with the offsets at the edges of the text.
#include <gtest/gtest.h>

#include <string>

#include "platform/accessibility/text_units.h"

namespace layer::accessibility {
namespace {

struct UnitCase {
    std::u32string text;
    int offset;
    TextUnit unit;
    TextRange at;
    TextRange before;
    TextRange after;
};

std::u32string Cut(const std::u32string& text, TextRange range) {
    return text.substr(static_cast<size_t>(range.start),
                       static_cast<size_t>(range.end - range.start));
}

TEST(TextUnits, AtBeforeAndAfterAnOffset) {
    const std::u32string words = U"五十 people  here";
    const UnitCase cases[] = {
        // Characters, and the empty character after the end.
        {U"50", 0, TextUnit::Character, {0, 1}, {0, 0}, {1, 2}},
        {U"50", 1, TextUnit::Character, {1, 2}, {0, 1}, {2, 2}},
        {U"50", 2, TextUnit::Character, {2, 2}, {1, 2}, {2, 2}},
        {U"50", -4, TextUnit::Character, {0, 1}, {0, 0}, {1, 2}},
        // A word with the blanks after it; a blank belongs to the word before it.
        {words, 0, TextUnit::WordStart, {0, 3}, {0, 0}, {3, 11}},
        {words, 2, TextUnit::WordStart, {0, 3}, {0, 0}, {3, 11}},
        {words, 4, TextUnit::WordStart, {3, 11}, {0, 3}, {11, 15}},
        {words, 15, TextUnit::WordStart, {11, 15}, {3, 11}, {15, 15}},
        // The blanks before a word with the word.
        {words, 1, TextUnit::WordEnd, {0, 2}, {0, 0}, {2, 9}},
        {words, 2, TextUnit::WordEnd, {2, 9}, {0, 2}, {9, 15}},
        {words, 10, TextUnit::WordEnd, {9, 15}, {2, 9}, {15, 15}},
        // Blanks before the first word are a unit of their own.
        {U"  ab", 0, TextUnit::WordStart, {0, 2}, {0, 0}, {2, 4}},
        {U"  ab", 1, TextUnit::WordEnd, {0, 4}, {0, 0}, {4, 4}},
        // One line: the whole text, even with the caret at its end.
        {words, 6, TextUnit::Line, {0, 15}, {0, 0}, {15, 15}},
        {U"50", 2, TextUnit::Line, {0, 2}, {0, 0}, {2, 2}},
        // Nothing to read.
        {U"", 0, TextUnit::Character, {0, 0}, {0, 0}, {0, 0}},
        {U"", 3, TextUnit::WordStart, {0, 0}, {0, 0}, {0, 0}},
        {U"", 0, TextUnit::Line, {0, 0}, {0, 0}, {0, 0}},
    };
    for (const UnitCase& unitCase : cases) {
        const std::string label = "offset " + std::to_string(unitCase.offset) + ", unit " +
                                  std::to_string(static_cast<int>(unitCase.unit)) + ", length " +
                                  std::to_string(unitCase.text.size());
        const TextRange at = UnitAt(unitCase.text, unitCase.offset, unitCase.unit);
        EXPECT_EQ(at, unitCase.at) << label << ": got " << at.start << ".." << at.end;
        const TextRange before = UnitBefore(unitCase.text, unitCase.offset, unitCase.unit);
        EXPECT_EQ(before, unitCase.before)
            << label << ": before got " << before.start << ".." << before.end;
        const TextRange after = UnitAfter(unitCase.text, unitCase.offset, unitCase.unit);
        EXPECT_EQ(after, unitCase.after)
            << label << ": after got " << after.start << ".." << after.end;
    }
    EXPECT_EQ(Cut(words, UnitAt(words, 5, TextUnit::WordStart)), U"people  ");
    EXPECT_EQ(Cut(words, UnitAt(words, 5, TextUnit::WordEnd)), U" people");
}

}  // namespace
}  // namespace layer::accessibility
