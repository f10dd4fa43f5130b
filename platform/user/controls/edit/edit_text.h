// The text of a single-line edit control with its layout: which bytes start a character (code
// page 936) and how wide each character is. Widths are measured on first use and kept by
// character code, so that a long text costs only the measuring of the part that is looked at:
// positions are asked for relative to a nearby boundary, and walks stop as soon as the answer is
// known.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace layer::user::edit {

class EditText {
  public:
    // The advance width of one character, given its bytes (one or two).
    using Measure = std::function<int(std::string_view character)>;

    // A boundary and its x position relative to the boundary a walk started from.
    struct Position {
        size_t boundary = 0;
        int offset = 0;
    };

    EditText();

    // Sets how characters are measured and forgets the widths measured so far.
    void SetMeasure(Measure measure);

    const std::string& Bytes() const { return text_; }
    size_t Size() const { return text_.size(); }

    void Assign(std::string_view bytes);
    // Replaces the bytes [start, end) with `bytes`; start and end must be character boundaries.
    // Every boundary up to KeptBoundaryBefore(start) keeps its bytes and its x position.
    void Replace(size_t start, size_t end, std::string_view bytes);
    // The last boundary that a replacement from `start` leaves where it was: the one before
    // start, since a lone lead byte there may pair with the first inserted byte.
    size_t KeptBoundaryBefore(size_t start) const;

    bool IsBoundary(size_t offset) const;
    // The boundary at or before the offset, with the offset clamped to the text.
    size_t Snap(size_t offset) const;
    size_t PreviousBoundary(size_t offset) const;
    size_t NextBoundary(size_t offset) const;
    // The bounds of the word (a run of non-blank characters, or a run of blanks) at the offset.
    std::pair<size_t, size_t> WordAt(size_t offset) const;

    // The advance width of the character that starts at a boundary; 0 at the end.
    int Advance(size_t boundary) const;
    // The x position of boundary `target` minus that of boundary `origin`, measuring only the
    // characters between them. An offset inside a character stands for the character's start,
    // here and in the walks below.
    int Offset(size_t origin, size_t target) const;
    // Offset(origin, target) when it lies in [low, high]; otherwise the walk stops once the
    // answer is known to lie beyond one of the bounds, and the result is some value beyond that
    // same bound.
    int OffsetWithin(size_t origin, size_t target, int low, int high) const;
    // The last boundary whose x is not after the x of `origin` plus dx (boundary 0 when there is
    // none), with its offset from `origin`.
    Position LastBoundaryAtOrBefore(size_t origin, int dx) const;
    // The boundary nearest to the x of `origin` plus dx (clamped to the text).
    size_t NearestBoundary(size_t origin, int dx) const;

    // Positions from the start of the text. These measure everything before the position, so
    // the control works relative to its scroll position instead.
    int XOf(size_t boundary) const { return Offset(0, boundary); }
    int Width() const { return Offset(0, text_.size()); }
    size_t BoundaryNearest(int x) const { return NearestBoundary(0, x); }
    size_t BoundaryAtOrBefore(int x) const { return LastBoundaryAtOrBefore(0, x).boundary; }

  private:
    std::string text_;
    // One entry per byte plus one for the end: 1 where a character starts.
    std::vector<uint8_t> starts_;
    Measure measure_;
    // Widths by character code (one byte, or lead << 8 | trail) in pages of 256 codes by the
    // code's high byte, each made when one of its codes is first measured: a text draws on a few
    // pages only. -1 when not yet measured.
    static constexpr size_t kWidthPageSize = 256;
    mutable std::array<std::unique_ptr<int[]>, 256> widthPages_;
    // The last answer of Offset, so that positions asked one after another (a caller going
    // through the text) continue from it instead of walking from the origin again. Cleared by
    // every change of the text or of the measure.
    struct LastOffset {
        size_t origin = 0;
        size_t target = 0;
        int offset = 0;
        bool valid = false;
    };
    mutable LastOffset lastOffset_;
};

}  // namespace layer::user::edit
