// The event bindings of the main window's form and the two handlers.
#include "app/event_bindings.h"

#include <array>

#include "draw/draw.h"
#include "window/control_draw_host.h"
#include "window/form.h"
#include "window/main_window.h"
#include "window/shell_link.h"
#include "xp_look/xp_look.h"

namespace quorvane {
namespace {

// Scheme number handed to SetXpLook when the main window's created event fires.
constexpr int32_t kXpLookScheme = 2;

void OnMainWindowCreated() {
    SetXpLook(kXpLookScheme);
}

void OnDrawButtonClicked() {
    MainWindow* window = MainWindow::Find(kMainWindowNumber);
    if (window == nullptr) {
        FailFatally("未找到引发事件的窗口", 0);
    }
    // A host is built over the found window for each click and handed to the draw command.
    ControlDrawHost host(*window);
    draw::RunDrawCommand(host);
}

constexpr std::array<EventBinding, 2> kBindings = {{
    {kMainWindowNumber, kMainWindowEntry, kCreatedEvent, &OnMainWindowCreated},
    {kMainWindowNumber, kDrawButton, kClickedEvent, &OnDrawButtonClicked},
}};

}  // namespace

// Scans the two bindings in order and returns the first handler whose window, control and event
// numbers all match; nullptr tells the caller that no handler is bound.
EventHandler FindEventHandler(uint32_t windowNumber, uint32_t controlNumber, int32_t eventNumber) {
    for (const EventBinding& binding : kBindings) {
        if (binding.windowNumber == windowNumber && binding.controlNumber == controlNumber &&
            binding.eventNumber == eventNumber) {
            return binding.handler;
        }
    }
    return nullptr;
}

}  // namespace quorvane
