// The restyled control's message handling: state tracking, the colour answer and painting.
#include "xp_look/procedure.h"

#include <utility>
#include <vector>

#include "window/control.h"
#include "window/guard_window_procedure.h"
#include "xp_look/button_images.h"
#include "xp_look/colours.h"
#include "xp_look/edit_border.h"
#include "xp_look/group_box.h"
#include "xp_look/offscreen_canvas.h"
#include "xp_look/push_button.h"
#include "xp_look/restyled_windows.h"

namespace quorvane {
namespace {

std::vector<std::pair<HWND, WNDPROC>>& ForwardingTable() {
    static std::vector<std::pair<HWND, WNDPROC>> table;
    return table;
}

WNDPROC FindForwarding(HWND window) {
    for (const auto& [handle, procedure] : ForwardingTable()) {
        if (handle == window) {
            return procedure;
        }
    }
    return nullptr;
}

bool PaintedByLook(XpControlKind kind) {
    return kind == XpControlKind::PushButton || kind == XpControlKind::GroupBox;
}

bool IsButtonKind(XpControlKind kind) {
    return kind == XpControlKind::PushButton || kind == XpControlKind::CheckBox ||
           kind == XpControlKind::RadioButton || kind == XpControlKind::GroupBox;
}

HFONT WindowFont(HWND window) {
    return reinterpret_cast<HFONT>(::SendMessageA(window, WM_GETFONT, 0, 0));
}

// Asks the parent for the control's colours the way a button does, in a DC of the control.
void AskColours(HWND window) {
    std::optional<XpLookRecord> record = XpLookRecords::Instance().Find(window);
    HWND parent = ::GetParent(window);
    if (!record || parent == nullptr || (::GetWindowLongA(window, GWL_STYLE) & WS_CHILD) == 0) {
        return;
    }
    HDC dc = ::GetDC(window);
    if (dc == nullptr) {
        return;
    }
    auto brush = reinterpret_cast<HBRUSH>(::SendMessageA(
        parent, WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(window)));
    const COLORREF text = ::GetTextColor(dc);
    ::ReleaseDC(window, dc);

    COLORREF background = ::GetSysColor(COLOR_BTNFACE);
    LOGBRUSH logical{};
    if (brush != nullptr &&
        ::GetObjectA(brush, static_cast<int>(sizeof(logical)), &logical) ==
            static_cast<int>(sizeof(logical)) &&
        logical.lbStyle == BS_SOLID) {
        background = logical.lbColor;
    }
    // The parent's procedure may have switched the look off or on meanwhile.
    record = XpLookRecords::Instance().Find(window);
    if (record) {
        record->colours = {brush, background, text, true};
        XpLookRecords::Instance().Update(*record);
    }
}

// Changes the record's state; false when the window has no record.
template <typename Change>
bool ChangeState(HWND window, Change&& change) {
    std::optional<XpLookRecord> record = XpLookRecords::Instance().Find(window);
    if (!record) {
        return false;
    }
    change(record->state);
    XpLookRecords::Instance().Update(*record);
    return true;
}

// Changes the record's state after the control's own handling, then paints it again.
template <typename Change>
void UpdateState(HWND window, Change&& change) {
    if (ChangeState(window, std::forward<Change>(change))) {
        PaintInXpLook(window);
    }
}

// Whether the look painted one window while a control handled a message: the control's own
// repaint of a state change may already have shown the new state through WM_PAINT.
struct PaintWatch {
    HWND window = nullptr;
    bool painted = false;
};
PaintWatch paintWatch;

void StartHover(HWND window) {
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof(track);
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = window;
    ::_TrackMouseEvent(&track);
}

LRESULT Handle(const XpLookRecord& record, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND window = record.window;
    const WNDPROC own = record.ownProcedure;
    auto callOwn = [&] { return ::CallWindowProcA(own, window, message, wParam, lParam); };

    switch (message) {
        case WM_NCDESTROY: {
            const LRESULT result = callOwn();
            XpLookRecords::Instance().Remove(window);
            ButtonImages::Instance().Forget(window);
            return result;
        }
        case WM_ERASEBKGND:
            AskColours(window);
            return callOwn();
        case WM_PAINT:
            if (PaintedByLook(record.kind)) {
                // The update region is validated (erasing first, as Windows does) and the look
                // paints the whole control in place of the control's own painting.
                PAINTSTRUCT paint{};
                if (::BeginPaint(window, &paint) != nullptr) {
                    ::EndPaint(window, &paint);
                }
                PaintInXpLook(window);
                return 0;
            }
            if (record.kind == XpControlKind::EditBox) {
                const LRESULT result = callOwn();
                PaintInXpLook(window);
                return result;
            }
            return callOwn();
        case WM_NCPAINT:
        case WM_HSCROLL:
        case WM_VSCROLL:
        // Edit messages after which the box may have scrolled.
        case EM_SCROLL:
        case EM_LINESCROLL:
        case EM_SCROLLCARET:
            if (record.kind == XpControlKind::EditBox) {
                const LRESULT result = callOwn();
                PaintInXpLook(window);
                return result;
            }
            return callOwn();
        case WM_SETTEXT:
            if (PaintedByLook(record.kind)) {
                // The text is stored without the control's own repaint; the look paints instead.
                const LRESULT result = ::DefWindowProcA(window, message, wParam, lParam);
                PaintInXpLook(window);
                return result;
            }
            return callOwn();
        case WM_SETFOCUS:
        case WM_KILLFOCUS: {
            const LRESULT result = callOwn();
            const bool focused = message == WM_SETFOCUS;
            UpdateState(window, [focused](XpLookState& state) { state.focused = focused; });
            return result;
        }
        case WM_ENABLE: {
            const LRESULT result = callOwn();
            const bool enabled = wParam != 0;
            UpdateState(window, [enabled](XpLookState& state) { state.disabled = !enabled; });
            return result;
        }
        case WM_MOUSEMOVE: {
            const LRESULT result = callOwn();
            if ((wParam & MK_LBUTTON) == 0 && !record.state.hot) {
                std::optional<XpLookRecord> now = XpLookRecords::Instance().Find(window);
                if (now && !now->state.hot) {
                    StartHover(window);
                    UpdateState(window, [](XpLookState& state) { state.hot = true; });
                }
            }
            return result;
        }
        case WM_MOUSELEAVE: {
            const LRESULT result = callOwn();
            UpdateState(window, [](XpLookState& state) { state.hot = false; });
            return result;
        }
        default:
            break;
    }
    if (IsButtonKind(record.kind)) {
        switch (message) {
            case BM_SETSTATE: {
                // The pressed state is recorded first, so that the button's own repaint (a
                // WM_PAINT, which the look answers) already shows it; the look paints afterwards
                // only when no such repaint came.
                const bool pressed = wParam != 0;
                ChangeState(window, [pressed](XpLookState& state) { state.pressed = pressed; });
                const PaintWatch outer = paintWatch;
                paintWatch = PaintWatch{window, false};
                const LRESULT result = callOwn();
                const bool painted = paintWatch.painted;
                paintWatch = outer;
                if (!painted) {
                    PaintInXpLook(window);
                }
                return result;
            }
            case BM_SETCHECK: {
                const LRESULT result = callOwn();
                UpdateState(window, [wParam](XpLookState& state) {
                    state.checked = wParam == BST_CHECKED;
                    state.indeterminate = wParam == BST_INDETERMINATE;
                });
                return result;
            }
            case BM_SETSTYLE: {
                const LRESULT result = callOwn();
                const bool isDefault = (wParam & BS_DEFPUSHBUTTON) != 0;
                UpdateState(window,
                            [isDefault](XpLookState& state) { state.defaultButton = isDefault; });
                return result;
            }
            default:
                break;
        }
    }
    return callOwn();
}

void PaintPushButtonNow(HWND window, const XpLookRecord& record) {
    RECT outer{};
    if (!::GetWindowRect(window, &outer)) {
        return;
    }
    PushButtonPaint paint;
    paint.size = {outer.right - outer.left, outer.bottom - outer.top};
    paint.state = record.state;
    paint.scheme = XpLookRecords::Instance().Scheme();
    paint.buttonFace = ::GetSysColor(COLOR_BTNFACE);
    paint.text = WindowText(window);
    paint.font = WindowFont(window);
    paint.style = static_cast<DWORD>(::GetWindowLongA(window, GWL_STYLE));
    // A state the button showed a moment ago (hot again after a click) is copied from its
    // picture; any other is painted and its picture kept.
    if (ButtonImages::Instance().Show(window, paint)) {
        return;
    }
    OffscreenCanvas canvas(window, OffscreenCanvas::Start::Blank);
    if (!canvas.Ready()) {
        return;
    }
    PaintPushButton(canvas.Dc(), paint);
    canvas.CopyToScreen();
    ButtonImages::Instance().Keep(window, paint, canvas.TakeBitmap());
}

void PaintGroupBoxNow(HWND window, const XpLookRecord& record) {
    // Only the frame, its caption and the strips along the edges are painted: the inside, most
    // of the box, is neither copied into the canvas nor back onto the screen.
    OffscreenCanvas canvas(window, OffscreenCanvas::Start::Blank);
    if (!canvas.Ready()) {
        return;
    }
    GroupBoxPaint paint;
    paint.size = canvas.Size();
    paint.background =
        record.colours.answered ? record.colours.background : ::GetSysColor(COLOR_BTNFACE);
    paint.textColour = record.colours.answered ? record.colours.text : kCaptionColour;
    paint.text = WindowText(window);
    paint.font = WindowFont(window);
    paint.style = static_cast<DWORD>(::GetWindowLongA(window, GWL_STYLE));
    const RECT untouched = GroupBoxUntouchedInside(canvas.Dc(), paint);
    canvas.CopyFromScreenExcept(untouched);
    PaintGroupBox(canvas.Dc(), paint);
    canvas.CopyToScreenExcept(untouched);
}

void PaintEditBorderNow(HWND window, const XpLookRecord& record) {
    const auto style = static_cast<DWORD>(::GetWindowLongA(window, GWL_STYLE));
    const auto extendedStyle = static_cast<DWORD>(::GetWindowLongA(window, GWL_EXSTYLE));
    if (!EditBoxHasBorder(style, extendedStyle)) {
        return;
    }
    OffscreenCanvas canvas(window, OffscreenCanvas::Start::CopyOfScreen);
    if (!canvas.Ready()) {
        return;
    }
    const COLORREF buttonFace = ::GetSysColor(COLOR_BTNFACE);
    const COLORREF border = record.state.disabled
                                ? DarkenPacked(buttonFace, 0x202020)
                                : SchemeColours(XpLookRecords::Instance().Scheme()).editBorder;
    const COLORREF ring =
        record.state.disabled || record.state.readOnly ? buttonFace : ::GetSysColor(COLOR_WINDOW);
    PaintEditBorder(canvas.Dc(), canvas.Size(), border, ring);
    canvas.CopyToScreen();
}

}  // namespace

LRESULT CALLBACK XpLookWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return GuardWindowProcedure([&]() -> LRESULT {
        std::optional<XpLookRecord> record = XpLookRecords::Instance().Find(window);
        if (record) {
            return Handle(*record, message, wParam, lParam);
        }
        if (WNDPROC forward = FindForwarding(window)) {
            if (message == WM_NCDESTROY) {
                TakeForwarding(window);
            }
            return ::CallWindowProcA(forward, window, message, wParam, lParam);
        }
        return ::DefWindowProcA(window, message, wParam, lParam);
    });
}

void PaintInXpLook(HWND window) {
    std::optional<XpLookRecord> record = XpLookRecords::Instance().Find(window);
    if (!record || !::IsWindowVisible(window)) {
        return;
    }
    if (window == paintWatch.window) {
        paintWatch.painted = true;
    }
    switch (record->kind) {
        case XpControlKind::PushButton:
            PaintPushButtonNow(window, *record);
            break;
        case XpControlKind::GroupBox:
            PaintGroupBoxNow(window, *record);
            break;
        case XpControlKind::EditBox:
            PaintEditBorderNow(window, *record);
            break;
        default:
            // Check boxes, radio buttons, combo boxes, their lists and up-down controls keep
            // their own painting; the look only tracks their state.
            break;
    }
}

void KeepForwarding(HWND window, WNDPROC ownProcedure) {
    TakeForwarding(window);
    ForwardingTable().emplace_back(window, ownProcedure);
}

WNDPROC TakeForwarding(HWND window) {
    auto& table = ForwardingTable();
    for (auto entry = table.begin(); entry != table.end(); ++entry) {
        if (entry->first == window) {
            const WNDPROC procedure = entry->second;
            table.erase(entry);
            return procedure;
        }
    }
    return nullptr;
}

}  // namespace quorvane
