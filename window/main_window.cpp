// The main window: building it from the form and its window procedure.
#include "window/main_window.h"

#include <algorithm>

#include "window/button.h"
#include "window/edit_box.h"
#include "window/focus_stops.h"
#include "window/group_box.h"
#include "window/label.h"
#include "window/shell_link.h"
#include "window/result_label/transparent_label.h"
#include "window/window_classes.h"
#include "window/window_placement.h"

namespace quorvane {
namespace {

// The loaded windows. Only the GUI thread builds and destroys them.
std::vector<MainWindow*>& LoadedWindows() {
    // A window enters this list once CreateWindowExA succeeds and leaves it in the destructor.
    static std::vector<MainWindow*> windows;
    return windows;
}

// Child identifiers start at 100 and rise by 10, given from the last form entry backwards. With
// entries 1 to 3, entry 3 gets 100, entry 2 gets 110 and entry 1 gets 120.
constexpr int kFirstChildId = 100;
constexpr int kChildIdStep = 10;

// ControlKind::Window and any unlisted kind give nullptr, which CreateControls treats as a
// failure.
std::unique_ptr<Control> MakeControl(const FormEntry& entry, uint32_t windowNumber) {
    switch (entry.kind) {
        case ControlKind::Button:
            return std::make_unique<Button>(entry, windowNumber);
        case ControlKind::GroupBox:
            return std::make_unique<GroupBox>(entry, windowNumber);
        case ControlKind::Label:
            return std::make_unique<Label>(entry, windowNumber);
        case ControlKind::EditBox:
            return std::make_unique<EditBox>(entry, windowNumber);
        case ControlKind::TransparentLabel:
            return std::make_unique<TransparentLabel>(entry, windowNumber);
        case ControlKind::Window:
            break;
    }
    return nullptr;
}

// Whether text can be measured, and so drawn, at all. Without it the window could show neither
// its labels nor the drawn number, and it is better not built than built blank.
bool TextCanBeDrawn() {
    // A memory DC compatible with the screen is enough to ask for text metrics.
    HDC dc = ::CreateCompatibleDC(nullptr);
    if (dc == nullptr) {
        return false;
    }
    TEXTMETRICA metrics{};
    const BOOL measured = ::GetTextMetricsA(dc, &metrics);
    ::DeleteDC(dc);
    return measured != FALSE;
}

}  // namespace

MainWindow::MainWindow(const Form& form, HINSTANCE instance) : form_(form), instance_(instance) {
    // controls_ is indexed like form.entries; slot 0 belongs to the window itself and stays null.
    controls_.resize(form.entries.size());
}

// Runs both when Build deletes a window that failed to be created and at WM_NCDESTROY, so the list
// never keeps a deleted window.
MainWindow::~MainWindow() {
    auto& windows = LoadedWindows();
    windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
}

MainWindow* MainWindow::Build(const Form& form, HINSTANCE instance, const WindowIcons& icons) {
    // Entry 0 must describe the window itself; Settings() depends on that.
    if (form.entries.empty() || form.entries[0].kind != ControlKind::Window || !TextCanBeDrawn()) {
        return nullptr;
    }
    auto* window = new MainWindow(form, instance);
    // When CreateWindowExA failed, or ran WM_NCDESTROY before created_ was set, nothing else
    // deletes the object.
    if (!window->CreateWindowItself(icons)) {
        // Without a window no WM_NCDESTROY will ever delete the object.
        delete window;
        return nullptr;
    }
    // After DestroyWindow, WM_NCDESTROY has already deleted the object, so window must not be used
    // again. Controls created so far go with it.
    if (!window->CreateControls()) {
        // Destroying the window deletes the object at its WM_NCDESTROY.
        ::DestroyWindow(window->handle_);
        return nullptr;
    }
    // The controls are shown only after they have their final parents and z-order.
    window->PlaceControlsInContainers();
    window->OrderControls();
    window->ShowControls();
    return window;
}

// Gives the first loaded window with that number.
MainWindow* MainWindow::Find(uint32_t windowNumber) {
    for (MainWindow* window : LoadedWindows()) {
        if (window->form_.windowNumber == windowNumber) {
            return window;
        }
    }
    return nullptr;
}

// IsChild matches any descendant, so controls reparented into group boxes are found too.
MainWindow* MainWindow::Containing(HWND window) {
    for (MainWindow* loaded : LoadedWindows()) {
        if (loaded->handle_ != nullptr &&
            (loaded->handle_ == window || ::IsChild(loaded->handle_, window))) {
            return loaded;
        }
    }
    return nullptr;
}

size_t MainWindow::LoadedCount() {
    return LoadedWindows().size();
}

const WindowSettings& MainWindow::Settings() const {
    // std::get would throw if entry 0 held other settings; Build rejects such forms before this is
    // used.
    return std::get<WindowSettings>(form_.entries[0].settings);
}

// A linear search that gives the first control with that form number, or nullptr.
Control* MainWindow::ControlByNumber(uint32_t formNumber) const {
    for (const auto& control : controls_) {
        if (control != nullptr && control->Entry().formNumber == formNumber) {
            return control.get();
        }
    }
    return nullptr;
}

// Skips slot 0 and any slot left empty.
std::vector<Control*> MainWindow::ControlsInFormOrder() const {
    std::vector<Control*> controls;
    for (const auto& control : controls_) {
        if (control != nullptr) {
            controls.push_back(control.get());
        }
    }
    return controls;
}

bool MainWindow::CreateWindowItself(const WindowIcons& icons) {
    if (!RegisterFormClass(kMainWindowClass, &Procedure, instance_)) {
        return false;
    }
    const FormEntry& entry = form_.entries[0];
    const WindowSettings& settings = Settings();
    const WindowPlacement placement =
        PlaceWindow(entry, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    // With the show-in-taskbar setting on the window has no owner and its own taskbar button.
    HWND window = ::CreateWindowExA(placement.extendedStyle, kMainWindowClass, settings.title,
                                    placement.style, placement.x, placement.y, placement.width,
                                    placement.height, nullptr, nullptr, instance_, this);
    if (window == nullptr) {
        return false;
    }
    // created_ turns true only here, so a WM_NCDESTROY during creation leaves the deletion to
    // Build.
    created_ = true;
    LoadedWindows().push_back(this);
    RECT outer;
    ::GetWindowRect(window, &outer);
    // If the size ended up different from the placement during creation, the window is moved and
    // sized once more to match it exactly.
    if (outer.right - outer.left != placement.width ||
        outer.bottom - outer.top != placement.height) {
        ::MoveWindow(window, placement.x, placement.y, placement.width, placement.height, TRUE);
    }
    ::SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icons.big));
    ::SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icons.small));
    ::SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)),
                   TRUE);
    // Made topmost without taking activation.
    if (settings.alwaysOnTop) {
        ::SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    // Removing SC_MOVE from the system menu takes away the menu's Move command.
    if (!settings.movable) {
        ::DeleteMenu(::GetSystemMenu(window, FALSE), SC_MOVE, MF_BYCOMMAND);
    }
    return true;
}

bool MainWindow::CreateControls() {
    int childId = kFirstChildId;
    // Walks from the last entry down to entry 1; with only entry 0, index starts at 0 and the loop
    // does not run. A failure returns at once, leaving the lower slots empty.
    for (size_t index = form_.entries.size() - 1; index >= 1; --index) {
        const FormEntry& entry = form_.entries[index];
        controls_[index] = MakeControl(entry, form_.windowNumber);
        if (controls_[index] == nullptr || !controls_[index]->Create(handle_, childId, instance_)) {
            return false;
        }
        childId += kChildIdStep;
    }
    return true;
}

void MainWindow::PlaceControlsInContainers() {
    for (size_t index = 1; index < controls_.size(); ++index) {
        const int32_t container = form_.entries[index].container;
        // A container must be a valid entry index above 0 with a control; otherwise the control
        // stays a child of the main window.
        if (container > 0 && static_cast<size_t>(container) < controls_.size() &&
            controls_[container] != nullptr) {
            ::SetParent(controls_[index]->Handle(), controls_[container]->Handle());
        }
    }
}

void MainWindow::OrderControls() {
    for (size_t index = 1; index < controls_.size(); ++index) {
        HWND insertAfter = HWND_TOP;
        // Each control goes just behind the nearest earlier entry with the same container, or to
        // the top when there is none. This makes z-order follow form order within each parent.
        for (size_t earlier = index - 1; earlier >= 1; --earlier) {
            if (form_.entries[earlier].container == form_.entries[index].container) {
                insertAfter = controls_[earlier]->Handle();
                break;
            }
        }
        ::SetWindowPos(controls_[index]->Handle(), insertAfter, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    }
}

void MainWindow::ShowControls() {
    for (size_t index = 1; index < controls_.size(); ++index) {
        ::ShowWindow(controls_[index]->Handle(),
                     form_.entries[index].visible ? SW_SHOWNA : SW_HIDE);
    }
}

LRESULT CALLBACK MainWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return GuardWindowProcedure([&]() -> LRESULT {
        // Messages sent before WM_NCCREATE find no pointer in GWLP_USERDATA and go to
        // DefWindowProcA.
        if (message == WM_NCCREATE) {
            auto* created = static_cast<MainWindow*>(CreationParameter(lParam));
            created->handle_ = window;
            ::SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
        }
        auto* self = reinterpret_cast<MainWindow*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
        if (self == nullptr) {
            return ::DefWindowProcA(window, message, wParam, lParam);
        }
        return self->HandleMessage(message, wParam, lParam);
    });
}

LRESULT MainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    // Colour queries and commands from direct children are offered to the sending control first.
    if (PassToSender(message, wParam, lParam, result)) {
        return result;
    }
    switch (message) {
        case WM_PAINT:
            return OnPaint();
        case WM_SETFOCUS:
            return OnSetFocus();
        case WM_ACTIVATE:
            return OnActivate(wParam, lParam);
        case WM_MOVE:
            // Moving and resizing raise shell events only; the default processing is not called.
            RaiseWindowEvent(kMovedEvent);
            return 0;
        case WM_SIZE:
            RaiseWindowEvent(kResizedEvent);
            return 0;
        case WM_CLOSE:
            return OnClose();
        case WM_QUERYENDSESSION:
            return OnQueryEndSession();
        case WM_ENDSESSION:
            return OnEndSession(wParam);
        case WM_DESTROY:
            RaiseWindowEvent(kDestroyingEvent);
            return 0;
        case WM_NCDESTROY:
            return OnNonClientDestroy(wParam, lParam);
        default:
            break;
    }
    return ::DefWindowProcA(handle_, message, wParam, lParam);
}

LRESULT MainWindow::OnPaint() {
    PAINTSTRUCT paint;
    HDC dc = ::BeginPaint(handle_, &paint);
    if (dc != nullptr) {
        const COLORREF colour = Settings().background == kDefaultColour
                                    ? ::GetSysColor(COLOR_BTNFACE)
                                    : Settings().background;
        HBRUSH brush = ::CreateSolidBrush(colour);
        ::FillRect(dc, &paint.rcPaint, brush);
        ::DeleteObject(brush);
    }
    ::EndPaint(handle_, &paint);
    return 0;
}

LRESULT MainWindow::OnSetFocus() {
    // Restores the child that had the focus when the window was deactivated, if it still exists
    // inside this window.
    if (lastFocus_ != nullptr && ::IsWindow(lastFocus_) && ::IsChild(handle_, lastFocus_)) {
        ::SetFocus(lastFocus_);
        return 0;
    }
    lastFocus_ = nullptr;
    // Otherwise the first focus stop gets the focus; with no stops, the focus stays on the window.
    if (HWND first = FirstFocusStop(ControlsInFormOrder())) {
        ::SetFocus(first);
    }
    return 0;
}

LRESULT MainWindow::OnActivate(WPARAM wParam, LPARAM lParam) {
    // On deactivation the focused child is remembered for OnSetFocus.
    if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = ::GetFocus();
        if (focus != nullptr && ::IsChild(handle_, focus)) {
            lastFocus_ = focus;
        }
    }
    return ::DefWindowProcA(handle_, WM_ACTIVATE, wParam, lParam);
}

bool MainWindow::CloseQueryRefused(int32_t eventNumber) {
    const EventOutcome outcome =
        RaiseShellEvent({form_.windowNumber, form_.entries[0].formNumber, eventNumber, {}});
    // Refused only when a handler took the event and answered 0; an unhandled event lets the close
    // go on.
    return outcome.handled && outcome.result == 0;
}

LRESULT MainWindow::OnClose() {
    // The unload query is asked first; if it refuses, the close query is never raised.
    if (CloseQueryRefused(kUnloadQueryEvent) || CloseQueryRefused(kCloseQueryEvent)) {
        return 0;
    }
    // The default processing of WM_CLOSE destroys the window.
    return ::DefWindowProcA(handle_, WM_CLOSE, 0, 0);
}

LRESULT MainWindow::OnQueryEndSession() {
    // Returning TRUE lets the session end; a refused close query keeps it going.
    return CloseQueryRefused(kCloseQueryEvent) ? FALSE : TRUE;
}

LRESULT MainWindow::OnEndSession(WPARAM wParam) {
    // The session ends: the window goes without a question, so the program ends normally.
    if (wParam) {
        ::DestroyWindow(handle_);
    }
    return 0;
}

LRESULT MainWindow::OnNonClientDestroy(WPARAM wParam, LPARAM lParam) {
    // The window number and handle are copied first because delete this makes the members
    // unusable.
    const uint32_t windowNumber = form_.windowNumber;
    HWND window = handle_;
    ::SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    if (!created_) {
        // The creation failed inside CreateWindowExA; Build deletes the object.
        handle_ = nullptr;
        return ::DefWindowProcA(window, WM_NCDESTROY, wParam, lParam);
    }
    // The destructor removes the window from the loaded list, so Find no longer sees it when the
    // unload is reported.
    delete this;
    ReportWindowUnloaded(windowNumber);
    return ::DefWindowProcA(window, WM_NCDESTROY, wParam, lParam);
}

void MainWindow::RaiseWindowEvent(int32_t eventNumber) {
    // The event names the window's own form entry, entry 0, and carries no arguments.
    RaiseShellEvent({form_.windowNumber, form_.entries[0].formNumber, eventNumber, {}});
}

}  // namespace quorvane
