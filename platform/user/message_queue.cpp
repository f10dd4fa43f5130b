// Retrieving messages in the documented order: posted messages, input, WM_QUIT, WM_PAINT (only
// when nothing else is pending), timers. Waiting happens in the host, never by polling.
#include "platform/user/message_queue.h"

#include <algorithm>
#include <cstdlib>

#include "common/invariant.h"
#include "platform/api/kernel32.h"
#include "platform/host/current_host.h"
#include "platform/host/host.h"
#include "platform/user/input_router.h"
#include "platform/user/message_filter.h"
#include "platform/user/paint_scheduler.h"
#include "platform/user/top_level_display.h"
#include "platform/user/window.h"

namespace layer::user {

namespace {

// Compares by signed difference so that the tick counter wrapping past 2^32 still orders
// correctly: with due 0xFFFFFFF0 and now 0x10 the difference is 0x20, which is not negative, so
// the timer is due.
bool IsDue(DWORD due, DWORD now) {
    return static_cast<int32_t>(now - due) >= 0;
}

}  // namespace

MessageQueue& MessageQueue::Instance() {
    static MessageQueue queue;
    return queue;
}

// Time and cursor position are taken when the message is queued, and Retrieve later copies them
// into lastTime_ and lastPoint_.
void MessageQueue::Stamp(MSG& message) {
    message.time = GetTickCount();
    message.pt = InputRouter::Instance().CursorPosition();
}

void MessageQueue::Post(const MSG& message) {
    MSG stamped = message;
    Stamp(stamped);
    posted_.push_back(stamped);
}

// Only a flag and a code are stored, so a second call before retrieval replaces the exit code;
// Retrieve builds WM_QUIT from them when nothing else is pending.
void MessageQueue::PostQuit(int exitCode) {
    quitPending_ = true;
    quitCode_ = exitCode;
}

bool MessageQueue::TakeTimer(MSG& out, HWND filter, UINT first, UINT last, bool remove) {
    DWORD now = GetTickCount();
    // Timers are checked in creation order, and at most one due timer that passes the filter is
    // returned per call.
    for (Timer& timer : timers_) {
        if (!IsDue(timer.due, now)) {
            continue;
        }
        MSG message{};
        message.hwnd = timer.window;
        message.message = WM_TIMER;
        message.wParam = timer.id;
        // The callback travels in lParam so that DispatchMessageA can call it instead of the
        // window procedure; a null callback sends the message to the window.
        message.lParam = reinterpret_cast<LPARAM>(timer.callback);
        if (!MatchesFilter(message, filter, first, last)) {
            continue;
        }
        Stamp(message);
        out = message;
        // Without remove the due time stays as it is, so a later peek returns the same timer
        // message again.
        if (remove) {
            // A timer's messages do not pile up: the next one is due a full period from now.
            timer.due = now + timer.elapse;
        }
        return true;
    }
    return false;
}

std::optional<DWORD> MessageQueue::NextTimerDeadline() const {
    std::optional<DWORD> next;
    DWORD now = GetTickCount();
    for (const Timer& timer : timers_) {
        // Deadlines are ranked by their signed distance from now, so an overdue timer (negative
        // distance) ranks before any future one and counter wraparound does not upset the order.
        if (!next || static_cast<int32_t>(timer.due - now) < static_cast<int32_t>(*next - now)) {
            next = timer.due;
        }
    }
    return next;
}

void MessageQueue::PollHost() {
    if (host::DisplayBackend* host = host::Current()) {
        host->PollInput(InputRouter::Instance());
    }
}

bool MessageQueue::Retrieve(MSG& out, HWND filter, UINT first, UINT last, bool remove, bool wait) {
    for (;;) {
        // Each pass polls the host first, so that fresh input is in the router before the sources
        // are tried in priority order.
        PollHost();
        bool found = TakeMatching(posted_, out, filter, first, last, remove);
        bool fromInput = false;
        if (!found) {
            found = fromInput = InputRouter::Instance().TakeInput(out, filter, first, last, remove);
        }
        if (!found && quitPending_) {
            MSG quit{};
            quit.message = WM_QUIT;
            quit.wParam = static_cast<WPARAM>(quitCode_);
            // WM_QUIT has no window, so a -1 filter is turned into null for the range check; the
            // second test then keeps quit from any filter naming a specific window.
            if (MatchesFilter(quit, filter == reinterpret_cast<HWND>(-1) ? nullptr : filter, first,
                              last) &&
                (filter == nullptr || filter == reinterpret_cast<HWND>(-1))) {
                Stamp(quit);
                out = quit;
                if (remove) {
                    quitPending_ = false;
                }
                found = true;
            }
        }
        if (!found) {
            // WM_PAINT is not removed even with remove set; the window stays eligible until its
            // update region, internal paint flag and pending frame are all cleared.
            if (HWND paint = FindWindowNeedingPaint(filter)) {
                MSG message{};
                message.hwnd = paint;
                message.message = WM_PAINT;
                if (MatchesFilter(message, filter, first, last)) {
                    Stamp(message);
                    out = message;
                    found = true;
                }
            }
        }
        if (!found) {
            found = TakeTimer(out, filter, first, last, remove);
        }
        if (found) {
            // Only a removed message updates the values behind GetMessageTime and GetMessagePos; a
            // peek leaves them unchanged.
            if (remove) {
                lastTime_ = out.time;
                lastPoint_ = out.pt;
                if (fromInput) {
                    // The router hears only about input it handed out that was actually taken from
                    // the queue.
                    InputRouter::Instance().Retrieved(out);
                }
            }
            return true;
        }
        if (!wait) {
            // Damage is presented before reporting nothing, so that drawing becomes visible even
            // for callers that never wait.
            TopLevelDisplay::Instance().PresentDamage();
            return false;
        }
        // After waking the loop starts over, because the wakeup may have come from a source that
        // does not pass the filter.
        WaitForAnything();
    }
}

void MessageQueue::WaitForAnything() {
    TopLevelDisplay::Instance().PresentDamage();
    std::optional<DWORD> deadline = NextTimerDeadline();
    host::DisplayBackend* host = host::Current();
    // Without a host only a timer can end the wait, so waiting with no timer running is an
    // invariant failure.
    if (host == nullptr) {
        CHECK_INVARIANT(
            deadline.has_value(),
            "message queue: GetMessageA would wait forever: there is no host to deliver "
            "input and no timer is running");
        DWORD now = GetTickCount();
        if (!IsDue(*deadline, now)) {
            // Sleeps for the remaining ticks: with the deadline at 1500 and now at 1200 it sleeps
            // 300 milliseconds.
            Sleep(*deadline - now);
        }
        return;
    }
    host->WaitForInput(InputRouter::Instance(), deadline);
}

UINT_PTR MessageQueue::SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC callback) {
    // Periods are kept between the documented minimum and maximum.
    elapse = std::clamp<UINT>(elapse, 10u, 0x7FFFFFFFu);
    if (window == nullptr) {
        // Thread timers get a fresh identifier unless an existing one is being reset.
        auto existing = std::find_if(timers_.begin(), timers_.end(), [&](const Timer& timer) {
            return timer.window == nullptr && timer.id == id && id != 0;
        });
        if (existing == timers_.end()) {
            // A new thread timer takes the counter's next value and ignores the requested id, so
            // successive new thread timers get 1, 2, 3.
            id = nextTimerId_++;
        }
    }
    DWORD due = GetTickCount() + elapse;
    for (Timer& timer : timers_) {
        if (timer.window == window && timer.id == id) {
            timer.elapse = elapse;
            timer.due = due;
            timer.callback = callback;
            // Resetting a window timer reports 1 rather than its id.
            return window == nullptr ? id : 1;
        }
    }
    timers_.push_back(Timer{window, id, elapse, due, callback});
    // A window timer with id 0 still reports 1, so that success is not read as the failure value
    // 0.
    return window == nullptr ? id : (id != 0 ? id : 1);
}

bool MessageQueue::KillTimer(HWND window, UINT_PTR id) {
    size_t removed = std::erase_if(
        timers_, [&](const Timer& timer) { return timer.window == window && timer.id == id; });
    // A WM_TIMER that was already retrieved cannot be recalled; none are kept queued.
    return removed > 0;
}

// Only messages whose window is exactly this one are dropped; messages of its children stay
// queued.
void MessageQueue::ForgetWindow(HWND window) {
    auto ofWindow = [&](const MSG& message) { return message.hwnd == window; };
    std::erase_if(posted_, ofWindow);
    InputRouter::Instance().DropInput(window);
    std::erase_if(timers_, [&](const Timer& timer) { return timer.window == window; });
}

}  // namespace layer::user
