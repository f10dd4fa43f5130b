// Ordering of a window's focus stops for Tab, Shift+Tab and the initial focus.
#include "window/focus_stops.h"

#include <algorithm>

#include "window/control.h"

namespace quorvane {

// Visibility and enabled state are read at each call, so the stops follow the controls' current
// state.
std::vector<HWND> FocusStops(const std::vector<Control*>& controlsInFormOrder) {
    std::vector<Control*> candidates;
    for (Control* control : controlsInFormOrder) {
        HWND handle = control->Handle();
        if (control->Entry().focusStop && ::IsWindowVisible(handle) && ::IsWindowEnabled(handle)) {
            candidates.push_back(control);
        }
    }
    // Later in form order first among equal focus orders: reverse, then a stable sort.
    std::reverse(candidates.begin(), candidates.end());
    std::stable_sort(candidates.begin(), candidates.end(), [](Control* a, Control* b) {
        return a->Entry().focusOrder < b->Entry().focusOrder;
    });
    std::vector<HWND> stops;
    for (Control* control : candidates) {
        stops.push_back(control->Handle());
    }
    return stops;
}

HWND FirstFocusStop(const std::vector<Control*>& controlsInFormOrder) {
    const std::vector<HWND> stops = FocusStops(controlsInFormOrder);
    // Null when no control qualifies.
    return stops.empty() ? nullptr : stops.front();
}

HWND NeighbourFocusStop(const std::vector<Control*>& controlsInFormOrder, HWND focus,
                        bool forward) {
    const std::vector<HWND> stops = FocusStops(controlsInFormOrder);
    if (stops.empty()) {
        return nullptr;
    }
    auto current = std::find(stops.begin(), stops.end(), focus);
    if (current == stops.end()) {
        // Starting from no stop, the first step forward lands on the first stop and the first step
        // back on the last.
        return forward ? stops.front() : stops.back();
    }
    const size_t index = static_cast<size_t>(current - stops.begin());
    const size_t count = stops.size();
    // Adding count before subtracting keeps the unsigned index from wrapping. With 3 stops and
    // index 0, backward gives (0 + 3 - 1) % 3 = 2, the last stop.
    return stops[forward ? (index + 1) % count : (index + count - 1) % count];
}

}  // namespace quorvane
