// DrawTextA's layout: prefixes, line ends, tabs and word breaking, with widths measured on the
// same face by the reference implementation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/api/text.h"
#include "platform/gdi/text/realized_font.h"
#include "platform/gdi/text/text_block.h"

namespace {

using layer::text::LayOutBlock;
using layer::text::RealizedFont;
using layer::text::TextBlock;

// Realizes a 12-pixel regular font in charset 134, the charset the DC fixture's UseFont calls
// GB2312, so these widths match what the program's dialogs lay out. A negative lfHeight asks for
// the character height rather than the cell height.
std::shared_ptr<const RealizedFont> GuiFont() {
    LOGFONTA logFont{};
    logFont.lfHeight = -12;
    logFont.lfWeight = 400;
    logFont.lfCharSet = 134;
    return RealizedFont::Realize(logFont);
}

// Gathers each line's run width in line order, so that one vector comparison checks both the
// number of lines and the width of each.
std::vector<int> LineWidths(const TextBlock& block) {
    std::vector<int> widths;
    for (const auto& line : block.lines) {
        widths.push_back(line.run.width);
    }
    return widths;
}

TEST(TextBlock, PrefixesUnderlineTheNextCharacterAndDoubleAmpersandsDrawOne) {
    const auto font = GuiFont();
    struct Case {
        const char* text;
        UINT format;
        int width;
        size_t marks;
    };
    // Each case gives a text, its format, the expected block width and the number of underline
    // marks. Traced widths: "ab" is 13 and "ab&" is 21, so an ampersand is 8 wide. "&ab" therefore
    // drops its ampersand (13), while DT_NOPREFIX keeps it (21). "&&&a" draws one ampersand plus
    // an underlined "a": 8 + 6 = 14.
    const Case cases[] = {
        {"&ab", DT_SINGLELINE, 13, 1},
        {"a&&b", DT_SINGLELINE, 21, 0},
        {"&ab", DT_SINGLELINE | DT_NOPREFIX, 21, 0},
        {"ab&", DT_SINGLELINE, 21, 0},  // a final ampersand is drawn
        {"&ab", DT_SINGLELINE | DT_HIDEPREFIX, 13, 0},
        {"&&&a", DT_SINGLELINE, 14, 1},
    };
    for (const Case& c : cases) {
        const TextBlock block = LayOutBlock(*font, c.text, c.format, 1000);
        ASSERT_EQ(block.lines.size(), 1u) << c.text;
        EXPECT_EQ(block.width, c.width) << c.text << " format " << std::hex << c.format;
        EXPECT_EQ(block.lines[0].marks.size(), c.marks) << c.text;
    }
    // The mark must start where a lone "x" ends and be exactly as wide as a lone "a". Both are
    // measured here with format 0, so the mark's geometry is checked against plain measurement.
    const TextBlock marked = LayOutBlock(*font, "x&ab", DT_SINGLELINE, 1000);
    ASSERT_EQ(marked.lines[0].marks.size(), 1u);
    EXPECT_EQ(marked.lines[0].marks[0].x, LayOutBlock(*font, "x", 0, 1000).width);
    EXPECT_EQ(marked.lines[0].marks[0].width, LayOutBlock(*font, "a", 0, 1000).width);
}

TEST(TextBlock, WordBreakingFillsLinesUpToTheWidth) {
    const auto font = GuiFont();
    const TextBlock words = LayOutBlock(*font, "aaa bbb ccc dddddddddd e", DT_WORDBREAK, 40);
    // Widths are a=6, b=7, c=6, d=7 and e=6 per letter. "aaa bbb" would need 18 + space + 21,
    // which is more than 40, so each word gets its own line. The 70-pixel word still takes a
    // single line.
    EXPECT_EQ(LineWidths(words), (std::vector<int>{18, 21, 18, 70, 6}));
    EXPECT_EQ(words.width, 70) << "a word wider than the rectangle stays whole";

    // Double-byte characters break anywhere: three 12-pixel characters fit in 40.
    const TextBlock hanzi = LayOutBlock(*font, "你还没输入人数！", DT_WORDBREAK, 40);
    // Eight double-byte characters of 12 pixels each split into lines of 3, 3 and 2 characters.
    EXPECT_EQ(LineWidths(hanzi), (std::vector<int>{36, 36, 24}));

    const TextBlock longWord = LayOutBlock(*font, "abcdefghijklmnop", DT_WORDBREAK, 40);
    EXPECT_EQ(longWord.lines.size(), 1u);
    // The letters measure 96 together, more than twice the 40-pixel limit, yet they are not split
    // because they contain no break point.
    EXPECT_EQ(longWord.width, 96);

    // The spaces at a break start no line of their own.
    const TextBlock spaces = LayOutBlock(*font, "aaaaaa     bbbbbb", DT_WORDBREAK, 40);
    // Exactly two lines means the five spaces are dropped at the break rather than wrapped onto a
    // line between the words.
    EXPECT_EQ(spaces.lines.size(), 2u);

    // Single-line text never wraps.
    EXPECT_EQ(LayOutBlock(*font, "aaa bbb ccc", DT_WORDBREAK | DT_SINGLELINE, 20).lines.size(), 1u);
}

TEST(TextBlock, LineEndsBreakLinesUnlessSingleLine) {
    const auto font = GuiFont();
    // "\r\n" ends a line as one unit and a lone "\n" ends another, giving three lines; "ef"
    // measures 10.
    EXPECT_EQ(LineWidths(LayOutBlock(*font, "ab\r\ncd\nef", 0, 100)),
              (std::vector<int>{13, 13, 10}));
    EXPECT_EQ(LayOutBlock(*font, "ab\r\ncd\nef", DT_WORDBREAK, 100).lines.size(), 3u);
    // A lone "\r" also ends a line.
    EXPECT_EQ(LayOutBlock(*font, "ab\rcd", 0, 100).lines.size(), 2u);
    // With DT_SINGLELINE the line-end bytes do not split the text, so the count stays at one line.
    EXPECT_EQ(LayOutBlock(*font, "ab\r\ncd", DT_SINGLELINE, 100).lines.size(), 1u);
}

TEST(TextBlock, ExpandedTabsStopEveryEightAverageWidths) {
    const auto font = GuiFont();
    // The tab stops fall every 8 × 8 = 64 pixels, the average width here being 8. "a\tb": "a" ends
    // at 6, the tab jumps to 64, and "b" adds 7, giving 71. "\t\tb": 128 + 7 = 135.
    EXPECT_EQ(LayOutBlock(*font, "a\tb", DT_SINGLELINE | DT_EXPANDTABS, 100).width, 71);
    EXPECT_EQ(LayOutBlock(*font, "\t\tb", DT_SINGLELINE | DT_EXPANDTABS, 100).width, 135);
}

TEST(TextBlock, EmptyTextIsOneEmptyLine) {
    // Empty text still yields one line of width 0, so lines[0] is always present.
    const TextBlock block = LayOutBlock(*GuiFont(), "", 0, 100);
    ASSERT_EQ(block.lines.size(), 1u);
    EXPECT_EQ(block.width, 0);
}

}  // namespace
