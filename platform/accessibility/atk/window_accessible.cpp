// The GObject types behind the accessible objects. One base type answers what every window has
// (role, name, states, parent and children; extents and focus in accessible_component.cpp);
// subtypes add what some windows offer: the click of a push button, the window signals of a
// top-level window, and the text of a label or the editable text of an entry (accessible_text.cpp).
#include "platform/accessibility/atk/window_accessible.h"

#include <cstdint>
#include <map>
#include <string>

#include "platform/accessibility/atk/accessible_object.h"

namespace layer::accessibility::atk {

namespace {

// The accessible objects answer each ATK query by reading the window tree again, so nothing about
// a window is cached except a copy of its name. An object whose window is gone reports itself
// defunct, with an invalid role, an empty name, no parent and no children. A registry keyed by
// window handle holds one object per window, at most one notification per window, and the
// application object, which is made on first use. ObjectFor fixes an object's subtype the first
// time a window is asked for. UseTree must run before any query, because Tree dereferences the
// stored pointer.
WindowTree* tree = nullptr;

// The maps hold the reference that g_object_new returned; ObjectFor and ExistingObjectFor hand
// that object out without adding a reference. Notifications are keyed by the window whose text
// they announce.
struct Registry {
    AtkObject* application = nullptr;
    std::map<HWND, AtkObject*> objects;
    std::map<HWND, AtkObject*> notifications;
};

// Reached through a reference to a heap object, so no destructor runs for the registry at exit.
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
            // An entry is reported as password text only when its states carry kPassword.
            return (description.states & kPassword) != 0 ? ATK_ROLE_PASSWORD_TEXT : ATK_ROLE_ENTRY;
        case Role::Label:
            return ATK_ROLE_LABEL;
    }
    // Reached only by a role value that the switch does not name.
    return ATK_ROLE_UNKNOWN;
}

// Marks the objects of windows that no longer exist defunct and lets go of them.
void ForgetDestroyed(std::map<HWND, AtkObject*>& objects) {
    // Erasing while iterating: erase returns the next entry, so the loop advances by itself only
    // past kept entries. For {A live, B gone, C live}, B is notified, unreferenced and erased, and
    // the loop resumes at C.
    for (auto entry = objects.begin(); entry != objects.end();) {
        if (tree->Exists(entry->first)) {
            ++entry;
            continue;
        }
        // Defunct is announced before the unref, while the object is still alive for listeners;
        // the unref may finalize it unless someone else, such as a caller of ref_child, still
        // holds a reference.
        atk_object_notify_state_change(entry->second, ATK_STATE_DEFUNCT, TRUE);
        g_object_unref(entry->second);
        entry = objects.erase(entry);
    }
}

}  // namespace

// Every subtype whose objects come through here starts with a QvAccessible, so one cast serves a
// base object, a top-level window or a button, and also an AtkAction pointer to the same object.
HWND WindowOf(gpointer object) {
    return reinterpret_cast<QvAccessible*>(object)->window;
}

// Each getter checks this first: a window handle can outlive its window.
bool Gone(gpointer object) {
    return !Tree().Exists(WindowOf(object));
}

}  // namespace layer::accessibility::atk

using namespace layer::accessibility;
using layer::accessibility::atk::Gone;
using layer::accessibility::atk::Tree;
using layer::accessibility::atk::WindowOf;

// Subtypes inherit the component interface along with the base getters.
G_DEFINE_TYPE_WITH_CODE(QvAccessible, qv_accessible, ATK_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_COMPONENT, qv_component_init))

static const gchar* qv_accessible_get_name(AtkObject* object) {
    // The name is rebuilt on every call and kept in the object, so the returned pointer stays
    // valid until the next call or finalize; the previous copy is freed first.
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
    // A window with no parent in the tree is a top-level window, whose parent is the application
    // object.
    return parent != nullptr ? layer::accessibility::atk::ObjectFor(parent)
                             : layer::accessibility::atk::Application();
}

static gint qv_accessible_get_n_children(AtkObject* object) {
    return Gone(object) ? 0 : static_cast<gint>(Tree().Children(WindowOf(object)).size());
}

// A new reference to the object of the window at an index of a list of children; null when the
// index is outside the list.
static AtkObject* RefObjectAt(const std::vector<HWND>& windows, gint index) {
    // A negative or too large index yields null. Unlike ObjectFor, the returned object carries a
    // reference that the caller owns.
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
    // Siblings are the parent's children, or the top-level windows for a top-level window, the
    // same list from which the application's ref_child picks. So the index found here is the one
    // ref_child takes back.
    const std::vector<HWND> siblings =
        parent != nullptr ? Tree().Children(parent) : Tree().TopLevelWindows();
    for (size_t index = 0; index < siblings.size(); ++index) {
        if (siblings[index] == window) {
            return static_cast<gint>(index);
        }
    }
    // The window is not among its parent's listed children.
    return -1;
}

static AtkStateSet* qv_accessible_ref_state_set(AtkObject* object) {
    AtkStateSet* set = atk_state_set_new();
    if (Gone(object)) {
        atk_state_set_add_state(set, ATK_STATE_DEFUNCT);
        return set;
    }
    const uint32_t states = Tree().Describe(WindowOf(object)).states;
    // Tree state bits to ATK states; kEnabled appears twice because it sets both ENABLED and
    // SENSITIVE. For example, states kShowing | kEnabled give SHOWING, ENABLED and SENSITIVE.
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
    // LabelOf gives the window that names this one, if any.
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
    // Any child or sibling that LabelOf says is named by this window gets LABEL_FOR; the window
    // itself is skipped.
    for (HWND candidate : named) {
        if (candidate != window && Tree().LabelOf(candidate) == window) {
            AtkObject* target = layer::accessibility::atk::ObjectFor(candidate);
            atk_relation_set_add_relation_by_type(set, ATK_RELATION_LABEL_FOR, target);
        }
    }
    return set;
}

static void qv_accessible_finalize(GObject* object) {
    // Frees the name copy kept by get_name.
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

// No setup: the window is assigned by ObjectFor after construction.
static void qv_accessible_init(QvAccessible*) {}

// Top-level windows: the window signals (activate, deactivate, create, destroy).
struct QvTopLevel {
    // First member, so that the cast in WindowOf reads the window.
    QvAccessible parent;
};
struct QvTopLevelClass {
    QvAccessibleClass parent;
};
// The window interface has no methods to fill in here; implementing it is what gives top-level
// objects the window signals.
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
    // One action while the window exists, none after.
    return Gone(action) ? 0 : 1;
}
static gboolean qv_action_do_action(AtkAction* action, gint index) {
    // Only index 0 acts; the result is false for a gone window or when the tree's Click returns
    // false.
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
    // The localized name is the same untranslated "click".
    iface->get_localized_name = qv_action_get_name;
    iface->get_description = qv_action_get_description;
}

// The application: the root of the tree.
struct QvApplication {
    AtkObject parent;
    // Copy of the program name, made on the first get_name call.
    gchar* name;
};
struct QvApplicationClass {
    AtkObjectClass parent;
};
G_DEFINE_TYPE(QvApplication, qv_application, ATK_TYPE_OBJECT)

static const gchar* qv_application_get_name(AtkObject* object) {
    auto* application = reinterpret_cast<QvApplication*>(object);
    // Computed once and kept: later changes to the program name are not seen.
    if (application->name == nullptr) {
        application->name = g_strdup(Tree().ProgramName().c_str());
    }
    return application->name;
}
static AtkRole qv_application_get_role(AtkObject*) {
    return ATK_ROLE_APPLICATION;
}
static AtkObject* qv_application_get_parent(AtkObject*) {
    // The root has no parent.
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
// Its parent is the window's object while the window exists; that object's children come from the
// tree, so the notification is not counted among them.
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
    // Showing and visible for as long as the window exists, defunct after.
    if (Tree().Exists(reinterpret_cast<QvNotification*>(object)->window)) {
        atk_state_set_add_state(set, ATK_STATE_SHOWING);
        atk_state_set_add_state(set, ATK_STATE_VISIBLE);
    } else {
        atk_state_set_add_state(set, ATK_STATE_DEFUNCT);
    }
    return set;
}
static void qv_notification_finalize(GObject* object) {
    // Frees the text set by NotificationFor.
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
    // Only the pointer is kept; the tree must outlive every object.
    tree = &windowTree;
}

WindowTree& Tree() {
    return *tree;
}

AtkObject* Application() {
    Registry& registry = TheRegistry();
    if (registry.application == nullptr) {
        // Made on the first call and kept by the registry for the rest of the run.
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
    // A null handle makes nothing and leaves the registry untouched.
    if (window == nullptr) {
        return nullptr;
    }
    if (AtkObject* existing = ExistingObjectFor(window)) {
        return existing;
    }
    GType type = qv_accessible_get_type();
    // The subtype is chosen once, at creation: no parent makes a top-level window; otherwise
    // clickable wins over entry, entry over text, and anything else gets the base type. A window
    // whose description changes later keeps its type.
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
    // Set after g_object_new returns, so the init functions run with no window.
    object->window = window;
    TheRegistry().objects.emplace(window, ATK_OBJECT(object));
    return ATK_OBJECT(object);
}

AtkObject* NotificationFor(HWND window, const std::string& text) {
    Registry& registry = TheRegistry();
    // operator[] inserts a null slot on first use, which the branch below fills. A label announced
    // "Saved" and then "Done" keeps one object, renamed, and the old text is freed.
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
    // Notifications are released first, then the windows' objects.
    ForgetDestroyed(registry.notifications);
    ForgetDestroyed(registry.objects);
}

}  // namespace layer::accessibility::atk
