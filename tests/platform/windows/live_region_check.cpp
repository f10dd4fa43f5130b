// Checks from outside that the drawn winner is announced: starts quorvane.exe, listens to the
// window events of every process, puts 5 into the entry and clicks the draw button, then expects
// the result label's text to be the drawn number and a name-change event (and, when the system's
// accessibility property service is there, a live-region event) for the label.
// Usage: live_region_check PATH\TO\quorvane.exe    Exit code 0 when all holds.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/windows/live_region.h"

namespace {

// The values of EVENT_OBJECT_NAMECHANGE and EVENT_OBJECT_LIVEREGIONCHANGED. The hook in main takes
// the whole range between them, so OnEvent filters out the rest.
constexpr DWORD kEventNameChange = 0x800C;
constexpr DWORD kEventLiveRegionChanged = 0x8019;
constexpr DWORD kOutOfContext = 0x0000;  // WINEVENT_OUTOFCONTEXT
// The value of OBJID_CLIENT: only events about the label's client object are counted.
constexpr LONG kClientObject = -4;

// Stays null until the controls are found, so OnEvent ignores every event that comes before.
HWND label = nullptr;
int nameChanges = 0;
int liveRegionChanges = 0;

void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG, DWORD, DWORD) {
    if (window == nullptr || window != label || object != kClientObject) {
        return;
    }
    if (event == kEventNameChange) {
        ++nameChanges;
    } else if (event == kEventLiveRegionChanged) {
        ++liveRegionChanges;
    }
}

std::string ClassOf(HWND window) {
    char name[64] = "";
    GetClassNameA(window, name, sizeof name);
    return name;
}

std::string TextOf(HWND window) {
    char text[64] = "";
    GetWindowTextA(window, text, sizeof text);
    return text;
}

struct Controls {
    HWND label = nullptr;
    HWND entry = nullptr;
    HWND button = nullptr;
};

// Later matches overwrite earlier ones. Group boxes also have the Button class, so the low four
// style bits, the button type, exclude them.
BOOL CALLBACK Collect(HWND window, LPARAM parameter) {
    auto* controls = reinterpret_cast<Controls*>(parameter);
    const std::string name = ClassOf(window);
    const LONG style = GetWindowLongA(window, GWL_STYLE);
    if (name == "QuorvaneTransparentLabel") {
        controls->label = window;
    } else if (lstrcmpiA(name.c_str(), "Edit") == 0) {
        controls->entry = window;
    } else if (lstrcmpiA(name.c_str(), "Button") == 0 && (style & 0x0F) != BS_GROUPBOX) {
        controls->button = window;
    }
    return TRUE;
}

// Runs the message loop (the hook's events arrive through it) for the given milliseconds.
void Pump(DWORD milliseconds) {
    // Comparing the signed difference rather than the raw tick counts keeps the deadline right if
    // GetTickCount wraps around.
    const DWORD end = GetTickCount() + milliseconds;
    while (static_cast<LONG>(end - GetTickCount()) > 0) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageA(&message);
        }
        // Sleeps up to 20 ms or until input arrives, so the loop does not spin.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

int Fail(const char* what, PROCESS_INFORMATION& process) {
    std::printf("FAIL: %s\n", what);
    TerminateProcess(process.hProcess, 1);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::printf("usage: live_region_check PATH\\TO\\quorvane.exe\n");
        return 2;
    }
    // Out of context with process and thread 0: events from every process are delivered through
    // this thread's message queue, which is why every wait goes through Pump.
    HWINEVENTHOOK hook = SetWinEventHook(kEventNameChange, kEventLiveRegionChanged, nullptr,
                                         OnEvent, 0, 0, kOutOfContext);
    if (hook == nullptr) {
        std::printf("FAIL: no window event hook could be set\n");
        return 1;
    }
    // Quoting keeps a path with spaces whole. CreateProcessA gets a writable buffer, since it may
    // modify the command line.
    std::string command = std::string("\"") + argv[1] + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        std::printf("FAIL: could not start %s\n", argv[1]);
        return 1;
    }
    // The frame carries its title before its children exist, so wait for all three controls,
    // not only for the frame.
    HWND main = nullptr;
    Controls controls;
    const auto complete = [&] {
        return controls.label != nullptr && controls.entry != nullptr && controls.button != nullptr;
    };
    // Up to 200 rounds of 100 ms. The controls are cleared each round, so only a complete set from
    // one enumeration ends the wait.
    for (int waited = 0; waited < 200 && !complete(); ++waited) {
        Pump(100);
        main = FindWindowA(nullptr, "Quorvane");
        controls = Controls{};
        if (main != nullptr) {
            EnumChildWindows(main, Collect, reinterpret_cast<LPARAM>(&controls));
        }
    }
    if (main == nullptr) {
        return Fail("no window titled Quorvane appeared", process);
    }
    if (!complete()) {
        return Fail("the result label, the entry or the draw button was not found", process);
    }
    label = controls.label;
    // Drains events raised during start-up before the counters are cleared, so only the draw's
    // events count.
    Pump(300);
    nameChanges = liveRegionChanges = 0;

    SendMessageW(controls.entry, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"5"));
    // Posted, so this thread returns at once and keeps pumping the events the click raises.
    PostMessageA(controls.button, BM_CLICK, 0, 0);
    const auto drawn = [&] {
        const std::string text = TextOf(controls.label);
        return text.size() == 1 && text[0] >= '1' && text[0] <= '5';
    };
    for (int waited = 0; waited < 50 && !(drawn() && nameChanges > 0); ++waited) {
        Pump(100);
    }
    // Extra time lets an event that follows the name change still be counted.
    Pump(300);
    std::printf("the label's text after the draw: '%s'\n", TextOf(controls.label).c_str());
    std::printf("name-change events for the label: %d\n", nameChanges);
    std::printf("live-region events for the label: %d\n", liveRegionChanges);
    if (!drawn()) {
        return Fail("the label's text is not a number from 1 to 5", process);
    }
    if (nameChanges < 1) {
        return Fail("no name-change event was raised for the label", process);
    }
    if (liveRegionChanges < 1) {
        return Fail("no live-region event was raised for the label", process);
    }
    // A throwaway window tests MarkPolite on this system; the result is only printed and does not
    // affect the exit code.
    HWND own = CreateWindowExA(0, "Static", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    std::printf("marking a window as a live region on this system: %s\n",
                live_region::MarkPolite(own) ? "works" : "refused");
    DestroyWindow(own);
    PostMessageA(main, WM_CLOSE, 0, 0);
    // Gives the program ten seconds to exit after WM_CLOSE before ending it by force.
    if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0) {
        TerminateProcess(process.hProcess, 1);
    }
    UnhookWinEvent(hook);
    std::printf("ok: the drawn number is the label's text and its change was announced\n");
    return 0;
}
