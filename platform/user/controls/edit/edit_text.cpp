// The edit control's text: character boundaries kept up to date one change at a time, and widths
// measured when a position is first asked for.
#include "platform/user/controls/edit/edit_text.h"

#include <algorithm>
#include <climits>

#include "common/invariant.h"
#include "platform/gdi/text/ansi_characters.h"

namespace layer::user::edit {

namespace {

// Packs a character's one or two bytes into one code: a single byte is its own value, a pair is
// lead << 8 | trail, so a lead of 0x81 and a trail of 0x40 give 0x8140. The page in Advance is
// code / 256, which is the lead byte for a pair and page 0 for every single byte.
unsigned CodeOf(std::string_view character) {
    unsigned code = static_cast<unsigned char>(character[0]);
    if (character.size() == 2) {
        code = code << 8 | static_cast<unsigned char>(character[1]);
    }
    return code;
}

// Only space and tab count as blank when WordAt splits the text into runs.
bool IsBlank(char byte) {
    return byte == ' ' || byte == '\t';
}

}  // namespace

// The empty text still has one entry in starts_, marked 1, for its end boundary. Until SetMeasure
// is called, every character measures 0 wide.
EditText::EditText() : starts_{1} {
    measure_ = [](std::string_view) { return 0; };
}

// Every width page is dropped because its widths came from the old measure, and the last Offset
// answer is dropped for the same reason.
void EditText::SetMeasure(Measure measure) {
    measure_ = std::move(measure);
    for (auto& page : widthPages_) {
        page.reset();
    }
    lastOffset_.valid = false;
}

// A character is one byte long when the next byte starts a character, else two; boundary must be a
// character start. Cached widths of -1 mean not yet measured. The measure's answer is clamped to
// at least 0, so a zero-width character is cached as 0 and never measured again.
int EditText::Advance(size_t boundary) const {
    if (boundary >= text_.size()) {
        return 0;
    }
    const size_t length = starts_[boundary + 1] != 0 ? 1 : 2;
    const std::string_view character = std::string_view(text_).substr(boundary, length);
    const unsigned code = CodeOf(character);
    std::unique_ptr<int[]>& page = widthPages_[code / kWidthPageSize];
    if (page == nullptr) {
        page = std::make_unique<int[]>(kWidthPageSize);
        std::fill_n(page.get(), kWidthPageSize, -1);
    }
    int& cached = page[code % kWidthPageSize];
    if (cached < 0) {
        cached = std::max(0, measure_(character));
    }
    return cached;
}

// Resets to the empty text with its single end boundary, then lets Replace mark the boundaries of
// all the new bytes.
void EditText::Assign(std::string_view bytes) {
    text_.clear();
    starts_.assign(1, 1);
    Replace(0, 0, bytes);
}

size_t EditText::KeptBoundaryBefore(size_t start) const {
    return start > 0 ? PreviousBoundary(start) : 0;
}

// The starts are rebuilt from the boundary before start. For example, inserting "x" at 1 into "ab"
// gives from 0 and insertedEnd 2; bytes 0 and 1 each get a 1. At offset 2 the old offset is 2 - 2
// + 1 = 1, which was a start, so the walk resumes there. Old entries [0, 1) give way to [1, 1),
// leaving four entries for three bytes.
void EditText::Replace(size_t start, size_t end, std::string_view bytes) {
    CHECK_INVARIANT(start <= end && end <= text_.size() && IsBoundary(start) && IsBoundary(end),
                    "edit control: a replacement must span whole characters inside the text");
    const size_t from = KeptBoundaryBefore(start);
    const size_t oldSize = text_.size();
    lastOffset_.valid = false;
    text_.replace(start, end - start, bytes);
    const size_t insertedEnd = start + bytes.size();
    // Split characters from `from` until a boundary past the change is also an old boundary at
    // the same bytes; from there on the old boundaries hold, moved by the change in length.
    std::vector<uint8_t> newStarts;
    newStarts.reserve(insertedEnd - from + 2);
    size_t offset = from;
    size_t oldResume = oldSize;
    while (true) {
        if (offset >= insertedEnd) {
            size_t oldOffset = offset - insertedEnd + end;
            // The walk stops at the first rebuilt boundary that maps to an old boundary, or at the
            // end of the text. A pair that straddles insertedEnd moves the check one byte on.
            if (oldOffset >= oldSize || starts_[oldOffset] != 0) {
                oldResume = oldOffset;
                break;
            }
        }
        size_t length = text::CharacterLengthAt(text_, offset);
        newStarts.push_back(1);
        if (length == 2) {
            newStarts.push_back(0);
        }
        offset += length;
    }
    // Entries past oldResume are never rewritten; the erase and insert shift them by the change in
    // length.
    starts_.erase(starts_.begin() + static_cast<ptrdiff_t>(from),
                  starts_.begin() + static_cast<ptrdiff_t>(oldResume));
    starts_.insert(starts_.begin() + static_cast<ptrdiff_t>(from), newStarts.begin(),
                   newStarts.end());
    CHECK_INVARIANT(starts_.size() == text_.size() + 1,
                    "edit control: the character boundaries lost step with the text");
}

bool EditText::IsBoundary(size_t offset) const {
    return offset <= text_.size() && starts_[offset] != 0;
}

// A non-start byte can only be the trail of a pair, so its character starts one byte before.
// Offset 0 is always a start.
size_t EditText::Snap(size_t offset) const {
    offset = std::min(offset, text_.size());
    return starts_[offset] != 0 ? offset : offset - 1;
}

size_t EditText::PreviousBoundary(size_t offset) const {
    offset = Snap(offset);
    if (offset == 0) {
        return 0;
    }
    return starts_[offset - 1] != 0 ? offset - 1 : offset - 2;
}

size_t EditText::NextBoundary(size_t offset) const {
    offset = Snap(offset);
    if (offset == text_.size()) {
        return offset;
    }
    return starts_[offset + 1] != 0 ? offset + 1 : offset + 2;
}

// A word is a maximal run of characters that are all blank or all not blank, judged by each
// character's first byte. In "ab  cd", offset 3 gives {2, 4}; offset 6, the end, looks at 'd' and
// gives {4, 6}.
std::pair<size_t, size_t> EditText::WordAt(size_t offset) const {
    offset = Snap(offset);
    if (text_.empty()) {
        return {0, 0};
    }
    // At the end of the text the word is the one that ends there.
    size_t probe = offset == text_.size() ? PreviousBoundary(offset) : offset;
    const bool blank = IsBlank(text_[probe]);
    size_t first = probe;
    while (first > 0) {
        size_t previous = PreviousBoundary(first);
        if (IsBlank(text_[previous]) != blank) {
            break;
        }
        first = previous;
    }
    size_t last = NextBoundary(probe);
    while (last < text_.size() && IsBlank(text_[last]) == blank) {
        last = NextBoundary(last);
    }
    return {first, last};
}

// When the origin is the same and the last target is nearer the new target than the origin is, the
// walk goes on from the last target. Offset(0, 100) followed by Offset(0, 105) measures only the
// characters in [100, 105). Each answer replaces the cached one.
int EditText::Offset(size_t origin, size_t target) const {
    int offset = 0;
    const auto distance = [](size_t a, size_t b) { return a > b ? a - b : b - a; };
    if (lastOffset_.valid && lastOffset_.origin == origin &&
        distance(lastOffset_.target, target) < distance(origin, target)) {
        offset = lastOffset_.offset + OffsetWithin(lastOffset_.target, target, INT_MIN, INT_MAX);
    } else {
        offset = OffsetWithin(origin, target, INT_MIN, INT_MAX);
    }
    lastOffset_ = LastOffset{origin, target, offset, true};
    return offset;
}

// Advances are never negative, so a forward walk can only pass high and a backward walk can only
// pass low; each loop therefore checks just that one bound.
int EditText::OffsetWithin(size_t origin, size_t target, int low, int high) const {
    // An offset inside a character stands where its character starts.
    origin = Snap(origin);
    target = Snap(target);
    int offset = 0;
    if (target >= origin) {
        for (size_t boundary = origin; boundary < target && offset <= high;) {
            offset += Advance(boundary);
            boundary = NextBoundary(boundary);
        }
    } else {
        for (size_t boundary = origin; boundary > target && offset >= low;) {
            boundary = PreviousBoundary(boundary);
            offset -= Advance(boundary);
        }
    }
    return offset;
}

// Going forward, the walk stops before a character whose right edge would pass dx: with advances
// of 5, dx 12 stops at offset 10. Going backward, it steps back until the offset is at or before
// dx: dx -7 ends at offset -10.
EditText::Position EditText::LastBoundaryAtOrBefore(size_t origin, int dx) const {
    Position position{Snap(origin), 0};
    if (dx >= 0) {
        while (position.boundary < text_.size()) {
            const int advance = Advance(position.boundary);
            if (position.offset + advance > dx) {
                break;
            }
            position.offset += advance;
            position.boundary = NextBoundary(position.boundary);
        }
    } else {
        while (position.boundary > 0 && position.offset > dx) {
            position.boundary = PreviousBoundary(position.boundary);
            position.offset -= Advance(position.boundary);
        }
    }
    return position;
}

// The walk takes the next boundary only when dx is strictly nearer to it. With advances of 5 and
// before at 10, dx 12 stays at 10 (2 against 3) and dx 13 moves to 15. At the end of the text,
// next equals before.
size_t EditText::NearestBoundary(size_t origin, int dx) const {
    const Position before = LastBoundaryAtOrBefore(origin, dx);
    const size_t next = NextBoundary(before.boundary);
    const int nextOffset = before.offset + Advance(before.boundary);
    if (next != before.boundary && dx - before.offset > nextOffset - dx) {
        return next;
    }
    return before.boundary;
}

}  // namespace layer::user::edit
