// Changes to the edit control's text: replacing the selection within the limit with its
// notifications, typing and deleting, undo, and the clipboard.
#include "platform/user/controls/edit/edit_control.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/accessibility/accessibility.h"
#include "platform/gdi/text/ansi_characters.h"
#include "platform/gdi/text/code_page.h"
#include "platform/host/current_host.h"
#include "platform/host/host.h"

namespace layer::user::edit {

namespace {

// The bytes up to the first line break: a single-line box keeps the first line of what it gets.
std::string_view FirstLine(std::string_view bytes) {
    // Both CR and LF end the line: "ab\r\ncd" keeps "ab", and text that begins with a break keeps
    // nothing.
    size_t end = bytes.find_first_of("\r\n");
    return end == std::string_view::npos ? bytes : bytes.substr(0, end);
}

// The longest prefix of whole characters that fits in `room` bytes.
size_t WholeCharactersWithin(std::string_view bytes, size_t room) {
    // The walk goes by character lengths, so a lead byte is never split from its trail. With "a",
    // then a two-byte character, then "b", and a room of 3, offsets go 0 to 1 to 3, and "b" would
    // need 4, so 3 bytes fit.
    if (bytes.size() <= room) {
        return bytes.size();
    }
    size_t offset = 0;
    while (offset < bytes.size()) {
        size_t length = text::CharacterLengthAt(bytes, offset);
        if (offset + length > room) {
            break;
        }
        offset += length;
    }
    return offset;
}

}  // namespace

// This must run before the text changes, because the removed bytes are read from the current text.
// Typing at the end of the last typed run extends it: "a" typed at 5 gives a length of 1, and "b"
// at 6 makes it 2. Backspacing prepends to a deletion and moves its position back, while forward
// delete appends.
void EditControl::RememberForUndo(size_t start, size_t end, size_t insertedLength, UndoKind kind) {
    std::string_view removed = std::string_view(text_.Bytes()).substr(start, end - start);
    if (undo_ && undo_->kind == kind) {
        if (kind == UndoKind::Typing && start == end &&
            undo_->position + undo_->insertedLength == start) {
            undo_->insertedLength += insertedLength;
            return;
        }
        if (kind == UndoKind::Deleting && insertedLength == 0 && undo_->insertedLength == 0) {
            if (end == undo_->position) {
                undo_->removed.insert(0, removed);
                undo_->position = start;
                return;
            }
            if (start == undo_->position) {
                undo_->removed.append(removed);
                return;
            }
        }
    }
    undo_ = UndoRecord{start, std::string(removed), insertedLength, kind};
}

// The x of the change and the alignment are measured before the text changes. The scroll anchor
// moves to a boundary before the change, and accessibility is told while the old text still
// stands. The whole box is repainted when the view shifts; otherwise only from the change
// rightwards. EN_UPDATE comes before painting, and EN_CHANGE after the caret is placed.
void EditControl::ApplyChange(size_t start, size_t end, std::string_view bytes) {
    const int changeX = VisibleClientXOf(start);
    const int alignmentBefore = AlignmentOffset();
    KeepScrollThroughChange(start);
    accessibility::TextReplaced(window_, text_.Bytes(), start, end, bytes);
    text_.Replace(start, end, bytes);
    CountEdit();
    ScrollTo(scrollAnchor_, scrollOffset_);
    // A lone lead byte may pair with the byte after the change; the caret then stands before the
    // character they make, never inside it.
    anchor_ = caret_ = text_.Snap(start + bytes.size());
    modified_ = true;
    Notify(EN_UPDATE);
    const bool scrolled = KeepCaretVisible();
    if (scrolled || AlignmentOffset() != alignmentBefore || passwordCharacter_ != 0) {
        Repaint();
    } else {
        RepaintFrom(changeX);
    }
    PlaceCaret();
    Notify(EN_CHANGE);
}

// Returns whether the text changed. Case conversion touches only single-byte ASCII letters, never
// the bytes of a double-byte character. The limit binds only user changes: with a limit of 10, 8
// bytes of text and 2 selected, 6 bytes are kept and 4 fit. With a lowered limit, the room is 0.
bool EditControl::ReplaceSelection(std::string_view bytes, bool byUser, bool undoable) {
    auto [start, end] = Selection();
    bytes = FirstLine(bytes);
    std::string converted;
    DWORD style = Style();
    if (style & (ES_UPPERCASE | ES_LOWERCASE)) {
        converted.assign(bytes);
        for (size_t offset = 0; offset < converted.size();) {
            size_t length = text::CharacterLengthAt(converted, offset);
            if (length == 1) {
                char& byte = converted[offset];
                if ((style & ES_UPPERCASE) && byte >= 'a' && byte <= 'z') {
                    byte = static_cast<char>(byte - 'a' + 'A');
                } else if ((style & ES_LOWERCASE) && byte >= 'A' && byte <= 'Z') {
                    byte = static_cast<char>(byte - 'A' + 'a');
                }
            }
            offset += length;
        }
        bytes = converted;
    }
    bool reachedLimit = false;
    if (byUser) {
        size_t kept = text_.Size() - (end - start);
        size_t room = kept < limit_ ? limit_ - kept : 0;
        size_t fits = WholeCharactersWithin(bytes, room);
        reachedLimit = fits < bytes.size();
        bytes = bytes.substr(0, fits);
    }
    // When nothing fits and nothing is selected, the text stays as it is. A selection is still
    // removed even if none of the new bytes fit.
    if (bytes.empty() && start == end) {
        if (reachedLimit) {
            Notify(EN_MAXTEXT);
        }
        return false;
    }
    // A change that is refused restores the undo record it had already replaced.
    std::optional<UndoRecord> previousUndo = undo_;
    if (undoable) {
        RememberForUndo(start, end, bytes.size(),
                        byUser && start == end ? UndoKind::Typing : UndoKind::Other);
    }
    if (!(style & ES_AUTOHSCROLL)) {
        // Without horizontal scrolling the text must fit in the box: a change that would make
        // it wider is refused whole.
        // The trial may join a lone lead byte with a neighbour, so the text is put back whole.
        const std::string before = text_.Bytes();
        text_.Replace(start, end, bytes);
        const int visible = VisibleWidth();
        const bool fits = text_.OffsetWithin(0, text_.Size(), 0, visible) < visible;
        text_.Assign(before);
        if (!fits) {
            undo_ = previousUndo;
            Notify(EN_MAXTEXT);
            return false;
        }
    }
    ApplyChange(start, end, bytes);
    if (reachedLimit) {
        Notify(EN_MAXTEXT);
    }
    return true;
}

// A lead byte waits in pendingLead_ for its trail byte. ES_NUMBER drops double-byte characters,
// control bytes and DEL are ignored, and ES_NUMBER also takes only digits.
void EditControl::TypeCharacter(unsigned char byte) {
    if (pendingLead_) {
        unsigned char lead = *pendingLead_;
        pendingLead_.reset();
        if (text::IsTrailByte(byte)) {
            if (!(Style() & ES_NUMBER)) {
                char character[2] = {static_cast<char>(lead), static_cast<char>(byte)};
                ReplaceSelection(std::string_view(character, 2), true, true);
            }
            return;
        }
        // A lead byte followed by a byte that cannot trail it is no character: it is dropped and
        // the byte counts on its own.
    }
    if (text::IsLeadByte(byte)) {
        pendingLead_ = byte;
        return;
    }
    if (byte < 0x20 || byte == 0x7F) {
        return;
    }
    if ((Style() & ES_NUMBER) && (byte < '0' || byte > '9')) {
        return;
    }
    char character = static_cast<char>(byte);
    ReplaceSelection(std::string_view(&character, 1), true, true);
}

void EditControl::DeleteRange(size_t start, size_t end, UndoKind kind) {
    if (start == end) {
        return;
    }
    RememberForUndo(start, end, 0, kind);
    ApplyChange(start, end, {});
}

// With nothing selected, backspace removes one whole character before the caret. Deleting kinds
// merge with the previous record.
void EditControl::DeleteBackward() {
    auto [start, end] = Selection();
    if (start != end) {
        DeleteRange(start, end, UndoKind::Other);
    } else {
        DeleteRange(text_.PreviousBoundary(caret_), caret_, UndoKind::Deleting);
    }
}

void EditControl::DeleteForward() {
    auto [start, end] = Selection();
    if (start != end) {
        DeleteRange(start, end, UndoKind::Other);
    } else {
        DeleteRange(caret_, text_.NextBoundary(caret_), UndoKind::Deleting);
    }
}

// The positions are clamped and snapped so a record that no longer matches the text still names
// whole characters within it. A second Undo redoes the change.
bool EditControl::Undo() {
    if (!undo_) {
        return false;
    }
    UndoRecord record = std::move(*undo_);
    size_t insertedEnd = std::min(record.position + record.insertedLength, text_.Size());
    size_t position = text_.Snap(record.position);
    insertedEnd = text_.Snap(insertedEnd);
    // Undoing is itself undoable: the record becomes its own inverse.
    undo_ = UndoRecord{position, text_.Bytes().substr(position, insertedEnd - position),
                       record.removed.size(), UndoKind::Other};
    ApplyChange(position, insertedEnd, record.removed);
    return true;
}

// Copy does nothing with an empty selection or a password box. The host gets the selected bytes
// converted to UTF-8.
void EditControl::Copy() const {
    auto [start, end] = Selection();
    host::DisplayBackend* host = host::Current();
    if (start == end || passwordCharacter_ != 0 || host == nullptr) {
        return;
    }
    host->SetClipboardText(
        text::Utf8FromAnsi(std::string_view(text_.Bytes()).substr(start, end - start)));
}

void EditControl::Cut() {
    if (ReadOnly() || passwordCharacter_ != 0) {
        return;
    }
    Copy();
    Clear();
}

void EditControl::Clear() {
    auto [start, end] = Selection();
    if (ReadOnly() || start == end) {
        return;
    }
    DeleteRange(start, end, UndoKind::Other);
}

// The host may answer at once or later. A pending answer blocks further requests, and the edit
// count is remembered to judge the answer when it comes.
void EditControl::Paste() {
    host::DisplayBackend* host = host::Current();
    if (ReadOnly() || host == nullptr || pastePending_) {
        return;
    }
    std::optional<std::string> now = host->RequestClipboardText(window_);
    if (!now) {
        pastePending_ = true;
        editsAtPaste_ = edits_;
        return;
    }
    ReplaceSelection(text::AnsiFromUtf8(*now), true, true);
}

// A late answer is dropped if it failed, if edits_ has changed since the request, or if the box
// became read-only. The pending flag clears either way, so Paste works again.
void EditControl::PasteArrived(const std::string& utf8, bool failed) {
    const bool wanted = pastePending_ && !failed && edits_ == editsAtPaste_ && !ReadOnly();
    pastePending_ = false;
    if (wanted) {
        ReplaceSelection(text::AnsiFromUtf8(utf8), true, true);
    }
}

}  // namespace layer::user::edit
