// The GObject types behind the accessible objects. One base type answers what every window has
// (role, name, states, parent and children, extents, focus); subtypes add what some windows
// offer: the click of a push button, the text of a label, the editable text of an entry, the
// window signals of a top-level window.
#include "platform/accessibility/atk/window_accessible.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <string_view>

#include "platform/accessibility/text_units.h"

namespace layer::accessibility::atk {

namespace {

WindowTree* tree = nullptr;

struct Registry {
    AtkObject* application = nullptr;
    std::map<HWND, AtkObject*> objects;
    std::map<HWND, AtkObject*> notifications;
};

Registry& TheRegistry() {
    static Registry& registry = *new Registry;
    return registry;
}

AtkRole AtkRoleOf(const AccessibleDescription& description) {
    switch (description.role) {
        case Role::Application:
            return ATK_ROLE_APPLICATION;
        case Role::Frame:
            return ATK_ROLE_FRAME;
        case Role::Alert:
            return ATK_ROLE_ALERT;
        case Role::Window:
            return ATK_ROLE_WINDOW;
        case Role::PushButton:
            return ATK_ROLE_PUSH_BUTTON;
        case Role::Panel:
            return ATK_ROLE_PANEL;
        case Role::Entry:
            return (description.states & kPassword) != 0 ? ATK_ROLE_PASSWORD_TEXT : ATK_ROLE_ENTRY;
        case Role::Label:
            return ATK_ROLE_LABEL;
    }
    return ATK_ROLE_UNKNOWN;
}

// Marks the objects of windows that no longer exist defunct and lets go of them.
void ForgetDestroyed(std::map<HWND, AtkObject*>& objects) {
    for (auto entry = objects.begin(); entry != objects.end();) {
        if (tree->Exists(entry->first)) {
            ++entry;
            continue;
        }
        atk_object_notify_state_change(entry->second, ATK_STATE_DEFUNCT, TRUE);
        g_object_unref(entry->second);
        entry = objects.erase(entry);
    }
}

}  // namespace

}  // namespace layer::accessibility::atk

using namespace layer::accessibility;
using layer::accessibility::atk::Tree;

// GObject's type macros define functions at namespace scope; the types live outside our
// namespaces for that reason.
struct QvAccessible {
    AtkObject parent;
    HWND window;
    gchar* name;  // the last name handed out, kept alive for the caller
};
struct QvAccessibleClass {
    AtkObjectClass parent;
};

static void qv_component_init(AtkComponentIface* iface);
G_DEFINE_TYPE_WITH_CODE(QvAccessible, qv_accessible, ATK_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_COMPONENT, qv_component_init))

static HWND WindowOf(gpointer object) {
    return reinterpret_cast<QvAccessible*>(object)->window;
}

static bool Gone(gpointer object) {
    return !Tree().Exists(WindowOf(object));
}

static const gchar* qv_accessible_get_name(AtkObject* object) {
    auto* accessible = reinterpret_cast<QvAccessible*>(object);
    g_free(accessible->name);
    accessible->name =
        Gone(object) ? g_strdup("") : g_strdup(Tree().Describe(accessible->window).name.c_str());
    return accessible->name;
}

static AtkRole qv_accessible_get_role(AtkObject* object) {
    if (Gone(object)) {
        return ATK_ROLE_INVALID;
    }
    return layer::accessibility::atk::AtkRoleOf(Tree().Describe(WindowOf(object)));
}

static AtkObject* qv_accessible_get_parent(AtkObject* object) {
    if (Gone(object)) {
        return nullptr;
    }
    HWND parent = Tree().Parent(WindowOf(object));
    return parent != nullptr ? layer::accessibility::atk::ObjectFor(parent)
                             : layer::accessibility::atk::Application();
}

static gint qv_accessible_get_n_children(AtkObject* object) {
    return Gone(object) ? 0 : static_cast<gint>(Tree().Children(WindowOf(object)).size());
}

// A new reference to the object of the window at an index of a list of children; null when the
// index is outside the list.
static AtkObject* RefObjectAt(const std::vector<HWND>& windows, gint index) {
    if (index < 0 || static_cast<size_t>(index) >= windows.size()) {
        return nullptr;
    }
    return ATK_OBJECT(g_object_ref(layer::accessibility::atk::ObjectFor(windows[index])));
}

static AtkObject* qv_accessible_ref_child(AtkObject* object, gint index) {
    return Gone(object) ? nullptr : RefObjectAt(Tree().Children(WindowOf(object)), index);
}

static gint qv_accessible_get_index_in_parent(AtkObject* object) {
    if (Gone(object)) {
        return -1;
    }
    HWND window = WindowOf(object);
    HWND parent = Tree().Parent(window);
    const std::vector<HWND> siblings =
        parent != nullptr ? Tree().Children(parent) : Tree().TopLevelWindows();
    for (size_t index = 0; index < siblings.size(); ++index) {
        if (siblings[index] == window) {
            return static_cast<gint>(index);
        }
    }
    return -1;
}

static AtkStateSet* qv_accessible_ref_state_set(AtkObject* object) {
    AtkStateSet* set = atk_state_set_new();
    if (Gone(object)) {
        atk_state_set_add_state(set, ATK_STATE_DEFUNCT);
        return set;
    }
    const uint32_t states = Tree().Describe(WindowOf(object)).states;
    const std::pair<uint32_t, AtkStateType> table[] = {
        {kShowing, ATK_STATE_SHOWING},     {kVisible, ATK_STATE_VISIBLE},
        {kEnabled, ATK_STATE_ENABLED},     {kEnabled, ATK_STATE_SENSITIVE},
        {kFocusable, ATK_STATE_FOCUSABLE}, {kFocused, ATK_STATE_FOCUSED},
        {kActive, ATK_STATE_ACTIVE},       {kDefault, ATK_STATE_DEFAULT},
        {kEditable, ATK_STATE_EDITABLE},   {kSingleLine, ATK_STATE_SINGLE_LINE},
    };
    for (const auto& [bit, state] : table) {
        if ((states & bit) != 0) {
            atk_state_set_add_state(set, state);
        }
    }
    return set;
}

static AtkRelationSet* qv_accessible_ref_relation_set(AtkObject* object) {
    AtkRelationSet* set = atk_relation_set_new();
    if (Gone(object)) {
        return set;
    }
    HWND window = WindowOf(object);
    if (HWND label = Tree().LabelOf(window)) {
        AtkObject* target = layer::accessibility::atk::ObjectFor(label);
        atk_relation_set_add_relation_by_type(set, ATK_RELATION_LABELLED_BY, target);
    }
    // The other side: a label names the entry after it, a group box an entry inside it.
    std::vector<HWND> named = Tree().Children(window);
    if (HWND parent = Tree().Parent(window)) {
        const std::vector<HWND> siblings = Tree().Children(parent);
        named.insert(named.end(), siblings.begin(), siblings.end());
    }
    for (HWND candidate : named) {
        if (candidate != window && Tree().LabelOf(candidate) == window) {
            AtkObject* target = layer::accessibility::atk::ObjectFor(candidate);
            atk_relation_set_add_relation_by_type(set, ATK_RELATION_LABEL_FOR, target);
        }
    }
    return set;
}

static void qv_accessible_finalize(GObject* object) {
    g_free(reinterpret_cast<QvAccessible*>(object)->name);
    G_OBJECT_CLASS(qv_accessible_parent_class)->finalize(object);
}

static void qv_accessible_class_init(QvAccessibleClass* klass) {
    AtkObjectClass* atkClass = ATK_OBJECT_CLASS(klass);
    atkClass->get_name = qv_accessible_get_name;
    atkClass->get_role = qv_accessible_get_role;
    atkClass->get_parent = qv_accessible_get_parent;
    atkClass->get_n_children = qv_accessible_get_n_children;
    atkClass->ref_child = qv_accessible_ref_child;
    atkClass->get_index_in_parent = qv_accessible_get_index_in_parent;
    atkClass->ref_state_set = qv_accessible_ref_state_set;
    atkClass->ref_relation_set = qv_accessible_ref_relation_set;
    G_OBJECT_CLASS(klass)->finalize = qv_accessible_finalize;
}

static void qv_accessible_init(QvAccessible*) {}

// Where coordinates of the kind are counted from, in the screen's device pixels: the screen, the
// object's top-level window, or its parent.
static POINT OriginFor(gpointer object, AtkCoordType coordinates) {
    if (coordinates == ATK_XY_SCREEN || Gone(object)) {
        return POINT{0, 0};
    }
    HWND reference = WindowOf(object);
    if (coordinates == ATK_XY_PARENT) {
        reference = Tree().Parent(reference);
    } else {
        while (Tree().Parent(reference) != nullptr) {
            reference = Tree().Parent(reference);
        }
    }
    if (reference == nullptr) {
        return POINT{0, 0};
    }
    const RECT outer = Tree().ScreenRect(reference);
    return POINT{outer.left, outer.top};
}

// Coordinates come from clients as any int: sums and differences are taken wide and kept within
// the range, so that a point far outside stays far outside.
static LONG ClampedSum(int64_t value, int64_t offset) {
    return static_cast<LONG>(std::clamp<int64_t>(value + offset, INT32_MIN, INT32_MAX));
}

// Gives out a screen rectangle in device pixels as coordinates of the kind.
static void PutRect(gpointer object, RECT rect, AtkCoordType coordinates, gint* x, gint* y,
                    gint* width, gint* height) {
    const POINT origin = OriginFor(object, coordinates);
    if (x != nullptr) {
        *x = ClampedSum(rect.left, -int64_t{origin.x});
    }
    if (y != nullptr) {
        *y = ClampedSum(rect.top, -int64_t{origin.y});
    }
    if (width != nullptr) {
        *width = ClampedSum(rect.right, -int64_t{rect.left});
    }
    if (height != nullptr) {
        *height = ClampedSum(rect.bottom, -int64_t{rect.top});
    }
}

// The extents are in the screen's device pixels, as assistive technologies expect.
static void qv_component_get_extents(AtkComponent* component, gint* x, gint* y, gint* width,
                                     gint* height, AtkCoordType coordinates) {
    const RECT rect = Gone(component) ? RECT{0, 0, 0, 0} : Tree().ScreenRect(WindowOf(component));
    PutRect(component, rect, coordinates, x, y, width, height);
}

static gboolean qv_component_grab_focus(AtkComponent* component) {
    return !Gone(component) && Tree().Focus(WindowOf(component));
}

static AtkLayer qv_component_get_layer(AtkComponent* component) {
    return !Gone(component) && Tree().Parent(WindowOf(component)) == nullptr ? ATK_LAYER_WINDOW
                                                                             : ATK_LAYER_WIDGET;
}

static void qv_component_init(AtkComponentIface* iface) {
    iface->get_extents = qv_component_get_extents;
    iface->grab_focus = qv_component_grab_focus;
    iface->get_layer = qv_component_get_layer;
}

// Top-level windows: the window signals (activate, deactivate, create, destroy).
struct QvTopLevel {
    QvAccessible parent;
};
struct QvTopLevelClass {
    QvAccessibleClass parent;
};
static void qv_window_init(AtkWindowIface*) {}
G_DEFINE_TYPE_WITH_CODE(QvTopLevel, qv_top_level, qv_accessible_get_type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_WINDOW, qv_window_init))
static void qv_top_level_class_init(QvTopLevelClass*) {}
static void qv_top_level_init(QvTopLevel*) {}

// Push buttons: the click action.
struct QvButton {
    QvAccessible parent;
};
struct QvButtonClass {
    QvAccessibleClass parent;
};
static void qv_action_init(AtkActionIface* iface);
G_DEFINE_TYPE_WITH_CODE(QvButton, qv_button, qv_accessible_get_type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_ACTION, qv_action_init))
static void qv_button_class_init(QvButtonClass*) {}
static void qv_button_init(QvButton*) {}

static gint qv_action_get_n_actions(AtkAction* action) {
    return Gone(action) ? 0 : 1;
}
static gboolean qv_action_do_action(AtkAction* action, gint index) {
    return index == 0 && !Gone(action) && Tree().Click(WindowOf(action));
}
static const gchar* qv_action_get_name(AtkAction*, gint index) {
    return index == 0 ? "click" : nullptr;
}
static const gchar* qv_action_get_description(AtkAction*, gint index) {
    return index == 0 ? "Clicks the button" : nullptr;
}
static void qv_action_init(AtkActionIface* iface) {
    iface->get_n_actions = qv_action_get_n_actions;
    iface->do_action = qv_action_do_action;
    iface->get_name = qv_action_get_name;
    iface->get_localized_name = qv_action_get_name;
    iface->get_description = qv_action_get_description;
}

// Labels and entries: the text.
struct QvText {
    QvAccessible parent;
};
struct QvTextClass {
    QvAccessibleClass parent;
};
static void qv_text_iface_init(AtkTextIface* iface);
G_DEFINE_TYPE_WITH_CODE(QvText, qv_text, qv_accessible_get_type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_TEXT, qv_text_iface_init))
static void qv_text_class_init(QvTextClass*) {}
static void qv_text_init(QvText*) {}

static std::string TextOf(gpointer object) {
    return Gone(object) ? std::string() : Tree().Text(WindowOf(object));
}

static gint CountOf(const std::string& text) {
    return static_cast<gint>(g_utf8_strlen(text.c_str(), -1));
}

// Characters [start, end) of a UTF-8 text; an end of -1 or past the text is its end.
static gchar* Substring(const std::string& text, gint start, gint end) {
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
    if (offset < 0 || offset >= CountOf(text)) {
        return 0;
    }
    return g_utf8_get_char(g_utf8_offset_to_pointer(text.c_str(), offset));
}
static gint qv_text_get_caret_offset(AtkText* object) {
    return Gone(object) ? -1 : Tree().Caret(WindowOf(object));
}
static gboolean qv_text_set_caret_offset(AtkText* object, gint offset) {
    return !Gone(object) && Tree().Select(WindowOf(object), offset, offset);
}
static gint qv_text_get_n_selections(AtkText* object) {
    if (Gone(object)) {
        return 0;
    }
    auto [start, end] = Tree().Selection(WindowOf(object));
    return start != end ? 1 : 0;
}
static gchar* qv_text_get_selection(AtkText* object, gint index, gint* start, gint* end) {
    auto [from, to] =
        Gone(object) || index != 0 ? std::pair<int, int>{0, 0} : Tree().Selection(WindowOf(object));
    *start = from;
    *end = to;
    return from != to ? Substring(TextOf(object), from, to) : nullptr;
}
static gboolean qv_text_set_selection(AtkText* object, gint index, gint start, gint end) {
    return index == 0 && !Gone(object) && Tree().Select(WindowOf(object), start, end);
}
static gboolean qv_text_add_selection(AtkText* object, gint start, gint end) {
    return qv_text_set_selection(object, 0, start, end);
}
static gboolean qv_text_remove_selection(AtkText* object, gint index) {
    if (index != 0 || Gone(object)) {
        return FALSE;
    }
    const gint caret = Tree().Caret(WindowOf(object));
    return Tree().Select(WindowOf(object), caret, caret);
}

static std::u32string CodePointsOf(const std::string& text) {
    glong count = 0;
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
        unit = TextUnit::WordStart;
    }
    return TextUnitNear(object, offset, unit, Side::At, start, end);
}

// The texts have no attributes (one font, one language): the whole text is one run, so that a
// screen reader that splits a line by its runs before speaking it finds it whole.
static AtkAttributeSet* qv_text_get_run_attributes(AtkText* object, gint offset, gint* start,
                                                   gint* end) {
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
    const RECT rect =
        Gone(object) ? RECT{0, 0, 0, 0} : Tree().CharacterRect(WindowOf(object), offset);
    PutRect(object, rect, coordinates, x, y, width, height);
}

static gint qv_text_get_offset_at_point(AtkText* object, gint x, gint y, AtkCoordType coordinates) {
    if (Gone(object)) {
        return -1;
    }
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
G_DEFINE_TYPE_WITH_CODE(QvEntry, qv_entry, qv_text_get_type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_EDITABLE_TEXT, qv_editable_text_init))
static void qv_entry_class_init(QvEntryClass*) {}
static void qv_entry_init(QvEntry*) {}

static void qv_editable_set_text_contents(AtkEditableText* object, const gchar* text) {
    if (!Gone(object) && text != nullptr) {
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
    const int count = Tree().Replace(WindowOf(object), *position, *position, inserted);
    if (count > 0) {
        *position += count;
    }
}
static void qv_editable_delete_text(AtkEditableText* object, gint start, gint end) {
    if (!Gone(object)) {
        Tree().Replace(WindowOf(object), start, end, "");
    }
}
static void qv_editable_text_init(AtkEditableTextIface* iface) {
    iface->set_text_contents = qv_editable_set_text_contents;
    iface->insert_text = qv_editable_insert_text;
    iface->delete_text = qv_editable_delete_text;
}

// The application: the root of the tree.
struct QvApplication {
    AtkObject parent;
    gchar* name;
};
struct QvApplicationClass {
    AtkObjectClass parent;
};
G_DEFINE_TYPE(QvApplication, qv_application, ATK_TYPE_OBJECT)

static const gchar* qv_application_get_name(AtkObject* object) {
    auto* application = reinterpret_cast<QvApplication*>(object);
    if (application->name == nullptr) {
        application->name = g_strdup(Tree().ProgramName().c_str());
    }
    return application->name;
}
static AtkRole qv_application_get_role(AtkObject*) {
    return ATK_ROLE_APPLICATION;
}
static AtkObject* qv_application_get_parent(AtkObject*) {
    return nullptr;
}
static gint qv_application_get_n_children(AtkObject*) {
    return static_cast<gint>(Tree().TopLevelWindows().size());
}
static AtkObject* qv_application_ref_child(AtkObject*, gint index) {
    return RefObjectAt(Tree().TopLevelWindows(), index);
}
static gint qv_application_get_index_in_parent(AtkObject*) {
    return -1;
}
static void qv_application_class_init(QvApplicationClass* klass) {
    AtkObjectClass* atkClass = ATK_OBJECT_CLASS(klass);
    atkClass->get_name = qv_application_get_name;
    atkClass->get_role = qv_application_get_role;
    atkClass->get_parent = qv_application_get_parent;
    atkClass->get_n_children = qv_application_get_n_children;
    atkClass->ref_child = qv_application_ref_child;
    atkClass->get_index_in_parent = qv_application_get_index_in_parent;
}
static void qv_application_init(QvApplication*) {}

// Notifications: a window's new text, announced.
struct QvNotification {
    AtkObject parent;
    HWND window;
    gchar* text;
};
struct QvNotificationClass {
    AtkObjectClass parent;
};
G_DEFINE_TYPE(QvNotification, qv_notification, ATK_TYPE_OBJECT)

static const gchar* qv_notification_get_name(AtkObject* object) {
    return reinterpret_cast<QvNotification*>(object)->text;
}
static AtkRole qv_notification_get_role(AtkObject*) {
    return ATK_ROLE_NOTIFICATION;
}
static AtkObject* qv_notification_get_parent(AtkObject* object) {
    HWND window = reinterpret_cast<QvNotification*>(object)->window;
    return Tree().Exists(window) ? layer::accessibility::atk::ObjectFor(window) : nullptr;
}
static gint qv_notification_get_n_children(AtkObject*) {
    return 0;
}
static gint qv_notification_get_index_in_parent(AtkObject*) {
    return -1;
}
static AtkStateSet* qv_notification_ref_state_set(AtkObject* object) {
    AtkStateSet* set = atk_state_set_new();
    if (Tree().Exists(reinterpret_cast<QvNotification*>(object)->window)) {
        atk_state_set_add_state(set, ATK_STATE_SHOWING);
        atk_state_set_add_state(set, ATK_STATE_VISIBLE);
    } else {
        atk_state_set_add_state(set, ATK_STATE_DEFUNCT);
    }
    return set;
}
static void qv_notification_finalize(GObject* object) {
    g_free(reinterpret_cast<QvNotification*>(object)->text);
    G_OBJECT_CLASS(qv_notification_parent_class)->finalize(object);
}
static void qv_notification_class_init(QvNotificationClass* klass) {
    AtkObjectClass* atkClass = ATK_OBJECT_CLASS(klass);
    atkClass->get_name = qv_notification_get_name;
    atkClass->get_role = qv_notification_get_role;
    atkClass->get_parent = qv_notification_get_parent;
    atkClass->get_n_children = qv_notification_get_n_children;
    atkClass->get_index_in_parent = qv_notification_get_index_in_parent;
    atkClass->ref_state_set = qv_notification_ref_state_set;
    G_OBJECT_CLASS(klass)->finalize = qv_notification_finalize;
}
static void qv_notification_init(QvNotification*) {}

namespace layer::accessibility::atk {

void UseTree(WindowTree& windowTree) {
    tree = &windowTree;
}

WindowTree& Tree() {
    return *tree;
}

AtkObject* Application() {
    Registry& registry = TheRegistry();
    if (registry.application == nullptr) {
        registry.application = ATK_OBJECT(g_object_new(qv_application_get_type(), nullptr));
    }
    return registry.application;
}

AtkObject* ExistingObjectFor(HWND window) {
    Registry& registry = TheRegistry();
    auto found = registry.objects.find(window);
    return found != registry.objects.end() ? found->second : nullptr;
}

AtkObject* ObjectFor(HWND window) {
    if (window == nullptr) {
        return nullptr;
    }
    if (AtkObject* existing = ExistingObjectFor(window)) {
        return existing;
    }
    GType type = qv_accessible_get_type();
    if (Tree().Parent(window) == nullptr) {
        type = qv_top_level_get_type();
    } else {
        const AccessibleDescription description = Tree().Describe(window);
        if (description.clickable) {
            type = qv_button_get_type();
        } else if (description.role == Role::Entry) {
            type = qv_entry_get_type();
        } else if (description.hasText) {
            type = qv_text_get_type();
        }
    }
    auto* object = reinterpret_cast<QvAccessible*>(g_object_new(type, nullptr));
    object->window = window;
    TheRegistry().objects.emplace(window, ATK_OBJECT(object));
    return ATK_OBJECT(object);
}

AtkObject* NotificationFor(HWND window, const std::string& text) {
    Registry& registry = TheRegistry();
    AtkObject*& notification = registry.notifications[window];
    if (notification == nullptr) {
        auto* created =
            reinterpret_cast<QvNotification*>(g_object_new(qv_notification_get_type(), nullptr));
        created->window = window;
        notification = ATK_OBJECT(created);
    }
    auto* named = reinterpret_cast<QvNotification*>(notification);
    g_free(named->text);
    named->text = g_strdup(text.c_str());
    return notification;
}

void ForgetDestroyedWindows() {
    Registry& registry = TheRegistry();
    ForgetDestroyed(registry.notifications);
    ForgetDestroyed(registry.objects);
}

}  // namespace layer::accessibility::atk
