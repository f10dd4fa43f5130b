// Reading the facts a window's accessible description depends on from the layer's window records.
#pragma once

#include "platform/accessibility/accessible_description.h"

namespace layer::accessibility {

// The facts about a live window; an empty set for a handle that finds nothing.
WindowFacts FactsOf(HWND window);

// The window an edit control is named by: the nearest visible sibling before it in z-order, when
// that sibling is a label (see NamesFollowingEntry) that stands left of or above the control;
// otherwise the group box the control lies in. Null when the window is not an edit control or
// nothing names it.
HWND LabelOf(HWND window);

}  // namespace layer::accessibility
