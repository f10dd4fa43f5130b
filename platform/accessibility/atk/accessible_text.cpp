// The text of labels and entries as assistive technologies read it (the ATK text interface), and
// the editable text of entries.
#include <cstring>
#include <string>
#include <string_view>

#include "platform/accessibility/atk/accessible_object.h"
#include "platform/accessibility/atk/window_accessible.h"
#include "platform/accessibility/text_units.h"

using namespace layer::accessibility;
using layer::accessibility::atk::ClampedSum;
using layer::accessibility::atk::Gone;
using layer::accessibility::atk::OriginFor;
using layer::accessibility::atk::PutRect;
using layer::accessibility::atk::Tree;
using layer::accessibility::atk::WindowOf;

// Labels and entries: the text.
struct QvText {
    QvAccessible parent;
};
struct QvTextClass {
    QvAccessibleClass parent;
};
static void qv_text_iface_init(AtkTextIface* iface);
// Labels and entries share this type. Entries derive from it and add the editable text interface,
// so both read their text the same way.
G_DEFINE_TYPE_WITH_CODE(QvText, qv_text, qv_accessible_get_type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_TEXT, qv_text_iface_init))
static void qv_text_class_init(QvTextClass*) {}
static void qv_text_init(QvText*) {}

static std::string TextOf(gpointer object) {
    // A gone window reads as empty text, so every method built on it reports zero characters
    // rather than failing.
    return Gone(object) ? std::string() : Tree().Text(WindowOf(object));
}

static gint CountOf(const std::string& text) {
    // Counts characters, not bytes, and stops at the first NUL.
    return static_cast<gint>(g_utf8_strlen(text.c_str(), -1));
}

// Characters [start, end) of a UTF-8 text; an end of -1 or past the text is its end.
static gchar* Substring(const std::string& text, gint start, gint end) {
    // Example with "abc": (-2, -1) gives start 0 and end 3, the whole text. (2, 1) raises end to
    // 2, giving an empty string, never a reversed range.
    const gint count = CountOf(text);
    start = CLAMP(start, 0, count);
    end = end < 0 || end > count ? count : end;
    if (end < start) {
        end = start;
    }
    return g_utf8_substring(text.c_str(), start, end);
}

static gchar* qv_text_get_text(AtkText* object, gint start, gint end) {
    return Substring(TextOf(object), start, end);
}
static gint qv_text_get_character_count(AtkText* object) {
    return CountOf(TextOf(object));
}
static gunichar qv_text_get_character_at_offset(AtkText* object, gint offset) {
    const std::string text = TextOf(object);
    // Offsets outside [0, count) give character 0.
    if (offset < 0 || offset >= CountOf(text)) {
        return 0;
    }
    return g_utf8_get_char(g_utf8_offset_to_pointer(text.c_str(), offset));
}
static gint qv_text_get_caret_offset(AtkText* object) {
    return Gone(object) ? -1 : Tree().Caret(WindowOf(object));
}
static gboolean qv_text_set_caret_offset(AtkText* object, gint offset) {
    // Setting the caret is an empty selection at that offset.
    return !Gone(object) && Tree().Select(WindowOf(object), offset, offset);
}
static gint qv_text_get_n_selections(AtkText* object) {
    if (Gone(object)) {
        return 0;
    }
    auto [start, end] = Tree().Selection(WindowOf(object));
    // A collapsed selection (a caret only) counts as no selection; at most one exists.
    return start != end ? 1 : 0;
}
static gchar* qv_text_get_selection(AtkText* object, gint index, gint* start, gint* end) {
    // Only selection 0 exists. Any other index, or a gone window, reports (0, 0). Both
    // out-pointers are written, so callers must pass both.
    auto [from, to] =
        Gone(object) || index != 0 ? std::pair<int, int>{0, 0} : Tree().Selection(WindowOf(object));
    *start = from;
    *end = to;
    // An empty selection gives nullptr, not an empty string.
    return from != to ? Substring(TextOf(object), from, to) : nullptr;
}
static gboolean qv_text_set_selection(AtkText* object, gint index, gint start, gint end) {
    return index == 0 && !Gone(object) && Tree().Select(WindowOf(object), start, end);
}
static gboolean qv_text_add_selection(AtkText* object, gint start, gint end) {
    // Adding a selection replaces the single one there can be.
    return qv_text_set_selection(object, 0, start, end);
}
static gboolean qv_text_remove_selection(AtkText* object, gint index) {
    if (index != 0 || Gone(object)) {
        return FALSE;
    }
    // Removing the selection collapses it to the caret, leaving the caret where it was.
    const gint caret = Tree().Caret(WindowOf(object));
    return Tree().Select(WindowOf(object), caret, caret);
}

static std::u32string CodePointsOf(const std::string& text) {
    glong count = 0;
    // The code points are counted as g_utf8_strlen counts characters, so offsets into them match
    // the offsets Substring takes.
    gunichar* characters = g_utf8_to_ucs4_fast(text.c_str(), -1, &count);
    std::u32string codePoints(reinterpret_cast<const char32_t*>(characters),
                              static_cast<size_t>(count));
    g_free(characters);
    return codePoints;
}

enum class Side { At, Before, After };

// The unit at, before or after an offset, with its bounds; the texts hold a single line, so
// sentences and lines are the whole text.
static gchar* TextUnitNear(AtkText* object, gint offset, TextUnit unit, Side side, gint* start,
                           gint* end) {
    // The text is read once, so the unit's bounds and the returned characters come from the same
    // text even if the window changes between calls.
    const std::string text = TextOf(object);
    const std::u32string codePoints = CodePointsOf(text);
    TextRange range;
    switch (side) {
        case Side::At:
            range = UnitAt(codePoints, offset, unit);
            break;
        case Side::Before:
            range = UnitBefore(codePoints, offset, unit);
            break;
        case Side::After:
            range = UnitAfter(codePoints, offset, unit);
            break;
    }
    if (start != nullptr) {
        *start = range.start;
    }
    if (end != nullptr) {
        *end = range.end;
    }
    // The returned text goes through Substring, which clamps the bounds again.
    return Substring(text, range.start, range.end);
}

static TextUnit UnitOfBoundary(AtkTextBoundary boundary) {
    switch (boundary) {
        case ATK_TEXT_BOUNDARY_CHAR:
            return TextUnit::Character;
        case ATK_TEXT_BOUNDARY_WORD_START:
            return TextUnit::WordStart;
        case ATK_TEXT_BOUNDARY_WORD_END:
            return TextUnit::WordEnd;
        // Sentence, line and any other boundary become Line, the whole single-line text.
        default:
            return TextUnit::Line;
    }
}

static gchar* qv_text_get_text_at_offset(AtkText* object, gint offset, AtkTextBoundary boundary,
                                         gint* start, gint* end) {
    return TextUnitNear(object, offset, UnitOfBoundary(boundary), Side::At, start, end);
}
static gchar* qv_text_get_text_before_offset(AtkText* object, gint offset, AtkTextBoundary boundary,
                                             gint* start, gint* end) {
    return TextUnitNear(object, offset, UnitOfBoundary(boundary), Side::Before, start, end);
}
static gchar* qv_text_get_text_after_offset(AtkText* object, gint offset, AtkTextBoundary boundary,
                                            gint* start, gint* end) {
    return TextUnitNear(object, offset, UnitOfBoundary(boundary), Side::After, start, end);
}

// A character, a word (a run of non-blank characters with the blanks after it) or, for any
// larger unit, the whole single line.
static gchar* qv_text_get_string_at_offset(AtkText* object, gint offset,
                                           AtkTextGranularity granularity, gint* start, gint* end) {
    TextUnit unit = TextUnit::Line;
    if (granularity == ATK_TEXT_GRANULARITY_CHAR) {
        unit = TextUnit::Character;
    } else if (granularity == ATK_TEXT_GRANULARITY_WORD) {
        // Sentence, line and paragraph granularities fall to the default Line.
        unit = TextUnit::WordStart;
    }
    return TextUnitNear(object, offset, unit, Side::At, start, end);
}

// The texts have no attributes (one font, one language): the whole text is one run, so that a
// screen reader that splits a line by its runs before speaking it finds it whole.
static AtkAttributeSet* qv_text_get_run_attributes(AtkText* object, gint offset, gint* start,
                                                   gint* end) {
    // Example with a 5-character text: offset 3 gives run [0, 5). Offset 9 or -1 gives [0, 0), an
    // empty run for an offset outside the text; offset 5, just past the end, still gives [0, 5).
    const gint count = CountOf(TextOf(object));
    if (start != nullptr) {
        *start = 0;
    }
    if (end != nullptr) {
        *end = offset >= 0 && offset <= count ? count : 0;
    }
    return nullptr;
}

// A character's box, as magnifiers ask for the caret's to follow typing.
static void qv_text_get_character_extents(AtkText* object, gint offset, gint* x, gint* y,
                                          gint* width, gint* height, AtkCoordType coordinates) {
    // A gone window gives an empty box at the origin.
    const RECT rect =
        Gone(object) ? RECT{0, 0, 0, 0} : Tree().CharacterRect(WindowOf(object), offset);
    PutRect(object, rect, coordinates, x, y, width, height);
}

static gint qv_text_get_offset_at_point(AtkText* object, gint x, gint y, AtkCoordType coordinates) {
    if (Gone(object)) {
        return -1;
    }
    // Adding the origin undoes PutRect's subtraction. A point (10, 5) in window coordinates, with
    // the window's top-left at (200, 100), becomes screen point (210, 105).
    const POINT origin = OriginFor(object, coordinates);
    return Tree().CharacterAt(WindowOf(object),
                              POINT{ClampedSum(x, origin.x), ClampedSum(y, origin.y)});
}

static void qv_text_iface_init(AtkTextIface* iface) {
    iface->get_text = qv_text_get_text;
    iface->get_character_extents = qv_text_get_character_extents;
    iface->get_offset_at_point = qv_text_get_offset_at_point;
    iface->get_character_count = qv_text_get_character_count;
    iface->get_character_at_offset = qv_text_get_character_at_offset;
    iface->get_caret_offset = qv_text_get_caret_offset;
    iface->set_caret_offset = qv_text_set_caret_offset;
    iface->get_n_selections = qv_text_get_n_selections;
    iface->get_selection = qv_text_get_selection;
    iface->set_selection = qv_text_set_selection;
    iface->add_selection = qv_text_add_selection;
    iface->remove_selection = qv_text_remove_selection;
    iface->get_string_at_offset = qv_text_get_string_at_offset;
    iface->get_text_at_offset = qv_text_get_text_at_offset;
    iface->get_run_attributes = qv_text_get_run_attributes;
    iface->get_text_before_offset = qv_text_get_text_before_offset;
    iface->get_text_after_offset = qv_text_get_text_after_offset;
}

// Entries: the text, editable.
struct QvEntry {
    QvText parent;
};
struct QvEntryClass {
    QvTextClass parent;
};
static void qv_editable_text_init(AtkEditableTextIface* iface);
// Entries keep every text method of QvText and add the editable text interface.
G_DEFINE_TYPE_WITH_CODE(QvEntry, qv_entry, qv_text_get_type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_EDITABLE_TEXT, qv_editable_text_init))
static void qv_entry_class_init(QvEntryClass*) {}
static void qv_entry_init(QvEntry*) {}

static void qv_editable_set_text_contents(AtkEditableText* object, const gchar* text) {
    if (!Gone(object) && text != nullptr) {
        // A start of 0 and an end of -1 replace the whole text. A null text changes nothing.
        Tree().Replace(WindowOf(object), 0, -1, text);
    }
}
static void qv_editable_insert_text(AtkEditableText* object, const gchar* text, gint length,
                                    gint* position) {
    if (Gone(object) || text == nullptr || position == nullptr) {
        return;
    }
    // The length counts bytes; -1 is the whole text. The tree reads only as much of it as the
    // entry has room for, in whole characters.
    const std::string_view inserted =
        length < 0 ? std::string_view(text) : std::string_view(text, strnlen(text, length));
    // Replace returns how many characters went in. Advancing the position by that tells the client
    // where the insert ended: position 4 with 3 characters inserted becomes 7. Zero or a failure
    // leaves it unchanged.
    const int count = Tree().Replace(WindowOf(object), *position, *position, inserted);
    if (count > 0) {
        *position += count;
    }
}
static void qv_editable_delete_text(AtkEditableText* object, gint start, gint end) {
    if (!Gone(object)) {
        // Deletion is a replacement of [start, end) with nothing.
        Tree().Replace(WindowOf(object), start, end, "");
    }
}
static void qv_editable_text_init(AtkEditableTextIface* iface) {
    iface->set_text_contents = qv_editable_set_text_contents;
    iface->insert_text = qv_editable_insert_text;
    iface->delete_text = qv_editable_delete_text;
}
