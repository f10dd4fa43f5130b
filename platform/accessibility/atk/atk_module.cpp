// The accessibility module: ATK objects for the layer's windows, offered on the accessibility bus
// through the ATK bridge, and the keys handed to the bridge's key listeners. The layer loads it
// only when that bus runs. The bridge talks over D-Bus on GLib's default main context, which the
// layer's wait iterates: PrepareWait and FinishWait are one iteration split around the layer's
// poll.
#include <atk-bridge.h>
#include <atk/atk.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/accessibility/atk/window_accessible.h"
#include "platform/accessibility/module_interface.h"

namespace layer::accessibility::atk {

namespace {

// Global event listeners, the way the bridge asks for them: "<toolkit>:<type>:<signal>[:detail]"
// hooks every emission of that signal by objects of that type. The short "window:<signal>" form
// is refused, so that the bridge falls back to the long one.
struct Listener {
    guint signal = 0;
    gulong hook = 0;
};

std::map<guint, Listener>& Listeners() {
    static std::map<guint, Listener>& listeners = *new std::map<guint, Listener>;
    return listeners;
}

// Set when the bridge starts listening for a client: what was announced before then reached
// nobody, and is announced again.
bool& BridgeStartedListening() {
    static bool started = false;
    return started;
}

guint AddGlobalEventListener(GSignalEmissionHook listener, const gchar* eventType) {
    gchar** parts = g_strsplit(eventType, ":", 4);
    guint id = 0;
    if (g_strv_length(parts) >= 3) {
        GType type = g_type_from_name(parts[1]);
        guint signal = type != 0 ? g_signal_lookup(parts[2], type) : 0;
        if (signal != 0) {
            GQuark detail = parts[3] != nullptr ? g_quark_from_string(parts[3]) : 0;
            gulong hook = g_signal_add_emission_hook(signal, detail, listener, nullptr, nullptr);
            static guint nextId = 1;
            id = nextId++;
            Listeners()[id] = Listener{signal, hook};
            BridgeStartedListening() = true;
        }
    }
    g_strfreev(parts);
    return id;
}

void RemoveGlobalEventListener(guint id) {
    auto found = Listeners().find(id);
    if (found == Listeners().end()) {
        return;
    }
    g_signal_remove_emission_hook(found->second.signal, found->second.hook);
    Listeners().erase(found);
}

// Key listeners: the bridge's passes each key on to the screen reader and says whether it took it.
struct KeyListener {
    AtkKeySnoopFunc function = nullptr;
    gpointer data = nullptr;
};

std::map<guint, KeyListener>& KeyListeners() {
    static std::map<guint, KeyListener>& listeners = *new std::map<guint, KeyListener>;
    return listeners;
}

guint AddKeyEventListener(AtkKeySnoopFunc function, gpointer data) {
    static guint nextId = 1;
    const guint id = nextId++;
    KeyListeners()[id] = KeyListener{function, data};
    return id;
}

void RemoveKeyEventListener(guint id) {
    KeyListeners().erase(id);
}

// The string a key event carries, as toolkits fill it in: the typed text when it is a visible
// character or Control is held, else the key's name ("Insert", "space", "KP_Enter").
std::string KeyString(const KeyStroke& key) {
    constexpr uint32_t kControlMask = 1u << 2;
    if (!key.text.empty() && g_utf8_validate(key.text.c_str(), -1, nullptr) &&
        ((key.state & kControlMask) != 0 || g_unichar_isgraph(g_utf8_get_char(key.text.c_str())))) {
        return key.text;
    }
    return key.name;
}

AtkObject* GetRoot() {
    return Application();
}

const gchar* ToolkitName() {
    return "win32layer";
}

const gchar* ToolkitVersion() {
    return "1.0";
}

void InstallUtilities() {
    auto* util = static_cast<AtkUtilClass*>(g_type_class_ref(ATK_TYPE_UTIL));
    util->add_global_event_listener = AddGlobalEventListener;
    util->remove_global_event_listener = RemoveGlobalEventListener;
    util->add_key_event_listener = AddKeyEventListener;
    util->remove_key_event_listener = RemoveKeyEventListener;
    util->get_root = GetRoot;
    util->get_toolkit_name = ToolkitName;
    util->get_toolkit_version = ToolkitVersion;
    // The interfaces' signals exist once their default vtables do; the bridge looks them up by
    // name before any object that implements them is made.
    g_type_class_ref(ATK_TYPE_OBJECT);
    for (GType type : {ATK_TYPE_COMPONENT, ATK_TYPE_WINDOW, ATK_TYPE_TEXT, ATK_TYPE_ACTION,
                       ATK_TYPE_EDITABLE_TEXT}) {
        g_type_default_interface_ref(type);
    }
}

void EmitTextChange(AtkObject* object, int offset, const std::string& removed,
                    const std::string& inserted) {
    if (!removed.empty()) {
        g_signal_emit_by_name(object, "text-remove", offset,
                              static_cast<gint>(g_utf8_strlen(removed.c_str(), -1)),
                              removed.c_str());
    }
    if (!inserted.empty()) {
        g_signal_emit_by_name(object, "text-insert", offset,
                              static_cast<gint>(g_utf8_strlen(inserted.c_str(), -1)),
                              inserted.c_str());
    }
}

class AtkModule final : public Module {
  public:
    bool Key(const KeyStroke& key) override {
        if (KeyListeners().empty()) {
            return false;
        }
        std::string string = KeyString(key);
        AtkKeyEventStruct event{};
        event.type = key.press ? ATK_KEY_EVENT_PRESS : ATK_KEY_EVENT_RELEASE;
        event.state = key.state;
        event.keyval = key.keySym;
        event.length = static_cast<gint>(string.size());
        event.string = string.data();
        event.keycode = static_cast<guint16>(key.keyCode);
        event.timestamp = key.time;
        // Every listener hears the key, even after one has consumed it; a listener may remove
        // itself while it runs.
        const std::map<guint, KeyListener> listeners = KeyListeners();
        bool consumed = false;
        for (const auto& [id, listener] : listeners) {
            if (KeyListeners().count(id) != 0 && listener.function(&event, listener.data) != 0) {
                consumed = true;
            }
        }
        return consumed;
    }

    void PrepareWait(std::vector<pollfd>& descriptors, int& timeout) override {
        GMainContext* context = g_main_context_default();
        prepared_ = false;
        if (dispatching_) {
            // A modal loop inside one of our dispatches: the context is busy one level up.
            return;
        }
        g_main_context_prepare(context, &priority_);
        gint contextTimeout = -1;
        gint count = g_main_context_query(context, priority_, &contextTimeout, polled_.data(),
                                          static_cast<gint>(polled_.size()));
        if (static_cast<size_t>(count) > polled_.size()) {
            polled_.resize(static_cast<size_t>(count));
            count = g_main_context_query(context, priority_, &contextTimeout, polled_.data(),
                                         static_cast<gint>(polled_.size()));
        }
        polledCount_ = static_cast<size_t>(count);
        first_ = descriptors.size();
        for (size_t index = 0; index < polledCount_; ++index) {
            descriptors.push_back(
                pollfd{polled_[index].fd, static_cast<short>(polled_[index].events), 0});
        }
        if (contextTimeout >= 0 && (timeout < 0 || contextTimeout < timeout)) {
            timeout = contextTimeout;
        }
        prepared_ = true;
    }

    bool FinishWait(const std::vector<pollfd>& descriptors) override {
        if (!prepared_) {
            return false;
        }
        prepared_ = false;
        for (size_t index = 0; index < polledCount_; ++index) {
            const size_t at = first_ + index;
            polled_[index].revents =
                at < descriptors.size() ? static_cast<gushort>(descriptors[at].revents) : 0;
        }
        GMainContext* context = g_main_context_default();
        if (!g_main_context_check(context, priority_, polled_.data(),
                                  static_cast<gint>(polledCount_))) {
            return false;
        }
        dispatching_ = true;
        g_main_context_dispatch(context);
        dispatching_ = false;
        if (std::exchange(BridgeStartedListening(), false)) {
            AnnounceAgain();
        }
        return true;
    }

    void Emit(const Event& event) override {
        switch (event.kind) {
            case Event::Kind::TopLevelShown: {
                AtkObject* object = ObjectFor(event.window);
                g_signal_emit_by_name(Application(), "children-changed::add", event.index, object);
                g_signal_emit_by_name(object, "create");
                break;
            }
            case Event::Kind::TopLevelHidden:
                if (AtkObject* object = ExistingObjectFor(event.window)) {
                    g_signal_emit_by_name(Application(), "children-changed::remove", event.index,
                                          object);
                    if (!Tree().Exists(event.window)) {
                        g_signal_emit_by_name(object, "destroy");
                    }
                }
                ForgetDestroyedWindows();
                break;
            case Event::Kind::ActiveChanged:
                if (AtkObject* previous = ExistingObjectFor(event.previous);
                    previous != nullptr && Tree().Exists(event.previous)) {
                    atk_object_notify_state_change(previous, ATK_STATE_ACTIVE, FALSE);
                    g_signal_emit_by_name(previous, "deactivate");
                }
                active_ = event.window;
                if (AtkObject* object = ObjectFor(event.window)) {
                    atk_object_notify_state_change(object, ATK_STATE_ACTIVE, TRUE);
                    g_signal_emit_by_name(object, "activate");
                }
                break;
            case Event::Kind::FocusChanged:
                if (AtkObject* previous = ExistingObjectFor(event.previous);
                    previous != nullptr && Tree().Exists(event.previous)) {
                    atk_object_notify_state_change(previous, ATK_STATE_FOCUSED, FALSE);
                }
                focus_ = event.window;
                if (AtkObject* object = ObjectFor(event.window)) {
                    atk_object_notify_state_change(object, ATK_STATE_FOCUSED, TRUE);
                }
                break;
            case Event::Kind::NameChanged: {
                if (!Tree().Exists(event.window)) {
                    break;
                }
                const AccessibleDescription description = Tree().Describe(event.window);
                if (description.role == Role::Entry) {
                    // An entry's name is its label's; its text changes arrive as TextChanged.
                    break;
                }
                AtkObject* object = ObjectFor(event.window);
                if (description.hasText) {
                    // A label's text is its name: a changed text is announced as both, so that
                    // a screen reader speaks it without the focus moving there.
                    EmitTextChange(object, 0, event.removed, event.inserted);
                }
                g_object_notify(G_OBJECT(object), "accessible-name");
                if (description.role == Role::Label && !event.inserted.empty()) {
                    // Screen readers speak neither a label's new name nor its new text unless it
                    // has the focus, which a label never has: a notification that shows the new
                    // text is what they speak wherever the focus is.
                    atk_object_notify_state_change(NotificationFor(event.window, event.inserted),
                                                   ATK_STATE_SHOWING, TRUE);
                }
                break;
            }
            case Event::Kind::TextChanged:
                if (Tree().Exists(event.window)) {
                    AtkObject* object = ObjectFor(event.window);
                    EmitTextChange(object, event.offset, event.removed, event.inserted);
                    g_signal_emit_by_name(object, "text-caret-moved", Tree().Caret(event.window));
                }
                break;
        }
    }

  private:
    // The bridge hooks the objects' signals only once a client listens, from replies that arrive
    // after the first windows were announced: the shown windows, the active one and the focus
    // are announced again, so that a screen reader already running hears the program start.
    void AnnounceAgain() {
        for (HWND window : Tree().TopLevelWindows()) {
            g_signal_emit_by_name(ObjectFor(window), "create");
        }
        if (active_ != nullptr && Tree().Exists(active_)) {
            AtkObject* object = ObjectFor(active_);
            atk_object_notify_state_change(object, ATK_STATE_ACTIVE, TRUE);
            g_signal_emit_by_name(object, "activate");
        }
        if (focus_ != nullptr && Tree().Exists(focus_)) {
            atk_object_notify_state_change(ObjectFor(focus_), ATK_STATE_FOCUSED, TRUE);
        }
    }

    HWND active_ = nullptr;  // as last announced
    HWND focus_ = nullptr;
    std::vector<GPollFD> polled_ = std::vector<GPollFD>(8);
    size_t polledCount_ = 0;
    size_t first_ = 0;
    gint priority_ = 0;
    bool prepared_ = false;
    bool dispatching_ = false;
};

}  // namespace

}  // namespace layer::accessibility::atk

extern "C" __attribute__((visibility("default"))) layer::accessibility::Module*
quorvane_start_accessibility(layer::accessibility::WindowTree& tree) {
    using namespace layer::accessibility::atk;
    UseTree(tree);
    g_set_prgname(tree.ProgramName().c_str());
    // The layer's thread iterates the default context from now on.
    if (!g_main_context_acquire(g_main_context_default())) {
        return nullptr;
    }
    InstallUtilities();
    if (atk_bridge_adaptor_init(nullptr, nullptr) != 0) {
        return nullptr;
    }
    return new AtkModule;
}
