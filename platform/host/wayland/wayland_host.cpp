// The Wayland host: start-up, the windows by handle, the wait on the compositor, the clock, the
// clipboard and the cursor.
#include "platform/host/wayland/wayland_host.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/host/tick_count.h"
#include "platform/host/wait_hook.h"
#include "platform/host/wayland/quit_signals.h"
#include "platform/host/wayland/session_settings.h"

namespace layer::host {

namespace {

using Clock = std::chrono::steady_clock;

// In milliseconds; used when the session settings give no double-click time.
constexpr UINT kDefaultDoubleClickTime = 500;
// The screen the layer sees while the compositor has described no output.
constexpr SIZE kScreenWithoutOutputs{1024, 768};

// Window rectangles may lie anywhere a LONG reaches; scaled, they stay within it.
RECT ScaledRect(const RECT& rect, int scale) {
    // The product is formed in 64 bits and then clamped. A left of 1,500,000,000 at scale 2 gives
    // 3,000,000,000, which becomes INT32_MAX (2,147,483,647) rather than wrapping negative.
    const auto scaled = [scale](LONG value) {
        return static_cast<LONG>(std::clamp<int64_t>(int64_t{value} * scale, INT32_MIN, INT32_MAX));
    };
    return RECT{scaled(rect.left), scaled(rect.top), scaled(rect.right), scaled(rect.bottom)};
}

// Milliseconds from now until a moment, for poll: at least 0, at most INT_MAX.
int MillisecondsUntil(Clock::time_point moment) {
    // Rounding up means a moment 0.4 ms away waits 1 ms instead of 0, so poll does not return just
    // before it is due. Moments already past come out negative and are clamped to 0.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(moment - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, INT_MAX));
}

// The shorter of two poll timeouts, -1 meaning none.
int Sooner(int timeout, int other) {
    // For example, Sooner(-1, 30) is 30, Sooner(50, -1) is 50, and Sooner(50, 30) is 30.
    if (timeout < 0) {
        return other;
    }
    return other < 0 ? timeout : std::min(timeout, other);
}

}  // namespace

// Null when Connect fails; Connect has already printed the reason.
std::unique_ptr<DisplayBackend> CreateWaylandHost() {
    std::unique_ptr<WaylandDisplay> display = WaylandDisplay::Connect();
    if (display == nullptr) {
        return nullptr;
    }
    return std::make_unique<WaylandHost>(std::move(display));
}

// scale_ is computed from display_, and cursors_ from scale_. Members are initialised in
// declaration order, so these three must stay declared in this order.
WaylandHost::WaylandHost(std::unique_ptr<WaylandDisplay> display)
    : display_(std::move(display)),
      scale_(ChooseScale(display_->Outputs())),
      cursors_(display_->Compositor(), display_->Shm(), scale_) {
    // Without a seat there is no pointer, keyboard, clipboard or text input at all.
    if (wl_seat* seat = display_->Seat()) {
        display_->OnSeatCapabilities(
            [this](uint32_t capabilities) { SeatCapabilities(capabilities); });
        // The capability event may already have arrived during Connect's round trips, before the
        // listener was set, so the stored bits are applied here once.
        SeatCapabilities(display_->SeatCapabilities());
        if (display_->DataDevices() != nullptr) {
            clipboard_ =
                std::make_unique<Clipboard>(display_->Display(), display_->DataDevices(), seat);
        }
        if (display_->TextInputs() != nullptr) {
            textInput_ = std::make_unique<TextInput>(display_->TextInputs(), seat,
                                                     static_cast<InputTarget&>(*this));
        }
    }
    // A negative value means no descriptor; Pump then leaves it out of the poll.
    quitSignal_ = CatchQuitSignals();
}

WaylandHost::~WaylandHost() {
    // The listener is cleared first, so no capability event dispatched during teardown reaches
    // this half-destroyed host.
    display_->OnSeatCapabilities(nullptr);
    windows_.clear();
    textInput_.reset();
    clipboard_.reset();
    keyboard_.reset();
    pointer_.reset();
    ReleaseQuitSignals();
    // Sends the destroy requests queued above before display_ is destroyed along with the other
    // members.
    wl_display_flush(display_->Display());
}

// Creates or drops the pointer and keyboard to match the bits. Repeating the same bits changes
// nothing.
void WaylandHost::SeatCapabilities(uint32_t capabilities) {
    wl_seat* seat = display_->Seat();
    const bool pointer = (capabilities & WL_SEAT_CAPABILITY_POINTER) != 0;
    const bool keyboard = (capabilities & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
    if (pointer && pointer_ == nullptr) {
        pointer_ = std::make_unique<WaylandPointer>(wl_seat_get_pointer(seat),
                                                    static_cast<InputTarget&>(*this), cursors_);
        // SetCursor reaches only an existing pointer, so a new pointer is given the cursor last
        // asked for.
        pointer_->SetCursor(cursor_);
    } else if (!pointer && pointer_ != nullptr) {
        pointer_.reset();
    }
    if (keyboard && keyboard_ == nullptr) {
        keyboard_ = std::make_unique<WaylandKeyboard>(wl_seat_get_keyboard(seat),
                                                      static_cast<InputTarget&>(*this));
    } else if (!keyboard && keyboard_ != nullptr) {
        // The keyboard went away (the last one was unplugged): as if it left the window.
        keyboard_.reset();
        // With keyboard_ now null, KeyboardFocusChanged finds no focus and schedules a focus loss.
        KeyboardFocusChanged();
    }
}

// The first output, in announcement order, that has a logical size gives the screen size.
SIZE WaylandHost::ScreenSize() const {
    for (const OutputDescription& output : display_->Outputs()) {
        if (std::optional<SIZE> size = LogicalSize(output)) {
            return *size;
        }
    }
    return kScreenWithoutOutputs;
}

WaylandTopLevel* WaylandHost::Find(HWND window) const {
    auto found = windows_.find(window);
    return found == windows_.end() ? nullptr : found->second.get();
}

const WaylandTopLevel* WaylandHost::WindowOn(wl_surface* surface) const {
    if (surface == nullptr) {
        return nullptr;
    }
    for (const auto& [window, topLevel] : windows_) {
        if (topLevel->Surface() == surface) {
            return topLevel.get();
        }
    }
    return nullptr;
}

void WaylandHost::KeyboardFocusChanged() {
    // Focus on a popup menu with an owner counts as focus on the owner. Opening a menu over window
    // A therefore keeps A focused instead of raising FocusLost for A.
    const WaylandTopLevel* window = keyboard_ != nullptr ? WindowOn(keyboard_->Focus()) : nullptr;
    HWND focus = nullptr;
    if (window != nullptr) {
        focus = window->Info().popupMenu && window->Info().owner != nullptr ? window->Info().owner
                                                                            : window->Window();
    }
    // A return to the current focus cancels a pending loss: a leave followed by an enter on the
    // same window within one batch raises nothing.
    if (focus == desktopFocus_) {
        focusLossPending_ = false;
        return;
    }
    if (focus == nullptr) {
        // The loss is only raised in FinishBatch, so an enter later in the same batch can still
        // cancel it.
        focusLossPending_ = true;
        return;
    }
    if (desktopFocus_ != nullptr) {
        InputEvent lost;
        lost.kind = InputEvent::Kind::FocusLost;
        lost.window = desktopFocus_;
        Raise(lost);
    }
    focusLossPending_ = false;
    desktopFocus_ = focus;
    InputEvent gained;
    gained.kind = InputEvent::Kind::FocusGained;
    gained.window = focus;
    Raise(gained);
}

// Lets the pointer and keyboard drop their references to a surface that is no longer in use.
void WaylandHost::SurfaceGone(wl_surface* surface) {
    if (surface == nullptr) {
        return;
    }
    if (pointer_ != nullptr) {
        pointer_->SurfaceGone(surface);
    }
    if (keyboard_ != nullptr) {
        keyboard_->SurfaceGone(surface);
    }
}

void WaylandHost::UpdateTopLevel(HWND window, const TopLevelInfo& info) {
    WaylandTopLevel* topLevel = Find(window);
    if (topLevel == nullptr) {
        WaylandTopLevel::Environment environment{*display_, scale_,
                                                 [this](const InputEvent& event) { Raise(event); }};
        // The first update for a handle creates its top level.
        topLevel = windows_.emplace(window, std::make_unique<WaylandTopLevel>(window, environment))
                       .first->second.get();
    }
    WaylandTopLevel::Placement placement;
    if (info.owner != nullptr) {
        // The owner is used as the placement only while it is shown.
        if (const WaylandTopLevel* owner = Find(info.owner); owner != nullptr && owner->Shown()) {
            placement.owner = owner;
        }
    }
    placement.seat = display_->Seat();
    placement.serial = userSerial_;
    if (!info.visible) {
        // A window being hidden closes the popup menus it owns before it goes.
        HideMenusOf(window);
    }
    wl_surface* before = topLevel->Surface();
    topLevel->Update(info, placement);
    // Update may replace the surface, and the old one is then reported gone.
    if (before != nullptr && topLevel->Surface() != before) {
        SurfaceGone(before);
    }
    wl_display_flush(display_->Display());
}

void WaylandHost::HideMenusOf(HWND window) {
    for (const auto& [handle, topLevel] : windows_) {
        if (handle != window && topLevel->Shown() && topLevel->Info().popupMenu &&
            topLevel->Info().owner == window) {
            // Only shown popup menus owned by window are hidden, and only one level deep; menus
            // owned by those menus are not visited.
            TopLevelInfo hidden = topLevel->Info();
            hidden.visible = false;
            // The surface is taken before Update, which may clear or replace it.
            wl_surface* surface = topLevel->Surface();
            topLevel->Update(hidden, WaylandTopLevel::Placement{});
            SurfaceGone(surface);
        }
    }
}

void WaylandHost::DestroyTopLevel(HWND window) {
    auto found = windows_.find(window);
    if (found == windows_.end()) {
        return;
    }
    // The menus are hidden while the owner is still in the map.
    HideMenusOf(window);
    // The surface is read before the erase destroys the top level.
    wl_surface* surface = found->second->Surface();
    windows_.erase(found);
    SurfaceGone(surface);
    if (desktopFocus_ == window) {
        // The focus is cleared without a FocusLost event, as the window no longer exists.
        desktopFocus_ = nullptr;
        focusLossPending_ = false;
    }
    wl_display_flush(display_->Display());
}

bool WaylandHost::MoveByDesktop(HWND window, bool byKeyboard) {
    // Wayland has no request for a move by the keyboard; the layer's own loop runs then, and as
    // the window's place is the compositor's, it changes only the layer's idea of it.
    WaylandTopLevel* topLevel = Find(window);
    if (byKeyboard || topLevel == nullptr || topLevel->Toplevel() == nullptr ||
        pointer_ == nullptr) {
        return false;
    }
    // The compositor starts an interactive move only with the serial of a button press. Without a
    // recorded left-button press there is none to give.
    const std::optional<uint32_t> press = pointer_->LeftButtonPress();
    if (!press) {
        return false;
    }
    topLevel->Move(display_->Seat(), *press);
    pointer_->ForgetButtons();
    wl_display_flush(display_->Display());
    return true;
}

void WaylandHost::Present(HWND window, const gdi::Surface& surface,
                          const std::vector<RECT>& parts) {
    WaylandTopLevel* topLevel = Find(window);
    if (topLevel == nullptr) {
        return;
    }
    std::vector<RECT> device;
    device.reserve(parts.size());
    for (const RECT& part : parts) {
        // Parts come in the layer's units and are scaled to the buffer's pixels. At scale 2, {10,
        // 20, 30, 40} becomes {20, 40, 60, 80}.
        device.push_back(ScaledRect(part, surface.Scale()));
    }
    topLevel->Present(surface, device);
    wl_display_flush(display_->Display());
}

void WaylandHost::DisplayLost() {
    wl_display* display = display_->Display();
    const int error = wl_display_get_error(display);
    // _exit skips stdio's own flushing, so pending output is flushed here first.
    std::fflush(nullptr);
    // A protocol error exits with status 1 after naming the error code, interface and object id.
    // Any other error exits with 0.
    if (error == EPROTO) {
        const wl_interface* interface = nullptr;
        uint32_t id = 0;
        const uint32_t code = wl_display_get_protocol_error(display, &interface, &id);
        std::fprintf(stderr, "The Wayland compositor ended the connection: error %u on %s@%u.\n",
                     code, interface != nullptr ? interface->name : "an object", id);
        _exit(1);
    }
    // The compositor went away, as at the end of the session: nothing is torn down through the
    // dead connection, and the process ends at once, as it does when its X server goes.
    _exit(0);
}

void WaylandHost::Pump(int timeout, std::vector<pollfd>& others) {
    wl_display* display = display_->Display();
    // Events already queued must be dispatched before a read can be prepared. Once prepared, every
    // path below either reads or cancels exactly once.
    while (wl_display_prepare_read(display) != 0) {
        if (wl_display_dispatch_pending(display) < 0) {
            DisplayLost();
        }
    }
    // What the connection cannot take now waits for the socket to drain.
    short displayEvents = POLLIN;
    // EAGAIN only means the socket is full: the rest is sent once poll reports POLLOUT. Any other
    // failure ends the program.
    if (wl_display_flush(display) < 0) {
        if (errno != EAGAIN) {
            wl_display_cancel_read(display);
            DisplayLost();
        }
        displayEvents |= POLLOUT;
    }
    // Layout: the display at index 0, the quit descriptor if any, then the caller's descriptors
    // from firstOther on.
    std::vector<pollfd> descriptors{pollfd{wl_display_get_fd(display), displayEvents, 0}};
    if (quitSignal_ >= 0) {
        descriptors.push_back(pollfd{quitSignal_, POLLIN, 0});
    }
    const size_t firstOther = descriptors.size();
    descriptors.insert(descriptors.end(), others.begin(), others.end());
    const int ready = poll(descriptors.data(), descriptors.size(), timeout);
    // Hang-up and error also lead to the read, so that wl_display_read_events reports the failure
    // and DisplayLost follows.
    if (ready > 0 && (descriptors[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
        if (wl_display_read_events(display) < 0) {
            DisplayLost();
        }
    } else {
        wl_display_cancel_read(display);
    }
    // Dispatches whatever the read brought in, calling the listeners.
    if (wl_display_dispatch_pending(display) < 0) {
        DisplayLost();
    }
    for (size_t index = 0; index < others.size(); ++index) {
        // The caller's entries get their results back in place, or 0 when poll timed out or
        // failed.
        others[index].revents = ready > 0 ? descriptors[firstOther + index].revents : 0;
    }
}

void WaylandHost::FinishBatch(const std::vector<pollfd>& others) {
    // Later signals change nothing once the session has ended.
    if (TakeQuitSignal() && !sessionEnded_) {
        // A quit signal ends the program as a log-off does; the program ends on the first one.
        sessionEnded_ = true;
        InputEvent end;
        end.kind = InputEvent::Kind::SessionEnd;
        Raise(end);
    }
    if (keyboard_ != nullptr) {
        keyboard_->Repeat(Clock::now());
    }
    if (clipboard_ != nullptr) {
        clipboard_->Serve(others);
    }
    ContinueClipboardRead();
    for (const auto& [window, topLevel] : windows_) {
        topLevel->PresentWaiting();
    }
    // The loss KeyboardFocusChanged deferred is raised now, as no enter in this batch cancelled
    // it.
    if (focusLossPending_) {
        focusLossPending_ = false;
        InputEvent lost;
        lost.kind = InputEvent::Kind::FocusLost;
        lost.window = desktopFocus_;
        desktopFocus_ = nullptr;
        Raise(lost);
    }
}

bool WaylandHost::Deliver(InputSink& sink) {
    bool delivered = false;
    // The sink may call back into the host, which may queue more input: that is delivered too.
    while (!pending_.empty()) {
        InputEvent event = std::move(pending_.front());
        pending_.pop_front();
        sink.OnInput(event);
        delivered = true;
    }
    return delivered;
}

// A zero timeout: handle whatever is ready now without waiting.
bool WaylandHost::PollInput(InputSink& sink) {
    std::vector<pollfd> others;
    AddClipboardDescriptors(others);
    Pump(0, others);
    FinishBatch(others);
    return Deliver(sink);
}

bool WaylandHost::WaitForInput(InputSink& sink, std::optional<DWORD> deadline) {
    for (;;) {
        if (PollInput(sink)) {
            return true;
        }
        int timeout = -1;
        if (deadline) {
            // The tick count wraps, so the time left is the signed difference.
            const int32_t left = static_cast<int32_t>(*deadline - TickCount());
            // false only when the deadline has passed with nothing delivered.
            if (left <= 0) {
                return false;
            }
            timeout = left;
        }
        if (keyboard_ != nullptr) {
            if (std::optional<Clock::time_point> repeat = keyboard_->NextRepeat()) {
                timeout = Sooner(timeout, MillisecondsUntil(*repeat));
            }
        }
        std::vector<pollfd> others;
        if (clipboard_ != nullptr) {
            if (std::optional<Clock::time_point> end = clipboard_->NextDeadline()) {
                timeout = Sooner(timeout, MillisecondsUntil(*end));
            }
        }
        if (clipboardRead_ != nullptr) {
            timeout =
                Sooner(timeout, static_cast<int>(clipboardRead_->TimeLeft(Clock::now()).count()));
        }
        AddClipboardDescriptors(others);
        // The accessibility bus, when in use, is waited on together with the compositor.
        WaitHook* hook = CurrentWaitHook();
        std::vector<pollfd> hooked;
        if (hook != nullptr) {
            // The hook may add descriptors and shorten the timeout.
            hook->BeforeWait(hooked, timeout);
        }
        const size_t firstHooked = others.size();
        others.insert(others.end(), hooked.begin(), hooked.end());
        Pump(timeout, others);
        // The hook's results are copied back and its entries removed, so FinishBatch sees only the
        // clipboard descriptors it added.
        std::copy(others.begin() + static_cast<ptrdiff_t>(firstHooked), others.end(),
                  hooked.begin());
        others.resize(firstHooked);
        FinishBatch(others);
        // Work done by the hook counts as a reason to return, even with no input for the sink.
        const bool hookWorked = hook != nullptr && hook->AfterWait(hooked);
        if (Deliver(sink) || hookWorked) {
            return true;
        }
    }
}

DWORD WaylandHost::TickCount() {
    return SystemTickCount();
}

UINT WaylandHost::DoubleClickTime() {
    // Read from the session once and cached.
    if (!doubleClickTime_) {
        doubleClickTime_ = SessionDoubleClickTime().value_or(kDefaultDoubleClickTime);
    }
    return *doubleClickTime_;
}

std::optional<std::string> WaylandHost::RequestClipboardText(HWND requester) {
    if (clipboard_ == nullptr) {
        // Without a clipboard the answer is an immediate empty string.
        return std::string();
    }
    if (clipboardRead_ == nullptr) {
        // The clipboard may have changed hands in events not read yet.
        std::vector<pollfd> none;
        Pump(0, none);
        Clipboard::Read read = clipboard_->StartRead();
        if (read.transfer == nullptr) {
            // The text was available at once: it is returned now and no ClipboardText event
            // follows.
            return read.text.value_or(std::string());
        }
        // Otherwise the answer comes later as a ClipboardText event, and the call returns nullopt.
        clipboardRead_ = std::move(read.transfer);
    }
    // Requests made while a read is running share that read; each requester is listed once and
    // gets one answer.
    if (std::find(clipboardRequesters_.begin(), clipboardRequesters_.end(), requester) ==
        clipboardRequesters_.end()) {
        clipboardRequesters_.push_back(requester);
    }
    return std::nullopt;
}

void WaylandHost::AddClipboardDescriptors(std::vector<pollfd>& others) const {
    if (clipboard_ != nullptr) {
        clipboard_->AddDescriptors(others);
    }
    // A negative descriptor is left out of the poll.
    if (clipboardRead_ != nullptr && clipboardRead_->Descriptor() >= 0) {
        others.push_back(pollfd{clipboardRead_->Descriptor(), POLLIN, 0});
    }
}

void WaylandHost::ContinueClipboardRead() {
    if (clipboardRead_ == nullptr) {
        return;
    }
    const ClipboardTransfer::State state = clipboardRead_->Step(Clock::now());
    if (state == ClipboardTransfer::State::Reading) {
        return;
    }
    InputEvent answer;
    answer.kind = InputEvent::Kind::ClipboardText;
    // Failure is anything but Done; whatever text was read, possibly none, is still passed on.
    answer.failed = state != ClipboardTransfer::State::Done;
    answer.text = clipboardRead_->Text().value_or(std::string());
    clipboardRead_.reset();
    // The list is emptied before the answers are raised, so a request made after this starts a new
    // read and a new list.
    for (HWND requester : std::exchange(clipboardRequesters_, {})) {
        answer.window = requester;
        Raise(answer);
    }
}

void WaylandHost::SetClipboardText(const std::string& utf8) {
    if (clipboard_ != nullptr) {
        clipboard_->SetText(utf8, userSerial_);
        wl_display_flush(display_->Display());
    }
}

void WaylandHost::SetCursor(Cursor cursor) {
    // Kept even without a pointer, so a pointer created later takes it up.
    cursor_ = cursor;
    if (pointer_ != nullptr) {
        pointer_->SetCursor(cursor);
        wl_display_flush(display_->Display());
    }
}

std::string WaylandHost::AccessibilityBusAddress() {
    // Read from the session once and cached, even when empty.
    if (!accessibilityBus_) {
        accessibilityBus_ = SessionAccessibilityBusAddress();
    }
    return *accessibilityBus_;
}

}  // namespace layer::host
