// The edit control's state apart from changes to its text: selection, caret, scrolling, font and
// margins, focus, and selecting with the mouse. Changes are in edit_changes.cpp.
#include "platform/user/controls/edit/edit_control.h"

#include <algorithm>

#include "platform/accessibility/accessibility.h"

namespace layer::user::edit {

namespace {

// How far past the edge a scroll jumps, as a share of the visible width, so that typing at the
// right edge does not scroll on every character.
constexpr int kScrollJumpDivisor = 4;

}  // namespace

EditControl::EditControl(HWND window) : window_(window) {
    DWORD style = Style();
    if (style & ES_PASSWORD) {
        passwordCharacter_ = '*';
    }
    SetFont(nullptr, false);
}

std::pair<size_t, size_t> EditControl::Selection() const {
    return {std::min(anchor_, caret_), std::max(anchor_, caret_)};
}

bool EditControl::ShowsSelection() const {
    return focused_ || (Style() & ES_NOHIDESEL) != 0;
}

RECT EditControl::TextArea() const {
    RECT client{0, 0, 0, 0};
    GetClientRect(window_, &client);
    RECT area{kInset + leftMargin_, kTextTop, client.right - kInset - rightMargin_, client.bottom};
    if (area.right < area.left) {
        area.right = area.left;
    }
    return area;
}

int EditControl::VisibleWidth() const {
    RECT area = TextArea();
    return area.right - area.left;
}

int EditControl::AlignmentOffset() const {
    const DWORD style = Style();
    if (!(style & (ES_RIGHT | ES_CENTER))) {
        return 0;
    }
    // Only a text narrower than the box is aligned, so its width is measured no further.
    const int visible = VisibleWidth();
    const int spare = visible - 1 - text_.OffsetWithin(0, text_.Size(), 0, visible - 1);
    if (spare <= 0) {
        return 0;
    }
    return (style & ES_RIGHT) ? spare : spare / 2;
}

int EditControl::AnchorClientX() const {
    return kInset + leftMargin_ + AlignmentOffset() - scrollOffset_;
}

int EditControl::ClientXOf(size_t boundary) const {
    return AnchorClientX() + text_.Offset(scrollAnchor_, boundary);
}

int EditControl::VisibleClientXOf(size_t boundary) const {
    RECT client{0, 0, 0, 0};
    GetClientRect(window_, &client);
    const int low = -1;
    const int high = static_cast<int>(client.right) + 1;
    const int anchorX = AnchorClientX();
    const int x =
        anchorX + text_.OffsetWithin(scrollAnchor_, boundary, low - anchorX, high - anchorX);
    return std::clamp(x, low, high);
}

size_t EditControl::BoundaryAtClientX(int x) const {
    return text_.NearestBoundary(scrollAnchor_, x - AnchorClientX());
}

void EditControl::Notify(WORD code) const {
    HWND parent = GetParent(window_);
    if (parent != nullptr) {
        SendMessageA(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window_), code),
                     reinterpret_cast<LPARAM>(window_));
    }
}

void EditControl::SetFont(HFONT font, bool redraw) {
    // The scroll position stays at the same x while the widths change under it.
    const int scroll = text_.Offset(0, scrollAnchor_) + scrollOffset_;
    font_ = font;
    HDC dc = GetDC(window_);
    HGDIOBJ previous = font_ != nullptr ? SelectObject(dc, font_) : nullptr;
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    lineHeight_ = metrics.tmHeight;
    characterHeight_ = metrics.tmHeight - metrics.tmInternalLeading;
    if (previous != nullptr) {
        SelectObject(dc, previous);
    }
    ReleaseDC(window_, dc);
    HWND window = window_;
    char password = passwordCharacter_;
    text_.SetMeasure([window, font, password](std::string_view character) {
        HDC measuring = GetDC(window);
        HGDIOBJ before = font != nullptr ? SelectObject(measuring, font) : nullptr;
        SIZE size{0, 0};
        if (password != 0) {
            GetTextExtentPoint32A(measuring, &password, 1, &size);
        } else {
            GetTextExtentPoint32A(measuring, character.data(), static_cast<int>(character.size()),
                                  &size);
        }
        if (before != nullptr) {
            SelectObject(measuring, before);
        }
        ReleaseDC(window, measuring);
        return static_cast<int>(size.cx);
    });
    ScrollTo(0, scroll);
    if (focused_) {
        DestroyCaret();
        CreateCaret(window_, nullptr, 1, lineHeight_);
        PlaceCaret();
        ShowCaret(window_);
    }
    if (redraw) {
        Repaint();
    }
}

void EditControl::SetPasswordCharacter(char character) {
    if (character == passwordCharacter_) {
        return;
    }
    passwordCharacter_ = character;
    SetFont(font_, true);
}

void EditControl::SetText(std::string_view bytes) {
    accessibility::TextReplaced(window_, text_.Bytes(), 0, text_.Size(), bytes);
    text_.Assign(bytes);
    CountEdit();
    anchor_ = caret_ = 0;
    scrollAnchor_ = 0;
    scrollOffset_ = 0;
    modified_ = false;
    undo_.reset();
    Notify(EN_UPDATE);
    Repaint();
    PlaceCaret();
    Notify(EN_CHANGE);
}

void EditControl::SetSelection(DWORD start, DWORD end) {
    CountEdit();
    auto before = Selection();
    if (start == 0xFFFFFFFF) {
        anchor_ = caret_;
    } else {
        anchor_ = text_.Snap(start);
        caret_ = text_.Snap(end);
    }
    RepaintSelectionChange(before);
    PlaceCaret();
}

void EditControl::MoveCaret(size_t boundary, bool extend) {
    CountEdit();
    auto before = Selection();
    caret_ = text_.Snap(boundary);
    if (!extend) {
        anchor_ = caret_;
    }
    if (KeepCaretVisible()) {
        Repaint();
    } else {
        RepaintSelectionChange(before);
    }
    PlaceCaret();
}

void EditControl::SelectAll() {
    CountEdit();
    auto before = Selection();
    anchor_ = 0;
    caret_ = text_.Size();
    RepaintSelectionChange(before);
    PlaceCaret();
}

void EditControl::ScrollCaretIntoView() {
    if (KeepCaretVisible()) {
        Repaint();
    }
    PlaceCaret();
}

bool EditControl::KeepCaretVisible() {
    const size_t anchorBefore = scrollAnchor_;
    const int offsetBefore = scrollOffset_;
    const int visible = VisibleWidth();
    if (!(Style() & ES_AUTOHSCROLL) || text_.OffsetWithin(0, text_.Size(), 0, visible) < visible) {
        ScrollTo(0, 0);
    } else {
        // The caret's x from the left edge, measured only as far as needed to tell whether it lies
        // left of the box, inside it, or right of it.
        const int caretX =
            text_.OffsetWithin(scrollAnchor_, caret_, scrollOffset_, scrollOffset_ + visible) -
            scrollOffset_;
        const int half = visible / 2;
        if (caretX < 0) {
            // Past the left edge: the caret comes back to about the middle of the box, with a
            // whole character at the left edge (or to the start of the text when that is nearer).
            const bool nearStart = -text_.OffsetWithin(caret_, 0, -half, 0) < half;
            ScrollTo(nearStart ? FirstBoundaryFrom(0, 0) : FirstBoundaryFrom(caret_, -half), 0);
        } else if (caretX > visible) {
            // Past the right edge (the caret may stand on the edge itself): likewise to about the
            // middle, starting with the character there, but never so far that the end of the
            // text leaves the right edge; typing at the end thus scrolls just far enough.
            const bool nearEnd = text_.OffsetWithin(caret_, text_.Size(), 0, half) < half;
            ScrollTo(nearEnd ? FirstBoundaryFrom(text_.Size(), -visible)
                             : text_.LastBoundaryAtOrBefore(caret_, half - visible).boundary,
                     0);
        }
    }
    // The scroll position changed unless the new one lies at the same x as the old one.
    const int expected = offsetBefore - scrollOffset_;
    return text_.OffsetWithin(anchorBefore, scrollAnchor_, expected, expected) != expected;
}

void EditControl::ScrollTo(size_t boundary, int offset) {
    const EditText::Position first = text_.LastBoundaryAtOrBefore(boundary, offset);
    scrollAnchor_ = first.boundary;
    scrollOffset_ = offset - first.offset;
}

void EditControl::KeepScrollThroughChange(size_t start) {
    const size_t kept = text_.KeptBoundaryBefore(start);
    if (scrollAnchor_ > kept) {
        scrollOffset_ += text_.Offset(kept, scrollAnchor_);
        scrollAnchor_ = kept;
    }
}

size_t EditControl::FirstBoundaryFrom(size_t origin, int dx) const {
    const EditText::Position before = text_.LastBoundaryAtOrBefore(origin, dx);
    return before.offset < dx ? text_.NextBoundary(before.boundary) : before.boundary;
}

// The narrow margins that a box gets with a new font, measured with the reference implementation:
// one pixel on the left (two from a 48-pixel character height up), and a twelfth of the character
// height plus one on the right.
void EditControl::SetMarginsForFont(bool redraw) {
    leftMargin_ = std::max(1, characterHeight_ / 24);
    rightMargin_ = characterHeight_ / 12 + 1;
    KeepCaretVisible();
    if (focused_) {
        PlaceCaret();
    }
    if (redraw) {
        Repaint();
    }
}

// About a quarter of the cell height, rounded, as the reference implementation measures it.
int EditControl::FontInfoMargin() const {
    return (lineHeight_ * 3 + 6) / 13;
}

void EditControl::SetMargins(WPARAM flags, WORD left, WORD right) {
    const int fromFont = font_ != nullptr ? FontInfoMargin() : 0;
    if (flags & EC_LEFTMARGIN) {
        leftMargin_ = left == EC_USEFONTINFO ? fromFont : left;
    }
    if (flags & EC_RIGHTMARGIN) {
        rightMargin_ = right == EC_USEFONTINFO ? fromFont : right;
    }
    KeepCaretVisible();
    Repaint();
    PlaceCaret();
}

void EditControl::PlaceCaret() {
    if (focused_) {
        SetCaretPos(ClientXOf(caret_), kTextTop);
    }
}

void EditControl::Repaint() const {
    InvalidateRect(window_, nullptr, TRUE);
}

void EditControl::RepaintFrom(int clientX) const {
    RECT client{0, 0, 0, 0};
    GetClientRect(window_, &client);
    client.left = std::clamp(clientX, 0, static_cast<int>(client.right));
    InvalidateRect(window_, &client, TRUE);
}

void EditControl::RepaintSelectionChange(std::pair<size_t, size_t> before) {
    auto after = Selection();
    if (!ShowsSelection() || before == after) {
        return;
    }
    // Only the span between the old and new selections changes its look.
    size_t first = std::min(before.first, after.first);
    size_t last = std::max(before.second, after.second);
    if (before.first == after.first) {
        first = std::min(before.second, after.second);
    } else if (before.second == after.second) {
        last = std::max(before.first, after.first);
    }
    RECT client{0, 0, 0, 0};
    GetClientRect(window_, &client);
    RECT span{std::max(0, VisibleClientXOf(first)), 0,
              std::min<int>(client.right, VisibleClientXOf(last) + 1), client.bottom};
    if (span.right > span.left) {
        InvalidateRect(window_, &span, TRUE);
    }
}

void EditControl::GainFocus() {
    focused_ = true;
    CreateCaret(window_, nullptr, 1, lineHeight_);
    PlaceCaret();
    ShowCaret(window_);
    if (!(Style() & ES_NOHIDESEL) && anchor_ != caret_) {
        Repaint();
    }
    Notify(EN_SETFOCUS);
}

void EditControl::LoseFocus() {
    focused_ = false;
    pendingLead_.reset();
    EndDrag();
    DestroyCaret();
    if (!(Style() & ES_NOHIDESEL) && anchor_ != caret_) {
        Repaint();
    }
    Notify(EN_KILLFOCUS);
}

void EditControl::BeginDrag(int clientX, bool extend) {
    MoveCaret(BoundaryAtClientX(clientX), extend);
    dragging_ = true;
    SetCapture(window_);
}

void EditControl::DragTo(int clientX) {
    if (dragging_) {
        MoveCaret(BoundaryAtClientX(clientX), true);
    }
}

void EditControl::SelectWordAt(int clientX) {
    auto [first, last] = text_.WordAt(BoundaryAtClientX(clientX));
    CountEdit();
    auto before = Selection();
    anchor_ = first;
    caret_ = last;
    if (KeepCaretVisible()) {
        Repaint();
    } else {
        RepaintSelectionChange(before);
    }
    PlaceCaret();
}

void EditControl::EndDrag() {
    if (dragging_) {
        dragging_ = false;
        if (GetCapture() == window_) {
            ReleaseCapture();
        }
    }
}

}  // namespace layer::user::edit
