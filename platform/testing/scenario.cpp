// Scenario: the list of steps, run one at a time by the headless host whenever the program would
// wait, and the failures that tell a test where it went wrong.
#include "platform/testing/scenario.h"

#include <gtest/gtest.h>

#include <exception>
#include <sstream>

#include "common/invariant.h"
#include "platform/api/kernel32.h"
#include "platform/api/user32.h"

namespace layer::testing {

namespace {

// After the steps have run out and WM_QUIT has been posted, a program whose loops end makes no
// more than a few more waits; one that keeps waiting this often would wait forever.
constexpr int kWaitsAllowedAfterRunningOut = 100;

// Draining the queue at the end stops after this many messages, so that a window that can never
// be validated does not keep the test from ending.
constexpr int kMostMessagesDrained = 10000;

// PointText(400, 300) gives "(400, 300)", the text that Move, Press, Release and Click append to
// their step descriptions.
std::string PointText(int x, int y) {
    // Built by appending: GCC 12 misreads `"(" + std::string&&` inlined at -O3 as an overlapping
    // copy of an impossible size and warns.
    std::string text = "(";
    text += std::to_string(x);
    text += ", ";
    text += std::to_string(y);
    text += ")";
    return text;
}

// The switch returns for each of the three buttons, so "unknown" is reached only for a value that
// is none of them.
const char* ButtonName(MouseButton button) {
    switch (button) {
        case MouseButton::Left:
            return "left";
        case MouseButton::Right:
            return "right";
        case MouseButton::Middle:
            return "middle";
    }
    return "unknown";
}

// Modifiers are always written in the order Ctrl, Shift, Alt, whatever bits are set, and the code
// follows in lower-case hex without padding: 0x41 with kCtrl | kShift gives
// "Key(Ctrl+Shift+0x41)".
std::string KeyText(UINT virtualKey, unsigned modifiers) {
    std::ostringstream text;
    text << "Key(";
    if ((modifiers & kCtrl) != 0) {
        text << "Ctrl+";
    }
    if ((modifiers & kShift) != 0) {
        text << "Shift+";
    }
    if ((modifiers & kAlt) != 0) {
        text << "Alt+";
    }
    text << "0x" << std::hex << virtualKey << ")";
    return text.str();
}

// EnumThreadWindows callback: the LPARAM carries the address of the vector to fill, and returning
// TRUE keeps the enumeration going until every window of the thread has been collected.
BOOL CALLBACK CollectWindow(HWND window, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

// "?" stands for a class name that GetClassNameA could not give; names longer than the 256-byte
// buffer come back cut short.
std::string ClassOf(HWND window) {
    char name[256] = {};
    return ::GetClassNameA(window, name, sizeof name) > 0 ? std::string(name) : std::string("?");
}

}  // namespace

// host_ is declared before screen_, so the host is installed before the Screen is bound to it, and
// the Screen uses this host rather than whichever one is installed later.
Scenario::Scenario(SIZE screenSize, int scale)
    : host_(host::HeadlessHost::Install(screenSize, scale)), screen_(host_) {}

Scenario::~Scenario() {
    // Memory refused by a step comes back for whatever runs next.
    screen_.RefuseMemory(false);
    // A later scenario may have replaced this one's host; then its windows are that one's.
    if (host::HeadlessHost::Installed() != &host_) {
        return;
    }
    // The runner is unset before the teardown, so the host has no scenario to call while windows
    // are destroyed and the queue is drained.
    host_.SetStepRunner(nullptr);
    // The windows are gathered first and destroyed afterwards, so no window is destroyed while the
    // enumeration is still walking them.
    std::vector<HWND> windows;
    ::EnumThreadWindows(::GetCurrentThreadId(), CollectWindow, reinterpret_cast<LPARAM>(&windows));
    for (HWND window : windows) {
        // Destroying an earlier window in the list can take later ones with it, as an owner does
        // its owned windows, so each handle is checked again before it is destroyed.
        if (::IsWindow(window)) {
            ::DestroyWindow(window);
        }
    }
    // Messages are removed without being dispatched, so no window procedure runs during the drain.
    MSG message;
    for (int drained = 0; drained < kMostMessagesDrained &&
                          ::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE) != FALSE;
         ++drained) {
    }
}

// Steps are kept in the order they were added and run in that order; returning *this lets the
// calls chain.
Scenario& Scenario::Add(std::string description, std::function<void(Screen&)> action) {
    steps_.push_back(Step{std::move(description), std::move(action)});
    return *this;
}

// The events are moved into the step and reach the host's input queue only when the step runs, not
// when it is added.
Scenario& Scenario::AddInput(std::string description, std::vector<host::InputEvent> events) {
    return Add(std::move(description), [events = std::move(events)](Screen& screen) {
        for (const host::InputEvent& event : events) {
            screen.Host().QueueInput(event);
        }
    });
}

// pointer_ follows the steps as they are added, not as they run: after Click(10, 20), a second
// Click(10, 20) adds no move event.
std::vector<host::InputEvent> Scenario::MoveTo(POINT point) {
    std::vector<host::InputEvent> events;
    if (!pointer_.has_value() || pointer_->x != point.x || pointer_->y != point.y) {
        events.push_back(MouseMoveEvent(point));
        pointer_ = point;
    }
    return events;
}

// Forgetting the pointer first makes Move always add a move event, even to the point where the
// pointer already is.
Scenario& Scenario::Move(int x, int y) {
    pointer_.reset();
    return AddInput("Move" + PointText(x, y), MoveTo(POINT{x, y}));
}

Scenario& Scenario::Press(int x, int y, MouseButton button) {
    std::vector<host::InputEvent> events = MoveTo(POINT{x, y});
    events.push_back(ButtonEvent(host::InputEvent::Kind::ButtonDown, POINT{x, y}, button));
    return AddInput(std::string("Press") + PointText(x, y) + " " + ButtonName(button),
                    std::move(events));
}

Scenario& Scenario::Release(int x, int y, MouseButton button) {
    std::vector<host::InputEvent> events = MoveTo(POINT{x, y});
    events.push_back(ButtonEvent(host::InputEvent::Kind::ButtonUp, POINT{x, y}, button));
    return AddInput(std::string("Release") + PointText(x, y) + " " + ButtonName(button),
                    std::move(events));
}

// Down and up go into one step, so both are queued before the program waits again.
Scenario& Scenario::Click(int x, int y, MouseButton button) {
    std::vector<host::InputEvent> events = MoveTo(POINT{x, y});
    events.push_back(ButtonEvent(host::InputEvent::Kind::ButtonDown, POINT{x, y}, button));
    events.push_back(ButtonEvent(host::InputEvent::Kind::ButtonUp, POINT{x, y}, button));
    return AddInput(std::string("Click") + PointText(x, y) + " " + ButtonName(button),
                    std::move(events));
}

Scenario& Scenario::Key(UINT virtualKey, unsigned modifiers) {
    return AddInput(KeyText(virtualKey, modifiers), KeyPressEvents(virtualKey, modifiers));
}

Scenario& Scenario::Type(std::string utf8) {
    std::string description = "Type(\"" + utf8 + "\")";
    return AddInput(std::move(description), {TextEvent(std::move(utf8))});
}

// The description is built before utf8 is moved into the text event, since the move leaves utf8
// unspecified.
Scenario& Scenario::KeyTyping(UINT virtualKey, std::string utf8) {
    std::vector<host::InputEvent> events = KeyPressEvents(virtualKey, kNoModifiers);
    const std::string description = KeyText(virtualKey, kNoModifiers) + " typing \"" + utf8 + "\"";
    // Down, text, up: the text comes between the key's two events.
    events.insert(events.begin() + 1, TextEvent(std::move(utf8)));
    return AddInput(description, std::move(events));
}

// Mouse kinds update pointer_, so the next Move, Press, Release or Click compares against the
// injected point; other kinds leave it as it was.
Scenario& Scenario::Inject(host::InputEvent event, std::string description) {
    if (event.kind == host::InputEvent::Kind::MouseMove ||
        event.kind == host::InputEvent::Kind::ButtonDown ||
        event.kind == host::InputEvent::Kind::ButtonUp) {
        pointer_ = event.point;
    }
    return AddInput("Inject(" + description + ")", {std::move(event)});
}

Scenario& Scenario::SetTickCount(DWORD tickCount) {
    return Add("SetTickCount(" + std::to_string(tickCount) + ")",
               [tickCount](Screen& screen) { screen.SetTickCount(tickCount); });
}

Scenario& Scenario::AdvanceTickCount(DWORD milliseconds) {
    return Add("AdvanceTickCount(" + std::to_string(milliseconds) + ")",
               [milliseconds](Screen& screen) { screen.AdvanceTickCount(milliseconds); });
}

// The description is built from className before the name is moved into the step.
Scenario& Scenario::FailNextCreation(std::string className) {
    std::string description = "FailNextCreation(\"" + className + "\")";
    return Add(std::move(description), [className = std::move(className)](Screen& screen) {
        screen.FailNextCreation(className);
    });
}

Scenario& Scenario::RefuseMemory(bool refused) {
    return Add(refused ? "RefuseMemory(true)" : "RefuseMemory(false)",
               [refused](Screen& screen) { screen.RefuseMemory(refused); });
}

// EXPECT_TRUE records a failed write without ending the test, so the remaining steps still run.
Scenario& Scenario::SavePng(std::string path) {
    std::string description = "SavePng(\"" + path + "\")";
    return Add(std::move(description), [path = std::move(path)](Screen& screen) {
        EXPECT_TRUE(screen.SavePng(path)) << "the screenshot could not be written to " << path;
    });
}

Scenario& Scenario::Check(std::function<void(Screen&)> check) {
    return Add("Check", std::move(check));
}

void Scenario::Run(const std::function<void()>& program) {
    CHECK_INVARIANT(
        host::HeadlessHost::Installed() == &host_,
        "Scenario: its headless host was replaced by another one before Run; create the "
        "Scenario after installing any other host.");
    // The guard unsets the runner whenever Run leaves, also when the program throws.
    struct RunnerInstalled {
        host::HeadlessHost& host;
        ~RunnerInstalled() { host.SetStepRunner(nullptr); }
    } installed{host_};
    host_.SetStepRunner(this);
    // Only the running-out state is reset; next_ is kept, so a second Run carries on with the
    // steps the first one left.
    ranOut_ = false;
    waitsAfterRunningOut_ = 0;

    program();

    // With 5 steps of which 3 have run, this reports 2 of 5 not run, the first of them being step
    // 4.
    if (next_ < steps_.size()) {
        ADD_FAILURE() << "The program returned with " << steps_.size() - next_ << " of "
                      << steps_.size() << " steps not run; the first of them is step " << next_ + 1
                      << ": " << steps_[next_].description;
    }
}

// Called by the host each time the program would wait: returns true after running one step, false
// when none are left. A step that throws becomes a test failure, and the following steps still
// run.
bool Scenario::RunNextStep(std::optional<DWORD> deadline) {
    if (next_ >= steps_.size()) {
        RanOut(deadline);
        return false;
    }
    // A copy, because a step may add steps (or wait again, running the following ones).
    const size_t index = next_++;
    const Step step = steps_[index];
    try {
        step.action(screen_);
    } catch (const std::exception& error) {
        ADD_FAILURE() << "Step " << index + 1 << " (" << step.description
                      << ") threw: " << error.what();
    } catch (...) {
        ADD_FAILURE() << "Step " << index + 1 << " (" << step.description
                      << ") threw something that is not a std::exception";
    }
    return true;
}

// The first call records one failure; each later call counts, and the 101st trips the invariant.
// Every call posts WM_QUIT, so each loop that ends can pass it on to the loop around it.
void Scenario::RanOut(std::optional<DWORD> deadline) {
    if (!ranOut_) {
        ranOut_ = true;
        ADD_FAILURE() << "The scenario ran out: all " << steps_.size()
                      << " steps have run, but the program still waits for input "
                      << DescribeWait(deadline) << ". WM_QUIT is posted to end its loops.";
    } else {
        ++waitsAfterRunningOut_;
        CHECK_INVARIANT(waitsAfterRunningOut_ <= kWaitsAllowedAfterRunningOut,
                        "Scenario: the steps ran out and WM_QUIT was posted %d times, but the "
                        "program keeps waiting for input %s; stopping instead of hanging.",
                        waitsAfterRunningOut_, DescribeWait(deadline).c_str());
    }
    ::PostQuitMessage(0);
}

// ComposeOrder lists windows bottom first, so they are read in reverse to name the topmost first,
// the first one preceded by a space and the rest by a comma.
std::string Scenario::DescribeWait(std::optional<DWORD> deadline) {
    std::ostringstream text;
    if (deadline.has_value()) {
        text << "until tick " << *deadline << " (the clock is at " << host_.TickCount() << ")";
    } else {
        text << "without a deadline";
    }
    const std::vector<HWND> bottomFirst = host_.ComposeOrder();
    if (bottomFirst.empty()) {
        text << "; no window is on the screen";
    } else {
        text << "; on the screen, topmost first:";
        for (auto window = bottomFirst.rbegin(); window != bottomFirst.rend(); ++window) {
            text << (window == bottomFirst.rbegin() ? " " : ", ") << "\""
                 << host_.FindTopLevel(*window)->info.titleUtf8 << "\" (class " << ClassOf(*window)
                 << ")";
        }
    }
    const HWND focus = ::GetFocus();
    if (focus != nullptr) {
        text << "; the focus is on a window of class " << ClassOf(focus);
    }
    return text.str();
}

}  // namespace layer::testing
