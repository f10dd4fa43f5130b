// The SDL2 host: start-up, the top-level windows by handle, waiting for input, the clock, the
// clipboard and the cursors.
#include "platform/host/sdl/sdl_host.h"

#include "platform/host/x11/accessibility_bus.h"
#include "platform/host/x11/display_loss.h"
#include "platform/host/x11/screen_changes.h"
#include "platform/host/x11/screen_facts.h"
#include "platform/host/sdl/quit_signal.h"
#include "platform/host/sdl/session_bus.h"
#include "platform/host/x11/connection.h"
#include "platform/host/x11/pointer.h"
#include "platform/host/x11/window_manager.h"
#include "platform/host/x11/xsettings.h"
#include "platform/host/tick_count.h"
#include "platform/host/wait_hook.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace layer::host {

namespace {

constexpr UINT kDefaultDoubleClickTime = 500;

// Double-click times that make sense: Windows accepts up to five seconds.
std::optional<UINT> ValidDoubleClickTime(long milliseconds) {
    if (milliseconds <= 0 || milliseconds > 5000) {
        return std::nullopt;
    }
    return static_cast<UINT>(milliseconds);
}

SDL_SystemCursor SystemCursorFor(Cursor cursor) {
    switch (cursor) {
        case Cursor::Arrow:
            return SDL_SYSTEM_CURSOR_ARROW;
        case Cursor::IBeam:
            return SDL_SYSTEM_CURSOR_IBEAM;
        case Cursor::Wait:
            return SDL_SYSTEM_CURSOR_WAIT;
        case Cursor::Cross:
            return SDL_SYSTEM_CURSOR_CROSSHAIR;
        case Cursor::SizeAll:
            return SDL_SYSTEM_CURSOR_SIZEALL;
        case Cursor::Hand:
            return SDL_SYSTEM_CURSOR_HAND;
        case Cursor::No:
            return SDL_SYSTEM_CURSOR_NO;
    }
    return SDL_SYSTEM_CURSOR_ARROW;
}

// Hints that must be set before the video subsystem starts.
void SetStartHints() {
    // Without this SDL on X11 routes the window surface through OpenGL, which under a software
    // renderer costs tens of milliseconds at start and several times the memory.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Closing the last window is the program's business (WM_CLOSE), not a quit request.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // A desktop program leaves the screen saver alone.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // A click that activates a window also reaches it, as on Windows.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
}

// True unless SDL picked a driver that shows nothing by itself. Those count only when the user
// asked for them by name (SDL_VIDEODRIVER), as tests do.
bool ShowsOnScreen(const char* driver) {
    if (driver == nullptr) {
        return false;
    }
    if (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0) {
        return true;
    }
    const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return requested != nullptr && SDL_strcasecmp(requested, driver) == 0;
}

// Window rectangles may lie anywhere a LONG reaches; scaled, they stay within it.
RECT ScaledRect(const RECT& rect, int scale) {
    const auto scaled = [scale](LONG value) {
        return static_cast<LONG>(std::clamp<int64_t>(int64_t{value} * scale, INT32_MIN, INT32_MAX));
    };
    return RECT{scaled(rect.left), scaled(rect.top), scaled(rect.right), scaled(rect.bottom)};
}

// floor(value / scale), so that a point left of or above the screen stays outside it.
LONG ToLogical(LONG value, int scale) {
    return value >= 0 ? value / scale : -((-value + scale - 1) / scale);
}

// The window as SDL places it: in device pixels.
TopLevelInfo ToDevice(const TopLevelInfo& info, int scale) {
    TopLevelInfo device = info;
    device.screenRect = ScaledRect(info.screenRect, scale);
    return device;
}

bool CarriesPoint(InputEvent::Kind kind) {
    return kind == InputEvent::Kind::MouseMove || kind == InputEvent::Kind::ButtonDown ||
           kind == InputEvent::Kind::ButtonUp || kind == InputEvent::Kind::Moved;
}

}  // namespace

std::unique_ptr<DisplayBackend> CreateSdlHost() {
    SetStartHints();
    KeepSessionBusFromStarting();
    EndProcessWhenDisplayIsLost();
    // What the X screen offers decides how SDL is started, so it is read first, wherever SDL may
    // pick X11.
    const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const bool mayBeX11 = std::getenv("DISPLAY") != nullptr &&
                          (requested == nullptr || SDL_strcasecmp(requested, "x11") == 0);
    const X11ScreenFacts facts = mayBeX11 ? ReadX11ScreenFacts() : X11ScreenFacts{};
    if (facts.screens > 1) {
        // SDL's RandR view puts the outputs of all the display's screens into one list, with the
        // first screen's first; without it SDL knows the screen that DISPLAY names, alone.
        SDL_SetHint(SDL_HINT_VIDEO_X11_XRANDR, "0");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL could not open a display: %s\n", SDL_GetError());
        return nullptr;
    }
    if (!ShowsOnScreen(SDL_GetCurrentVideoDriver())) {
        // With no display SDL falls back to drivers that draw nowhere; a program started that
        // way would run with no window anyone can see.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Again, in case the video driver installed a handler of its own while it started.
    EndProcessWhenDisplayIsLost();
    if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) {
        if (!facts.drawable) {
            std::fprintf(stderr,
                         "The X screen has depth %d and no TrueColor visual: the windows cannot "
                         "be drawn on it.\n",
                         facts.depth);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return nullptr;
        }
        if (facts.visual != 0) {
            // The windows take a visual the host can convert into; SDL reads this as it makes each.
            char visual[32];
            std::snprintf(visual, sizeof visual, "0x%lx", facts.visual);
            SDL_SetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID, visual);
        }
    }
    return std::make_unique<SdlHost>(facts);
}

SdlHost::SdlHost(const X11ScreenFacts& facts)
    : x11_(std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0), translator_(*this, x11_) {
    if (x11_) {
        EnableX11Pointers();
    }
    if (x11_) {
        InstallX11ErrorHandler();
        quitSignal_ = WatchQuitSignals();
    }
    // Other video drivers size SDL's windows in the compositor's logical pixels, which enlarges
    // them itself; drawing larger there would enlarge them twice.
    scale_ = x11_ ? facts.scale : 1;
    // Typed text, the input method's included, reaches the layer only through SDL_TEXTINPUT.
    SDL_StartTextInput();
}

SdlHost::~SdlHost() {
    windows_.clear();
    for (SDL_Cursor* cursor : cursors_) {
        if (cursor != nullptr) {
            SDL_FreeCursor(cursor);
        }
    }
    StopWatchingQuitSignals();
    DisableX11Pointers();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
}

SIZE SdlHost::ScreenSize() const {
    SDL_Rect bounds{0, 0, 0, 0};
    if (SDL_GetDisplayBounds(0, &bounds) != 0) {
        return SIZE{0, 0};
    }
    // SDL keeps the primary monitor's size from when it started; a screen that shrank since
    // holds less.
    if (rootSize_) {
        bounds.w = std::min<int>(bounds.w, rootSize_->cx);
        bounds.h = std::min<int>(bounds.h, rootSize_->cy);
    }
    return SIZE{bounds.w / scale_, bounds.h / scale_};
}

SdlTopLevel* SdlHost::Find(HWND window) const {
    auto found = windows_.find(window);
    return found == windows_.end() ? nullptr : found->second.get();
}

SdlTopLevel* SdlHost::BySdlId(Uint32 sdlWindowId) const {
    for (const auto& [window, topLevel] : windows_) {
        if (topLevel->SdlWindowId() == sdlWindowId) {
            return topLevel.get();
        }
    }
    return nullptr;
}

SdlTopLevel* SdlHost::ByX11Window(unsigned long x11Window) const {
    for (const auto& [window, topLevel] : windows_) {
        if (x11Window != 0 && topLevel->X11Window() == x11Window) {
            return topLevel.get();
        }
    }
    return nullptr;
}

void SdlHost::UpdateTopLevel(HWND window, const TopLevelInfo& info) {
    if (ending_) {
        return;
    }
    const TopLevelInfo device = ToDevice(info, scale_);
    if (SdlTopLevel* topLevel = Find(window)) {
        topLevel->Update(device);
        return;
    }
    if (std::unique_ptr<SdlTopLevel> topLevel = SdlTopLevel::Create(window, device)) {
        if (x11_ && !watchingScreen_) {
            WatchX11ScreenSize(topLevel->SdlWindow());
            watchingScreen_ = true;
        }
        windows_.emplace(window, std::move(topLevel));
    }
}

void SdlHost::SetTopLevelIcons(HWND window, const std::vector<IconPixels>& icons) {
    if (ending_) {
        return;
    }
    if (SdlTopLevel* topLevel = Find(window)) {
        topLevel->SetIcons(icons);
    }
}

void SdlHost::DestroyTopLevel(HWND window) {
    if (ending_) {
        // The window goes with the process; the server cleans up after a client that ends.
        if (auto found = windows_.find(window); found != windows_.end()) {
            abandoned_.push_back(std::move(found->second));
            windows_.erase(found);
        }
        return;
    }
    windows_.erase(window);
    if (desktopFocus_ == window) {
        desktopFocus_ = nullptr;
    }
    std::erase(zOrder_, window);
}

std::unique_ptr<gdi::Surface> SdlHost::CreateSurface(HWND window, int width, int height) {
    if (ending_) {
        return DisplayBackend::CreateSurface(window, width, height);
    }
    if (SdlTopLevel* topLevel = Find(window)) {
        if (std::unique_ptr<gdi::Surface> surface =
                topLevel->CreateSurface(width, height, scale_)) {
            return surface;
        }
    }
    return DisplayBackend::CreateSurface(window, width, height);
}

void SdlHost::ActivateTopLevel(HWND window) {
    if (ending_) {
        return;
    }
    SdlTopLevel* target = Find(window);
    if (target == nullptr) {
        return;
    }
    for (auto& [handle, topLevel] : windows_) {
        if (handle != window) {
            topLevel->DropPendingFocus();
        }
    }
    if (window == desktopFocus_) {
        return;
    }
    target->TakeFocus();
    if (target->Visible()) {
        desktopFocus_ = window;
    }
}

void SdlHost::SetZOrder(const std::vector<HWND>& topToBottom) {
    if (ending_) {
        return;
    }
    if (topToBottom == zOrder_) {
        return;
    }
    zOrder_ = topToBottom;
    // The order is among the program's own windows: one window has nothing to be above, and
    // raising it would only push it over other programs' windows.
    if (topToBottom.size() < 2) {
        return;
    }
    // Raising each window from the bottom up leaves them stacked in the order asked for.
    for (auto window = topToBottom.rbegin(); window != topToBottom.rend(); ++window) {
        if (SdlTopLevel* topLevel = Find(*window); topLevel != nullptr && topLevel->Visible()) {
            topLevel->Raise();
        }
    }
}

void SdlHost::Present(HWND window, const gdi::Surface& surface, const std::vector<RECT>& parts) {
    if (ending_) {
        return;
    }
    if (SdlTopLevel* topLevel = Find(window)) {
        std::vector<RECT> device;
        device.reserve(parts.size());
        for (const RECT& part : parts) {
            device.push_back(ScaledRect(part, surface.Scale()));
        }
        topLevel->Present(surface, device);
    }
    // The frame that answers a button release is on the screen: the capture can end now.
    translator_.FinishRelease();
}

void SdlHost::SessionEnding() {
    ending_ = true;
}

bool SdlHost::MoveByDesktop(HWND window, bool byKeyboard) {
    SdlTopLevel* topLevel = Find(window);
    if (!x11_ || topLevel == nullptr || !topLevel->Visible() ||
        !X11WindowManagerMoves(topLevel->SdlWindow())) {
        return false;
    }
    // A press already released would leave the window manager moving the window until the next
    // click; the layer's own loop ends at once instead.
    if (!byKeyboard && !X11LeftButtonDown(topLevel->SdlWindow())) {
        return false;
    }
    if (!byKeyboard) {
        translator_.GiveLeftButtonToDesktop();
    }
    StartX11WindowManagerMove(topLevel->SdlWindow(), byKeyboard, translator_.LeftPress());
    return true;
}

std::optional<Uint32> SdlHost::NextUnansweredMove() const {
    std::optional<Uint32> next;
    for (const auto& [window, topLevel] : windows_) {
        if (std::optional<Uint32> due = topLevel->MoveAnswerDue()) {
            if (!next || static_cast<Sint32>(*due - *next) < 0) {
                next = due;
            }
        }
    }
    return next;
}

bool SdlHost::DeliverUnansweredMoves(InputSink& sink) {
    bool delivered = false;
    const Uint32 now = SDL_GetTicks();
    for (const auto& [window, topLevel] : windows_) {
        std::optional<Uint32> due = topLevel->MoveAnswerDue();
        if (!due || static_cast<Sint32>(now - *due) < 0) {
            continue;
        }
        if (std::optional<POINT> place = topLevel->TakeUnansweredMove()) {
            InputEvent input;
            input.kind = InputEvent::Kind::Moved;
            input.window = window;
            input.point = POINT{ToLogical(place->x, scale_), ToLogical(place->y, scale_)};
            sink.OnInput(input);
            delivered = true;
        }
    }
    return delivered;
}

bool SdlHost::Deliver(const SDL_Event& event, InputSink& sink) {
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
        if (SdlTopLevel* topLevel = BySdlId(event.window.windowID)) {
            topLevel->Redraw();
        }
        return false;
    }
    std::optional<InputEvent> input = translator_.Translate(event);
    if (!input) {
        return false;
    }
    if (CarriesPoint(input->kind)) {
        input->point = POINT{ToLogical(input->point.x, scale_), ToLogical(input->point.y, scale_)};
    }
    if (input->kind == InputEvent::Kind::ScreenChanged) {
        rootSize_ = SIZE{input->point.x, input->point.y};
    }
    if (input->kind == InputEvent::Kind::FocusGained) {
        desktopFocus_ = input->window;
    } else if (input->kind == InputEvent::Kind::FocusLost && desktopFocus_ == input->window) {
        desktopFocus_ = nullptr;
    }
    sink.OnInput(*input);
    return true;
}

bool SdlHost::PollInput(InputSink& sink) {
    bool delivered = false;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        delivered = Deliver(event, sink) || delivered;
    }
    delivered = DeliverUnansweredMoves(sink) || delivered;
    delivered = DeliverClipboardAnswer(sink) || delivered;
    if (!delivered) {
        translator_.FinishStaleRelease();
    }
    return delivered;
}

bool SdlHost::WaitForInput(InputSink& sink, std::optional<DWORD> deadline) {
    for (;;) {
        if (PollInput(sink)) {
            return true;
        }
        int timeout = -1;
        if (deadline) {
            // The tick count wraps, so the time left is the signed difference.
            int32_t left = static_cast<int32_t>(*deadline - TickCount());
            if (left <= 0) {
                return false;
            }
            timeout = left;
        }
        if (std::optional<Uint32> due = NextUnansweredMove()) {
            const int left = std::max(0, static_cast<Sint32>(*due - SDL_GetTicks()));
            timeout = timeout < 0 ? left : std::min(timeout, left);
        }
        // The program has handled everything: a release that painted nothing ends its capture
        // here.
        translator_.FinishRelease();
        SDL_Window* anyWindow = windows_.empty() ? nullptr : windows_.begin()->second->SdlWindow();
        // The accessibility bus, when in use, is waited on together with the display, and so is
        // the clipboard's owner while it hands over a text.
        WaitHook* hook = CurrentWaitHook();
        std::vector<pollfd> others;
        if (hook != nullptr) {
            hook->BeforeWait(others, timeout);
        }
        const bool transferring = selection_ != nullptr && selection_->Running();
        if (transferring) {
            others.push_back(pollfd{selection_->Descriptor(), POLLIN, 0});
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                selection_->Deadline() - X11Selection::Clock::now());
            const int bound = static_cast<int>(std::clamp<int64_t>(left.count() + 1, 0, INT32_MAX));
            timeout = timeout < 0 ? bound : std::min(timeout, bound);
        }
        const bool waited = x11_ && WaitForX11Events(anyWindow, timeout, quitSignal_, others);
        if (transferring) {
            others.pop_back();  // the hook is handed back its own descriptors only
        }
        if (hook != nullptr && hook->AfterWait(others)) {
            return true;
        }
        if (waited) {
            continue;
        }
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, timeout) == 0) {
            if (!deadline) {
                // Waiting without a deadline failed: SDL has no event queue any more.
                return false;
            }
            continue;
        }
        bool delivered = Deliver(event, sink);
        delivered = PollInput(sink) || delivered;
        if (delivered) {
            return true;
        }
    }
}

DWORD SdlHost::TickCount() {
    return SystemTickCount();
}

UINT SdlHost::DoubleClickTime() {
    // An explicit SDL hint wins, then the desktop's own setting, then the Windows default.
    if (const char* hint = SDL_GetHint(SDL_HINT_MOUSE_DOUBLE_CLICK_TIME)) {
        if (std::optional<UINT> time = ValidDoubleClickTime(std::strtol(hint, nullptr, 10))) {
            return *time;
        }
    }
    if (!desktopDoubleClickTime_) {
        std::optional<int32_t> desktop = x11_ ? DesktopDoubleClickTime() : std::nullopt;
        desktopDoubleClickTime_ =
            ValidDoubleClickTime(desktop.value_or(0)).value_or(kDefaultDoubleClickTime);
    }
    return *desktopDoubleClickTime_;
}

std::optional<std::string> SdlHost::RequestClipboardText(HWND requester) {
    // Another program's text is read here, piece by piece and without waiting for its owner. The
    // program's own copy is left to SDL: this thread is the one that would have to answer.
    if (x11_) {
        if (selection_ == nullptr) {
            selection_ = X11Selection::Open();
        }
        if (selection_ != nullptr) {
            const unsigned long owner = selection_->Owner();
            if (owner == 0) {
                return std::string();
            }
            if (owner != ownClipboardOwner_) {
                if (std::find(clipboardRequesters_.begin(), clipboardRequesters_.end(),
                              requester) == clipboardRequesters_.end()) {
                    clipboardRequesters_.push_back(requester);
                }
                selection_->Begin();
                return std::nullopt;
            }
        }
    }
    char* text = SDL_GetClipboardText();
    if (text == nullptr) {
        return std::string();
    }
    std::string result(text);
    SDL_free(text);
    return result;
}

bool SdlHost::DeliverClipboardAnswer(InputSink& sink) {
    if (selection_ == nullptr || !selection_->Running()) {
        return false;
    }
    const X11Selection::Progress progress = selection_->Continue();
    if (progress == X11Selection::Progress::Running) {
        return false;
    }
    InputEvent answer;
    answer.kind = InputEvent::Kind::ClipboardText;
    answer.failed = progress != X11Selection::Progress::Done;
    answer.text = selection_->TakeText();
    for (HWND requester : std::exchange(clipboardRequesters_, {})) {
        answer.window = requester;
        sink.OnInput(answer);
    }
    return true;
}

void SdlHost::SetClipboardText(const std::string& utf8) {
    if (ending_) {
        return;
    }
    SDL_SetClipboardText(utf8.c_str());
    if (x11_ && !windows_.empty()) {
        ownClipboardOwner_ = ClipboardOwnerSeenBy(windows_.begin()->second->SdlWindow());
    }
}

std::string SdlHost::AccessibilityBusAddress() {
    if (!x11_) {
        return {};
    }
    return host::AccessibilityBusAddress(windows_.empty() ? nullptr
                                                          : windows_.begin()->second->SdlWindow());
}

void SdlHost::SetCursor(Cursor cursor) {
    if (ending_) {
        return;
    }
    if (currentCursor_ == cursor) {
        return;
    }
    size_t index = static_cast<size_t>(cursor);
    if (index >= cursors_.size()) {
        return;
    }
    if (cursors_[index] == nullptr) {
        cursors_[index] = SDL_CreateSystemCursor(SystemCursorFor(cursor));
        if (cursors_[index] == nullptr) {
            return;
        }
    }
    SDL_SetCursor(cursors_[index]);
    currentCursor_ = cursor;
}

}  // namespace layer::host
