// Loading the accessibility module when a bus is found and answers, waiting on it with the
// display, passing changes on to it, and handing it the keys first. Changes are collected as they
// happen and handed over just before the thread waits, when every window procedure has returned
// and the windows are in a settled state.
#include "platform/accessibility/accessibility.h"

#include <dlfcn.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/accessibility/bus_probe.h"
#include "platform/accessibility/module_interface.h"
#include "platform/accessibility/window_tree.h"
#include "platform/gdi/text/code_page.h"
#include "platform/host/current_host.h"
#include "platform/host/wait_hook.h"
#include "platform/win32.h"

namespace layer::accessibility {

namespace {

constexpr char kModuleFile[] = "quorvane-atk.so";
// How long the bus has to answer the first greeting; a bus that is there answers at once.
constexpr std::chrono::milliseconds kBusAnswerBound{3000};
// How long a window or control must stay without the activation or the focus before the loss is
// announced.
constexpr std::chrono::milliseconds kLossSettles{150};

Event MakeEvent(Event::Kind kind, HWND window, HWND previous = nullptr, int index = 0) {
    Event event;
    event.kind = kind;
    event.window = window;
    event.previous = previous;
    event.index = index;
    return event;
}

// The module lies in lib/quorvane/modules beside the directory of the executable:
// /usr/lib/quorvane/modules for /usr/bin/quorvane, and the build tree's lib/quorvane/modules for
// its app/quorvane. (A folder below lib/quorvane, so that packaging tools do not take the
// module for a shared library of the system's library path.)
std::string ModulePath() {
    char executable[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", executable, sizeof executable - 1);
    if (length <= 0) {
        return {};
    }
    std::string directory(executable, static_cast<size_t>(length));
    directory.erase(directory.rfind('/') + 1);
    return directory + "../lib/quorvane/modules/" + kModuleFile;
}

// Loads the module and starts it on the tree; null when either fails.
Module* LoadModule(WindowTree& tree) {
    const std::string path = ModulePath();
    void* library = path.empty() ? nullptr : dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* reason = path.empty() ? "the executable's place is unknown" : dlerror();
        std::fprintf(stderr, "An accessibility bus runs, but %s could not be loaded: %s\n",
                     kModuleFile, reason != nullptr ? reason : "");
        return nullptr;
    }
    auto start = reinterpret_cast<StartModule>(dlsym(library, kStartModuleSymbol));
    // When the start fails the module stays loaded: the libraries it brought may have registered
    // types and handlers that cannot be taken back.
    return start != nullptr ? start(tree) : nullptr;
}

// The accessibility bus's part in the thread's wait. The bus is greeted from the first wait on,
// when the first windows are already on the screen, and the module is loaded once the bus has
// answered, so that neither delays the windows.
class Session final : public host::WaitHook {
  public:
    explicit Session(std::string address)
        : tree_(std::make_unique<LayerWindowTree>()),
          address_(std::move(address)),
          probe_(address_, kBusAnswerBound) {}

    void Record(Event event) {
        if (module_ != nullptr) {
            pending_.push_back(std::move(event));
        }
    }

    void BeforeWait(std::vector<pollfd>& descriptors, int& timeout) override {
        if (failed_) {
            return;
        }
        if (module_ == nullptr) {
            // The bus is greeted first, as part of the waits; the module, whose bus library
            // would wait for a silent bus for good, starts only once the bus has answered.
            probe_.Prepare(descriptors, timeout);
            switch (probe_.Result()) {
                case BusProbe::State::Probing:
                    return;
                case BusProbe::State::Failed:
                    std::fprintf(stderr,
                                 "The accessibility bus at %s %s; screen readers are not "
                                 "offered the windows.\n",
                                 address_.c_str(), probe_.Failure().c_str());
                    failed_ = true;
                    return;
                case BusProbe::State::Answered:
                    break;
            }
            // The module's bus library finds the bus the same way; it is told the one that
            // answered, in case the root window names another by now.
            setenv("AT_SPI_BUS_ADDRESS", address_.c_str(), 1);
            module_ = LoadModule(*tree_);
            failed_ = module_ == nullptr;
            if (failed_) {
                return;
            }
        }
        Flush();
        if (lossSince_) {
            // Awake again when the loss has lasted long enough to be announced.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  *lossSince_ + kLossSettles - std::chrono::steady_clock::now())
                                  .count();
            const int wait = static_cast<int>(std::max<int64_t>(left, 0)) + 1;
            timeout = timeout < 0 ? wait : std::min(timeout, wait);
        }
        module_->PrepareWait(descriptors, timeout);
    }

    bool KeyConsumed(const host::InputEvent& event) {
        if (module_ == nullptr || event.desktopKey.keySym == 0) {
            return false;
        }
        KeyStroke key;
        key.press = event.kind == host::InputEvent::Kind::KeyDown;
        key.keySym = event.desktopKey.keySym;
        key.keyCode = event.desktopKey.keyCode;
        key.state = event.desktopKey.state;
        key.time = event.desktopKey.time;
        key.text = event.desktopKey.text;
        key.name = event.desktopKey.name;
        return module_->Key(key);
    }

    bool AfterWait(const std::vector<pollfd>& descriptors) override {
        if (module_ == nullptr) {
            probe_.Finish(descriptors);
            return false;
        }
        // A click the module posted, or an edit it made, is for the message loop to look at; the
        // changes it caused are passed on before the next wait.
        return module_->FinishWait(descriptors);
    }

  private:
    // Hands over the collected changes, then what differs from what the module was last told:
    // the shown top-level windows, the active window, the focus.
    void Flush() {
        const std::vector<HWND> shown = tree_->TopLevelWindows();
        for (size_t index = announcedShown_.size(); index-- > 0;) {
            if (std::find(shown.begin(), shown.end(), announcedShown_[index]) == shown.end()) {
                module_->Emit(MakeEvent(Event::Kind::TopLevelHidden, announcedShown_[index],
                                        nullptr, static_cast<int>(index)));
            }
        }
        for (size_t index = 0; index < shown.size(); ++index) {
            if (std::find(announcedShown_.begin(), announcedShown_.end(), shown[index]) ==
                announcedShown_.end()) {
                module_->Emit(MakeEvent(Event::Kind::TopLevelShown, shown[index], nullptr,
                                        static_cast<int>(index)));
            }
        }
        announcedShown_ = shown;

        const HWND active = GetActiveWindow();
        const HWND focus = GetFocus();
        // The desktop's focus may leave a window for a moment while a window manager maps
        // another: a window or control that loses the activation or the focus to nothing is
        // announced only once it has stayed without for a while, so that a screen reader does
        // not hear it leave and come back.
        const bool lostToNothing = (active == nullptr && announcedActive_ != nullptr) ||
                                   (focus == nullptr && announcedFocus_ != nullptr);
        const auto now = std::chrono::steady_clock::now();
        if (!lostToNothing) {
            lossSince_.reset();
        } else if (!lossSince_) {
            lossSince_ = now;
        }
        if (!lossSince_ || now - *lossSince_ >= kLossSettles) {
            if (active != announcedActive_) {
                module_->Emit(MakeEvent(Event::Kind::ActiveChanged, active, announcedActive_));
                announcedActive_ = active;
            }
            if (focus != announcedFocus_) {
                module_->Emit(MakeEvent(Event::Kind::FocusChanged, focus, announcedFocus_));
                announcedFocus_ = focus;
            }
            lossSince_.reset();
        }

        std::vector<Event> events;
        events.swap(pending_);
        for (const Event& event : events) {
            module_->Emit(event);
        }
    }

    std::unique_ptr<LayerWindowTree> tree_;
    std::string address_;
    BusProbe probe_;
    Module* module_ = nullptr;
    // The bus did not answer, or the module could not be loaded or started: the session stays
    // idle.
    bool failed_ = false;
    std::vector<Event> pending_;
    std::vector<HWND> announcedShown_;
    HWND announcedActive_ = nullptr;
    HWND announcedFocus_ = nullptr;
    // Since when the activation or the focus has been lost to nothing, not yet announced.
    std::optional<std::chrono::steady_clock::time_point> lossSince_;
};

enum class Decision { Undecided, Off, On };

struct ModuleState {
    Decision decision = Decision::Undecided;
    Session* session = nullptr;  // never destroyed: the bus's libraries may use it until exit
};

ModuleState& TheState() {
    static ModuleState state;
    return state;
}

Session* Start() {
    host::DisplayBackend* host = host::Current();
    std::string address = host != nullptr ? host->AccessibilityBusAddress() : std::string();
    if (address.empty()) {
        return nullptr;
    }
    auto* session = new Session(std::move(address));
    host::SetWaitHook(session);
    return session;
}

}  // namespace

void TopLevelChanged() {
    ModuleState& state = TheState();
    if (state.decision != Decision::Undecided) {
        return;
    }
    state.session = Start();
    state.decision = state.session != nullptr ? Decision::On : Decision::Off;
}

bool KeyConsumed(const host::InputEvent& key) {
    Session* session = TheState().session;
    return session != nullptr && session->KeyConsumed(key);
}

void TextSet(HWND window, std::string_view before, std::string_view after) {
    Session* session = TheState().session;
    if (session == nullptr || before == after) {
        return;
    }
    Event event = MakeEvent(Event::Kind::NameChanged, window);
    event.removed = text::Utf8FromAnsi(before);
    event.inserted = text::Utf8FromAnsi(after);
    session->Record(std::move(event));
}

void TextReplaced(HWND window, std::string_view before, size_t start, size_t end,
                  std::string_view inserted) {
    Session* session = TheState().session;
    if (session == nullptr) {
        return;
    }
    start = std::min(start, before.size());
    end = std::clamp(end, start, before.size());
    if (start == end && inserted.empty()) {
        return;
    }
    Event event = MakeEvent(Event::Kind::TextChanged, window);
    event.offset = CharacterCount(before.substr(0, start));
    if ((GetWindowLongA(window, GWL_STYLE) & ES_PASSWORD) != 0) {
        // A password's characters are not given out, only how many changed.
        event.removed.assign(static_cast<size_t>(CharacterCount(before.substr(start, end - start))),
                             '*');
        event.inserted.assign(static_cast<size_t>(CharacterCount(inserted)), '*');
    } else {
        event.removed = text::Utf8FromAnsi(before.substr(start, end - start));
        event.inserted = text::Utf8FromAnsi(inserted);
    }
    session->Record(std::move(event));
}

}  // namespace layer::accessibility
