// The edit control's text layout: character boundaries in code page 936, positions, that a
// change laid out incrementally gives exactly the layout of the whole text laid out afresh, that
// walks from any boundary agree with positions from the start, and that only what a walk passes
// over is measured.
#include "platform/user/controls/edit/edit_text.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace layer::user::edit {
namespace {

// Single bytes are 6 pixels wide, double-byte characters 12, and the lone lead byte 0x81 is 5,
// so that a wrong split shows in the positions.
int FixedWidth(std::string_view character) {
    if (character.size() == 2) {
        return 12;
    }
    return static_cast<unsigned char>(character[0]) == 0x81 ? 5 : 6;
}

EditText Laid(const std::string& bytes) {
    EditText text;
    text.SetMeasure(FixedWidth);
    text.Assign(bytes);
    return text;
}

// Every byte's boundary flag and every boundary's position, for comparing two layouts.
std::string Describe(const EditText& text) {
    std::string out;
    for (size_t offset = 0; offset <= text.Size(); ++offset) {
        if (text.IsBoundary(offset)) {
            out += std::to_string(offset) + "@" + std::to_string(text.XOf(offset)) + " ";
        }
    }
    return out;
}

const std::string kZhong = "\xD6\xD0";  // 中
const std::string kJiang = "\xBD\xB1";  // 奖

TEST(EditTextTest, DoubleByteCharactersAreOneStepWide) {
    EditText text = Laid("a" + kZhong + "1" + kJiang);
    EXPECT_EQ(Describe(text), "0@0 1@6 3@18 4@24 6@36 ");
    EXPECT_EQ(text.NextBoundary(1), 3u);
    EXPECT_EQ(text.PreviousBoundary(6), 4u);
    EXPECT_EQ(text.Snap(2), 1u) << "an offset inside a character snaps to its start";
    EXPECT_EQ(text.Snap(99), 6u);
    EXPECT_EQ(text.BoundaryNearest(10), 1u);
    EXPECT_EQ(text.BoundaryNearest(13), 3u);
    EXPECT_EQ(text.BoundaryNearest(-5), 0u);
    EXPECT_EQ(text.BoundaryNearest(500), 6u);
    EXPECT_EQ(text.BoundaryAtOrBefore(17), 1u);
}

TEST(EditTextTest, ALeadByteBeforeAByteThatCannotTrailStandsAlone) {
    EditText text = Laid(
        "\x81\x1F"
        "a\x81");
    EXPECT_EQ(Describe(text), "0@0 1@5 2@11 3@17 4@22 ");
}

struct Change {
    std::string before;
    size_t start;
    size_t end;
    std::string inserted;
};

class IncrementalLayoutTest : public ::testing::TestWithParam<Change> {};

TEST_P(IncrementalLayoutTest, MatchesAFreshLayout) {
    const Change& change = GetParam();
    EditText text = Laid(change.before);
    text.Replace(change.start, change.end, change.inserted);
    std::string expected = change.before;
    expected.replace(change.start, change.end - change.start, change.inserted);
    EXPECT_EQ(text.Bytes(), expected);
    EXPECT_EQ(Describe(text), Describe(Laid(expected)));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, IncrementalLayoutTest,
    ::testing::Values(Change{"", 0, 0, "abc"}, Change{"abc", 3, 3, kZhong},
                      Change{"a" + kZhong + "b", 1, 3, "xy"}, Change{"abc", 0, 3, ""},
                      Change{"abc" + kJiang, 1, 1, kZhong + kZhong},
                      // A lone lead byte at the end pairs with a trail byte typed after it.
                      Change{"ab\x81", 3, 3, "A"},
                      // Removing the byte between a lead byte and a possible trail joins them.
                      Change{"\x81"
                             "\x1F"
                             "Az",
                             1, 2, ""},
                      // Inserting between them splits the pair apart again.
                      Change{"x\x81\x1F"
                             "A",
                             2, 2, "\x1F"}));

TEST(EditTextTest, WordsAreRunsOfNonBlanksOrOfBlanks) {
    EditText text = Laid("ab  " + kZhong + "c d");
    EXPECT_EQ(text.WordAt(1), std::make_pair(size_t{0}, size_t{2}));
    EXPECT_EQ(text.WordAt(3), std::make_pair(size_t{2}, size_t{4}));
    EXPECT_EQ(text.WordAt(5), std::make_pair(size_t{4}, size_t{7})) << "inside 中";
    EXPECT_EQ(text.WordAt(9), std::make_pair(size_t{8}, size_t{9})) << "at the end";
    EXPECT_EQ(Laid("").WordAt(0), std::make_pair(size_t{0}, size_t{0}));
}

TEST(EditTextTest, ChangingTheMeasureLaysTheTextOutAgain) {
    EditText text = Laid("ab");
    text.SetMeasure([](std::string_view) { return 10; });
    EXPECT_EQ(text.Width(), 20);
}

// FixedWidth, but '~' takes no room, so that several boundaries share one x.
int WidthWithZeroWidthTilde(std::string_view character) {
    return character == "~" ? 0 : FixedWidth(character);
}

TEST(EditTextTest, WalksFromAnyBoundaryAgreeWithPositionsFromTheStart) {
    EditText text;
    text.SetMeasure(WidthWithZeroWidthTilde);
    text.Assign("~a~~" + kZhong + "b c" + kJiang + "~d\x81" + kZhong + "~");
    // Every boundary and its x, summed here from the measure.
    std::vector<size_t> boundaries;
    std::vector<int> xs;
    int x = 0;
    for (size_t boundary = 0;; boundary = text.NextBoundary(boundary)) {
        boundaries.push_back(boundary);
        xs.push_back(x);
        if (boundary == text.Size()) {
            break;
        }
        x += WidthWithZeroWidthTilde(
            text.Bytes().substr(boundary, text.NextBoundary(boundary) - boundary));
    }
    for (size_t o = 0; o < boundaries.size(); ++o) {
        const size_t origin = boundaries[o];
        for (size_t t = 0; t < boundaries.size(); ++t) {
            const int expected = xs[t] - xs[o];
            EXPECT_EQ(text.Offset(origin, boundaries[t]), expected)
                << origin << " to " << boundaries[t];
            for (auto [low, high] :
                 {std::pair{-7, 7}, std::pair{0, 0}, std::pair{-20, -6}, std::pair{6, 30}}) {
                const int within = text.OffsetWithin(origin, boundaries[t], low, high);
                if (expected < low) {
                    EXPECT_LT(within, low) << origin << " to " << boundaries[t];
                } else if (expected > high) {
                    EXPECT_GT(within, high) << origin << " to " << boundaries[t];
                } else {
                    EXPECT_EQ(within, expected) << origin << " to " << boundaries[t];
                }
            }
        }
        // An offset inside a character (a caret left there by a change that joined two bytes)
        // stands where its character starts.
        for (size_t inside = 0; inside < text.Size(); ++inside) {
            if (!text.IsBoundary(inside)) {
                EXPECT_EQ(text.Offset(origin, inside), text.Offset(origin, inside - 1));
                EXPECT_EQ(text.Offset(inside, origin), text.Offset(inside - 1, origin));
            }
        }
        for (int dx = -80; dx <= 80; ++dx) {
            const int target = xs[o] + dx;
            size_t before = 0;  // the last boundary not after the target, else the first
            for (size_t i = 0; i < boundaries.size(); ++i) {
                if (xs[i] <= target) {
                    before = i;
                }
            }
            const EditText::Position found = text.LastBoundaryAtOrBefore(origin, dx);
            EXPECT_EQ(found.boundary, boundaries[before]) << "from " << origin << " by " << dx;
            EXPECT_EQ(found.offset, xs[before] - xs[o]) << "from " << origin << " by " << dx;
            // The nearest boundary; a tie goes to the left.
            size_t nearest = before;
            if (before + 1 < boundaries.size() && target - xs[before] > xs[before + 1] - target) {
                nearest = before + 1;
            }
            EXPECT_EQ(text.NearestBoundary(origin, dx), boundaries[nearest])
                << "from " << origin << " by " << dx;
        }
    }
}

TEST(EditTextTest, OnlyTheCharactersAWalkPassesOverAreMeasured) {
    // 6 768 different double-byte characters (rows 0xB0 to 0xF7 of code page 936), over and over.
    std::string bytes;
    while (bytes.size() < 200000) {
        for (unsigned lead = 0xB0; lead <= 0xF7; ++lead) {
            for (unsigned trail = 0xA1; trail <= 0xFE; ++trail) {
                bytes += static_cast<char>(lead);
                bytes += static_cast<char>(trail);
            }
        }
    }
    std::set<std::string> measured;
    EditText text;
    text.SetMeasure([&measured](std::string_view character) {
        measured.emplace(character);
        return FixedWidth(character);
    });
    text.Assign(bytes);
    text.Replace(text.Size(), text.Size(), kZhong);
    EXPECT_TRUE(measured.empty()) << "setting and changing the text measures nothing";

    const EditText::Position start = text.LastBoundaryAtOrBefore(text.Size(), -120);
    EXPECT_EQ(start.boundary, text.Size() - 20);
    EXPECT_EQ(start.offset, -120);
    EXPECT_EQ(measured.size(), 10u) << "the ten characters walked over";

    EXPECT_EQ(text.Width(), static_cast<int>(text.Size() / 2) * 12);
    EXPECT_EQ(measured.size(), 6768u) << "each character measured once, however often it occurs";
}

}  // namespace
}  // namespace layer::user::edit
