// Where a window's object is and what it offers as a component: its extents in the coordinates
// the client asks for (the text interface gives out its characters' boxes the same way), focus,
// and its layer.
#include <algorithm>
#include <cstdint>

#include "platform/accessibility/atk/accessible_object.h"
#include "platform/accessibility/atk/window_accessible.h"

namespace layer::accessibility::atk {

// A gone object, or screen coordinates, count from (0,0). ATK_XY_PARENT uses the parent's
// top-left. Any other kind climbs to the root window.
POINT OriginFor(gpointer object, AtkCoordType coordinates) {
    if (coordinates == ATK_XY_SCREEN || Gone(object)) {
        return POINT{0, 0};
    }
    HWND reference = WindowOf(object);
    if (coordinates == ATK_XY_PARENT) {
        reference = Tree().Parent(reference);
    } else {
        while (Tree().Parent(reference) != nullptr) {
            reference = Tree().Parent(reference);
        }
    }
    // A top-level window has no parent, so its ATK_XY_PARENT coordinates equal its screen
    // coordinates.
    if (reference == nullptr) {
        return POINT{0, 0};
    }
    const RECT outer = Tree().ScreenRect(reference);
    return POINT{outer.left, outer.top};
}

LONG ClampedSum(int64_t value, int64_t offset) {
    // Example: INT32_MAX plus 10 stays INT32_MAX instead of wrapping to a negative number.
    return static_cast<LONG>(std::clamp<int64_t>(value + offset, INT32_MIN, INT32_MAX));
}

void PutRect(gpointer object, RECT rect, AtkCoordType coordinates, gint* x, gint* y, gint* width,
             gint* height) {
    // Only x and y are shifted by the origin. Width and height are differences within the
    // rectangle, the same for every coordinate kind. Any out-pointer may be null and is then
    // skipped.
    const POINT origin = OriginFor(object, coordinates);
    if (x != nullptr) {
        *x = ClampedSum(rect.left, -int64_t{origin.x});
    }
    if (y != nullptr) {
        *y = ClampedSum(rect.top, -int64_t{origin.y});
    }
    if (width != nullptr) {
        *width = ClampedSum(rect.right, -int64_t{rect.left});
    }
    if (height != nullptr) {
        *height = ClampedSum(rect.bottom, -int64_t{rect.top});
    }
}

}  // namespace layer::accessibility::atk

using layer::accessibility::atk::Gone;
using layer::accessibility::atk::PutRect;
using layer::accessibility::atk::Tree;
using layer::accessibility::atk::WindowOf;

// The extents are in the screen's device pixels, as assistive technologies expect.
static void qv_component_get_extents(AtkComponent* component, gint* x, gint* y, gint* width,
                                     gint* height, AtkCoordType coordinates) {
    // A gone window gives an empty rectangle. Its origin is also (0,0), so the client reads zeros
    // everywhere.
    const RECT rect = Gone(component) ? RECT{0, 0, 0, 0} : Tree().ScreenRect(WindowOf(component));
    PutRect(component, rect, coordinates, x, y, width, height);
}

static gboolean qv_component_grab_focus(AtkComponent* component) {
    return !Gone(component) && Tree().Focus(WindowOf(component));
}

static AtkLayer qv_component_get_layer(AtkComponent* component) {
    // Windows without a parent are in the window layer. Children and gone objects are in the
    // widget layer.
    return !Gone(component) && Tree().Parent(WindowOf(component)) == nullptr ? ATK_LAYER_WINDOW
                                                                             : ATK_LAYER_WIDGET;
}

void qv_component_init(AtkComponentIface* iface) {
    iface->get_extents = qv_component_get_extents;
    iface->grab_focus = qv_component_grab_focus;
    iface->get_layer = qv_component_get_layer;
}
