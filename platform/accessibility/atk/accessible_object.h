// The base GObject type behind a window's accessible object, and what the files of its subtypes
// share: the window an object stands for, and rectangles and points handed to clients.
#pragma once

#include <atk/atk.h>

#include <cstdint>

#include "platform/accessibility/module_interface.h"

// GObject's type macros define functions at namespace scope; the types live outside our
// namespaces for that reason.
struct QvAccessible {
    AtkObject parent;
    HWND window;
    gchar* name;  // the last name handed out, kept alive for the caller
};
struct QvAccessibleClass {
    AtkObjectClass parent;
};
GType qv_accessible_get_type();
// The component interface every window's object has: extents, focus, layer
// (accessible_component.cpp).
void qv_component_init(AtkComponentIface* iface);
// Labels, with the text interface, and entries, whose text is also editable (accessible_text.cpp).
GType qv_text_get_type();
GType qv_entry_get_type();

namespace layer::accessibility::atk {

// The window an object stands for.
HWND WindowOf(gpointer object);
// True when the object's window no longer exists.
bool Gone(gpointer object);
// Where coordinates of the kind are counted from, in the screen's device pixels: the screen, the
// object's top-level window, or its parent.
POINT OriginFor(gpointer object, AtkCoordType coordinates);
// Coordinates come from clients as any int: sums and differences are taken wide and kept within
// the range, so that a point far outside stays far outside.
LONG ClampedSum(int64_t value, int64_t offset);
// Gives out a screen rectangle in device pixels as coordinates of the kind.
void PutRect(gpointer object, RECT rect, AtkCoordType coordinates, gint* x, gint* y, gint* width,
             gint* height);

}  // namespace layer::accessibility::atk
