// The application shell: start-up, the window registry, event dispatch, loading the startup
// window, dispatching waiting messages, shutdown and the fatal error box.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win32.h"
#include "window/form.h"
#include "window/main_window.h"
#include "window/shell_link.h"

namespace quorvane {

using ExitHook = void (*)();

// A form the shell knows; whether its window is loaded, MainWindow::Find says.
struct RegistryEntry {
    const Form* form;
};

// The shell's state, one per process, from StartShell to the end of the process.
struct ShellState {
    std::vector<RegistryEntry> registry;
    bool loopStarted = false;
    uint32_t eventSuppression = 0;
    std::vector<ExitHook> exitHooks;
    WindowIcons icons;
};

const ShellState& CurrentShellState();
// The same state for the shell's own operations, which change it.
ShellState& MutableShellState();

// Loads the form into the registry and makes RaiseEvent available to the window code. A second call
// starts over with a fresh state.
void StartShell();

// Appends the hook unless it is registered already.
void RegisterExitHook(ExitHook hook);

// Builds and shows the window of this form number; returns only when it succeeded.
void LoadStartupWindow(uint32_t windowNumber);

// Runs the handler that the form binds to the event, unless events are suppressed.
EventOutcome RaiseEvent(const Event& event);

// Suppresses events, drops the forms, runs every exit hook once and releases the icons.
void Shutdown(int32_t code);

// Shows the fatal error box and ends the process with exit code -1, without the exit hooks.
[[noreturn]] void FatalError(const std::string& message, int32_t code);

// Dispatches every waiting message up to, not including, a quit message, pre-translating each.
void DispatchWaitingMessages();

}  // namespace quorvane
