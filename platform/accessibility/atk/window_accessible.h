// The accessible objects of the ATK module: one per window, made when an assistive technology
// first asks for it, and the application object above the top-level windows.
#pragma once

#include <atk/atk.h>

#include <string>

#include "platform/accessibility/module_interface.h"

namespace layer::accessibility::atk {

// Where the objects read their windows from; set once before any object is made.
void UseTree(WindowTree& tree);
WindowTree& Tree();

// The application object: the root of the tree, its children the shown top-level windows.
AtkObject* Application();
// The object of a window, made on first use; owned by the module (no reference is added).
// Null for a null handle.
AtkObject* ObjectFor(HWND window);
// The object of a window if one was made, else null.
AtkObject* ExistingObjectFor(HWND window);
// The notification that announces a window's new text: an object of the notification role, below
// the window's object but not among its children, named by the text. Screen readers speak such an
// object when it becomes showing, wherever the focus is. One per window, renamed each time.
AtkObject* NotificationFor(HWND window, const std::string& text);
// Lets go of the objects of windows that no longer exist; each is marked defunct first.
void ForgetDestroyedWindows();

}  // namespace layer::accessibility::atk
