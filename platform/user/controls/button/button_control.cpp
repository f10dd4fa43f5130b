// The Button class's window procedure: pressing by mouse and Space, BN_CLICKED to the parent,
// the BM_ messages, the font, and the plumbing that hands painting to the button painter.
#include "platform/kernel/failed_call.h"
#include "platform/user/controls/button/button_control.h"

#include <new>

#include "platform/user/controls/button/button_painter.h"
#include "platform/user/controls/button/button_state.h"

namespace layer::user {
namespace {

// The state pointer sits in the window's one extra LONG_PTR slot. It is null before WM_NCCREATE
// stores it and after WM_NCDESTROY clears it, and ButtonProcedure checks for that null.
ButtonState* StateOf(HWND button) {
    return reinterpret_cast<ButtonState*>(::GetWindowLongPtrA(button, 0));
}

// The style is read again on every call, so a change made by BM_SETSTYLE or SetWindowLong counts
// from the next message on.
DWORD StyleOf(HWND button) {
    return static_cast<DWORD>(::GetWindowLongA(button, GWL_STYLE));
}

// GET_X_LPARAM keeps the sign, so under capture a point left of or above the button reads negative
// and is outside. The right and bottom edges are excluded: in a 100 by 30 client area, x = 100 is
// outside and x = 99 is inside.
bool InsideClient(HWND button, LPARAM lParam) {
    RECT client{0, 0, 0, 0};
    ::GetClientRect(button, &client);
    const int x = GET_X_LPARAM(lParam);
    const int y = GET_Y_LPARAM(lParam);
    return x >= client.left && x < client.right && y >= client.top && y < client.bottom;
}

// RDW_UPDATENOW paints before returning, so a change of look shows at once while a press is still
// being handled.
void Redraw(HWND button) {
    ::RedrawWindow(button, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// A button without a parent notifies no one. The control id is cut to 16 bits to fit the low word
// of wParam, with the code in the high word and the button handle in lParam.
void Notify(HWND button, WORD code) {
    HWND parent = ::GetParent(button);
    if (parent == nullptr) {
        return;
    }
    const auto id = static_cast<WORD>(::GetDlgCtrlID(button));
    ::SendMessageA(parent, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(button));
}

// Changes the pushed look; repaints only when it changes.
void SetPushed(HWND button, ButtonState& state, bool pushed) {
    const UINT updated = pushed ? (state.state | BST_PUSHED) : (state.state & ~BST_PUSHED);
    if (updated == state.state) {
        return;
    }
    state.state = updated;
    Redraw(button);
}

// Presses or releases the button as the system does, through BM_SETSTATE sent to the button
// itself, so that a subclass sees every change of the pushed look. False when the button went
// away meanwhile (a subclass may destroy it).
bool SendPushed(HWND button, const ButtonState& state, bool pushed) {
    // When the look already matches, no message is sent and the button is not checked again, so a
    // subclass sees only real changes.
    if (((state.state & BST_PUSHED) != 0) == pushed) {
        return true;
    }
    ::SendMessageA(button, BM_SETSTATE, pushed ? TRUE : FALSE, 0);
    // Comparing the stored state as well as calling IsWindow makes a handle that now names another
    // window count as gone.
    return ::IsWindow(button) && StateOf(button) == &state;
}

// Only check box and radio types take a check. An indeterminate check on a two-state type becomes
// checked, and other bits are masked off: BM_SETCHECK with BST_PUSHED (4) on a check box masks to
// 0 and unchecks it.
void SetCheck(HWND button, ButtonState& state, UINT check) {
    const UINT type = ButtonType(StyleOf(button));
    if (!IsCheckOrRadioType(type)) {
        return;
    }
    if (check == BST_INDETERMINATE && type != BS_3STATE && type != BS_AUTO3STATE) {
        check = BST_CHECKED;
    }
    check &= BST_CHECKED | BST_INDETERMINATE;
    const UINT updated = (state.state & ~(BST_CHECKED | BST_INDETERMINATE)) | check;
    if (updated == state.state) {
        return;
    }
    state.state = updated;
    // Only the first radio button of a group, or a checked one, is a tab stop.
    if (IsRadioType(type)) {
        DWORD style = StyleOf(button);
        style = check ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP);
        ::SetWindowLongA(button, GWL_STYLE, static_cast<LONG>(style));
    }
    Redraw(button);
}

// An automatic radio button unchecks the other automatic radio buttons of its group: the
// siblings from the nearest WS_GROUP one before it up to the next WS_GROUP one.
void UncheckGroupSiblings(HWND button) {
    // This walks back to the nearest sibling with WS_GROUP, which may be the button itself. When
    // no earlier sibling has WS_GROUP, the walk stops at the first sibling.
    HWND first = button;
    while ((StyleOf(first) & WS_GROUP) == 0) {
        HWND previous = ::GetWindow(first, GW_HWNDPREV);
        if (previous == nullptr) {
            break;
        }
        first = previous;
    }
    // The walk forward stops at the next WS_GROUP sibling. The group's first window is skipped by
    // that test because it usually carries WS_GROUP itself.
    for (HWND sibling = first; sibling != nullptr; sibling = ::GetWindow(sibling, GW_HWNDNEXT)) {
        if (sibling != first && (StyleOf(sibling) & WS_GROUP) != 0) {
            break;
        }
        // Siblings are unchecked through BM_SETCHECK, so each runs its own procedure and any
        // subclass. Plain BS_RADIOBUTTON siblings are left as they are.
        if (sibling != button && ButtonType(StyleOf(sibling)) == BS_AUTORADIOBUTTON) {
            ::SendMessageA(sibling, BM_SETCHECK, BST_UNCHECKED, 0);
        }
    }
}

// What a completed press does: automatic types change their check first, then the parent hears
// BN_CLICKED.
void Click(HWND button, ButtonState& state) {
    // The check changes before BN_CLICKED, so a parent that asks BM_GETCHECK from the notification
    // sees the new value. BS_AUTO3STATE cycles unchecked, checked, indeterminate, unchecked.
    switch (ButtonType(StyleOf(button))) {
        case BS_AUTOCHECKBOX:
            SetCheck(button, state, (state.state & BST_CHECKED) ? BST_UNCHECKED : BST_CHECKED);
            break;
        case BS_AUTO3STATE: {
            const UINT check = state.state & (BST_CHECKED | BST_INDETERMINATE);
            SetCheck(button, state,
                     check == BST_UNCHECKED ? BST_CHECKED
                     : check == BST_CHECKED ? BST_INDETERMINATE
                                            : BST_UNCHECKED);
            break;
        }
        case BS_AUTORADIOBUTTON:
            SetCheck(button, state, BST_CHECKED);
            UncheckGroupSiblings(button);
            break;
        default:
            break;
    }
    Notify(button, BN_CLICKED);
}

// A group box takes no input: it is transparent to hit tests, ignores presses and Space, and
// ignores BM_CLICK.
bool TakesInput(HWND button) {
    return ButtonType(StyleOf(button)) != BS_GROUPBOX;
}

// Returning FALSE to WM_NCCREATE makes window creation fail, and the last error explains why.
LRESULT OnCreate(HWND button) {
    auto* state = new (std::nothrow) ButtonState;
    if (state == nullptr) {
        ::SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return FALSE;
    }
    ::SetWindowLongPtrA(button, 0, reinterpret_cast<LONG_PTR>(state));
    return TRUE;
}

// The slot is zeroed so that any later message finds no state and goes to DefWindowProcA instead
// of reaching freed memory.
void OnDestroy(HWND button) {
    delete StateOf(button);
    ::SetWindowLongPtrA(button, 0, 0);
}

// SetFocus runs WM_KILLFOCUS and WM_SETFOCUS handlers that may destroy the button, so the state is
// checked again before use. Capture makes the release arrive even when it happens outside the
// button.
void OnMouseDown(HWND button, ButtonState& state) {
    if (!TakesInput(button)) {
        return;
    }
    if (::GetFocus() != button) {
        ::SetFocus(button);
        if (!::IsWindow(button) || StateOf(button) != &state) {
            return;
        }
    }
    ::SetCapture(button);
    state.mouseTracking = true;
    SendPushed(button, state, true);
}

// While tracking, the look follows the pointer: it is pushed inside and released outside, with no
// click.
void OnMouseMove(HWND button, ButtonState& state, LPARAM lParam) {
    if (state.mouseTracking) {
        SendPushed(button, state, InsideClient(button, lParam));
    }
}

// The click is decided before the release. The pointer must be inside and the pushed bit still
// set, so a subclass that cleared BST_PUSHED prevents it. Tracking is cleared first so that the
// WM_CAPTURECHANGED sent by ReleaseCapture finds nothing to cancel.
void OnMouseUp(HWND button, ButtonState& state, LPARAM lParam) {
    if (!state.mouseTracking) {
        return;
    }
    const bool over = InsideClient(button, lParam) && (state.state & BST_PUSHED) != 0;
    state.mouseTracking = false;
    if (!SendPushed(button, state, false)) {
        return;
    }
    if (::GetCapture() == button) {
        ::ReleaseCapture();
    }
    if (over) {
        Click(button, state);
    }
}

// Losing the capture (to another window, or a cancelled mode) ends a mouse press without a click.
void OnCaptureLost(HWND button, ButtonState& state) {
    if (state.mouseTracking) {
        state.mouseTracking = false;
        SendPushed(button, state, false);
    }
}

// A held key repeats WM_KEYDOWN; each repeat finds the button already pushed and changes nothing.
// Space is ignored while a mouse press is under way.
void OnSpaceDown(HWND button, ButtonState& state) {
    if (!TakesInput(button) || state.mouseTracking) {
        return;
    }
    state.spaceHeld = true;
    SendPushed(button, state, true);
}

// Only a button that is still pushed when Space is released clicks. Losing focus or being disabled
// in between clears spaceHeld and the pushed look.
void OnSpaceUp(HWND button, ButtonState& state) {
    if (!state.spaceHeld) {
        return;
    }
    state.spaceHeld = false;
    const bool pushed = (state.state & BST_PUSHED) != 0;
    if (!SendPushed(button, state, false)) {
        return;
    }
    if (pushed) {
        Click(button, state);
    }
}

// Losing focus ends either kind of press without a click. BST_FOCUS drives the painted focus look,
// and the parent hears BN_SETFOCUS or BN_KILLFOCUS only with BS_NOTIFY.
void OnFocus(HWND button, ButtonState& state, bool gained) {
    if (!gained) {
        state.spaceHeld = false;
        if (state.mouseTracking && ::GetCapture() == button) {
            ::ReleaseCapture();
        }
        state.mouseTracking = false;
        if (!SendPushed(button, state, false)) {
            return;
        }
    }
    state.state = gained ? (state.state | BST_FOCUS) : (state.state & ~BST_FOCUS);
    Redraw(button);
    if (StyleOf(button) & BS_NOTIFY) {
        Notify(button, gained ? BN_SETFOCUS : BN_KILLFOCUS);
    }
}

// Disabling cancels a press just as losing focus does. Enabling only repaints.
void OnEnable(HWND button, ButtonState& state, bool enabled) {
    if (!enabled) {
        state.spaceHeld = false;
        if (state.mouseTracking && ::GetCapture() == button) {
            ::ReleaseCapture();
        }
        state.mouseTracking = false;
        if (!SendPushed(button, state, false)) {
            return;
        }
    }
    Redraw(button);
}

// These codes tell the dialog manager how to treat the button. Push-like types report whether they
// are the default push button, a group box reports itself as static, and radio types are marked
// for arrow-key movement within their group.
LRESULT DialogCode(HWND button) {
    switch (ButtonType(StyleOf(button))) {
        case BS_PUSHBUTTON:
        case BS_PUSHBOX:
        case BS_OWNERDRAW:
        case BS_USERBUTTON:
            return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        case BS_DEFPUSHBUTTON:
            return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        case BS_GROUPBOX:
            return DLGC_STATIC;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            return DLGC_BUTTON | DLGC_RADIOBUTTON;
        default:
            return DLGC_BUTTON;
    }
}

// BM_SETSTYLE replaces the style's low word (the type and the BS_ flags) and keeps the window
// styles.
void SetButtonStyle(HWND button, WPARAM style, bool redraw) {
    // For example, a style of 0x50010000 | BS_PUSHBUTTON given BS_DEFPUSHBUTTON becomes
    // 0x50010001, keeping WS_CHILD, WS_VISIBLE and WS_TABSTOP.
    const DWORD updated = (StyleOf(button) & 0xFFFF0000u) | (static_cast<DWORD>(style) & 0xFFFFu);
    ::SetWindowLongA(button, GWL_STYLE, static_cast<LONG>(updated));
    if (redraw) {
        Redraw(button);
    }
}

// BeginPaint validates the update region even when painting is skipped for lack of a DC.
void PaintNow(HWND button) {
    PAINTSTRUCT paint;
    HDC dc = ::BeginPaint(button, &paint);
    if (dc != nullptr) {
        PaintButton(button, dc);
        ::EndPaint(button, &paint);
    }
}

}  // namespace

// Any message before WM_NCCREATE, or after WM_NCDESTROY, finds no state and gets default handling.
// Exceptions are caught here so none leaves the window procedure.
LRESULT CALLBACK ButtonProcedure(HWND button, UINT message, WPARAM wParam, LPARAM lParam) try {
    if (message == WM_NCCREATE) {
        if (!OnCreate(button)) {
            return FALSE;
        }
        return ::DefWindowProcA(button, message, wParam, lParam);
    }
    ButtonState* state = StateOf(button);
    if (state == nullptr) {
        return ::DefWindowProcA(button, message, wParam, lParam);
    }
    switch (message) {
        case WM_NCDESTROY:
            OnDestroy(button);
            return ::DefWindowProcA(button, message, wParam, lParam);
        // HTTRANSPARENT passes clicks on a group box to the window beneath it, such as the
        // controls inside its frame.
        case WM_NCHITTEST:
            if (!TakesInput(button)) {
                return HTTRANSPARENT;
            }
            return ::DefWindowProcA(button, message, wParam, lParam);
        case WM_GETDLGCODE:
            return DialogCode(button);
        // Returning nonzero tells the system that the background is erased.
        case WM_ERASEBKGND:
            EraseButton(button, reinterpret_cast<HDC>(wParam));
            return 1;
        case WM_PAINT:
            PaintNow(button);
            return 0;
        // WM_PRINTCLIENT draws into the caller's DC and leaves the update region alone.
        case WM_PRINTCLIENT:
            PaintButton(button, reinterpret_cast<HDC>(wParam));
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            OnMouseDown(button, *state);
            return 0;
        case WM_MOUSEMOVE:
            OnMouseMove(button, *state, lParam);
            return 0;
        case WM_LBUTTONUP:
            OnMouseUp(button, *state, lParam);
            return 0;
        case WM_CAPTURECHANGED:
            OnCaptureLost(button, *state);
            return 0;
        case WM_KEYDOWN:
            if (wParam == VK_SPACE) {
                OnSpaceDown(button, *state);
                return 0;
            }
            return ::DefWindowProcA(button, message, wParam, lParam);
        case WM_KEYUP:
            if (wParam == VK_SPACE) {
                OnSpaceUp(button, *state);
                return 0;
            }
            return ::DefWindowProcA(button, message, wParam, lParam);
        case WM_SETFOCUS:
            OnFocus(button, *state, true);
            return 0;
        case WM_KILLFOCUS:
            OnFocus(button, *state, false);
            return 0;
        case WM_ENABLE:
            OnEnable(button, *state, wParam != 0);
            return 0;
        // The redraw comes after DefWindowProcA has stored the new text, so the new text is what
        // gets painted.
        case WM_SETTEXT: {
            const LRESULT result = ::DefWindowProcA(button, message, wParam, lParam);
            Redraw(button);
            return result;
        }
        // The font handle is only stored and is never deleted here. The low word of lParam asks
        // for a redraw.
        case WM_SETFONT:
            state->font = reinterpret_cast<HFONT>(wParam);
            if (LOWORD(lParam) != 0) {
                Redraw(button);
            }
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(state->font);
        // BM_GETCHECK masks out the pushed and focus bits, while BM_GETSTATE returns them all.
        case BM_GETCHECK:
            return state->state & (BST_CHECKED | BST_INDETERMINATE);
        case BM_SETCHECK:
            SetCheck(button, *state, static_cast<UINT>(wParam));
            return 0;
        case BM_GETSTATE:
            return state->state;
        // BM_SETSTATE changes only the look: it causes no click and no notification. SendPushed
        // sends this message so that subclasses see it.
        case BM_SETSTATE:
            SetPushed(button, *state, wParam != 0);
            return 0;
        case BM_SETSTYLE:
            SetButtonStyle(button, wParam, LOWORD(lParam) != 0);
            return 0;
        // BM_CLICK completes a click without ever showing the pushed look. It does nothing on a
        // disabled button or a group box.
        case BM_CLICK:
            if (TakesInput(button) && ::IsWindowEnabled(button)) {
                Click(button, *state);
            }
            return 0;
        default:
            return ::DefWindowProcA(button, message, wParam, lParam);
    }
} catch (...) {
    return layer::FailedCall<LRESULT>(0);
}

// CS_GLOBALCLASS makes the class usable from any module. CS_DBLCLKS turns a quick second press
// into WM_LBUTTONDBLCLK, which is handled as a press.
void RegisterButtonClass() {
    WNDCLASSA windowClass{};
    windowClass.style = CS_GLOBALCLASS | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = ButtonProcedure;
    windowClass.cbWndExtra = sizeof(LONG_PTR);
    windowClass.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = "Button";
    ::RegisterClassA(&windowClass);
}

}  // namespace layer::user

// FALSE means only that no child has that id. Other window classes get BM_SETCHECK as well, and
// this class ignores it on types that take no check.
BOOL WINAPI CheckDlgButton(HWND dialog, int id, UINT check) try {
    HWND button = ::GetDlgItem(dialog, id);
    if (button == nullptr) {
        return FALSE;
    }
    ::SendMessageA(button, BM_SETCHECK, check, 0);
    return TRUE;
} catch (...) {
    return layer::FailedCall<BOOL>(FALSE);
}

// The result is the button's check bits, or 0 when no child has that id.
UINT WINAPI IsDlgButtonChecked(HWND dialog, int id) try {
    HWND button = ::GetDlgItem(dialog, id);
    if (button == nullptr) {
        return 0;
    }
    return static_cast<UINT>(::SendMessageA(button, BM_GETCHECK, 0, 0));
} catch (...) {
    return layer::FailedCall<UINT>(0);
}
