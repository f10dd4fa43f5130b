// HeadlessHost: records what the layer shows, composes the screen on demand, and hands out input
// and time only when the test provides them.
#include "platform/host/headless/headless_host.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "common/invariant.h"
#include "platform/api/user32.h"
#include "platform/host/current_host.h"

namespace layer::host {

namespace {

// Set by Install and cleared by that host's destructor, so Installed() returns null once the host
// it names has been destroyed.
HeadlessHost* installedHeadless = nullptr;

// The deadline has come when the clock has reached it; the difference is read as signed so that
// a deadline just after the clock wraps at 2^32 still lies ahead.
bool DeadlineReached(DWORD now, DWORD deadline) {
    // For example, now 5 and deadline 0xFFFFFFF0 differ by 21, so the deadline has passed; now
    // 0xFFFFFFF0 and deadline 5 differ by a negative amount, so it still lies ahead.
    return static_cast<int32_t>(now - deadline) >= 0;
}

// Zero or negative dimensions are raised to 1, so the screen surface is never empty.
SIZE AtLeastOnePixel(SIZE size) {
    return SIZE{std::max<LONG>(size.cx, 1), std::max<LONG>(size.cy, 1)};
}

// Copies the part of source inside sourceRect to target at targetLeft/targetTop, clipped to both.
// The arithmetic is 64-bit so that windows placed far off the screen cannot overflow it.
void CopyPixels(const gdi::Surface& source, const RECT& sourceRect, gdi::Surface& target,
                int64_t targetLeft, int64_t targetTop) {
    // The source rectangle is first clipped to the source surface, then shifted by the target
    // offset and clipped to the target.
    const int64_t sourceLeft = std::max<int64_t>(sourceRect.left, 0);
    const int64_t sourceTop = std::max<int64_t>(sourceRect.top, 0);
    const int64_t sourceRight = std::min<int64_t>(sourceRect.right, source.Width());
    const int64_t sourceBottom = std::min<int64_t>(sourceRect.bottom, source.Height());
    const int64_t left = std::max<int64_t>(targetLeft + sourceLeft, 0);
    const int64_t top = std::max<int64_t>(targetTop + sourceTop, 0);
    const int64_t right = std::min<int64_t>(targetLeft + sourceRight, target.Width());
    const int64_t bottom = std::min<int64_t>(targetTop + sourceBottom, target.Height());
    if (left >= right || top >= bottom) {
        return;
    }
    const size_t width = static_cast<size_t>(right - left);
    // Target row y reads source row y - targetTop from column left - targetLeft, four bytes per
    // pixel; with targetLeft -10 and a target 50 wide, source columns 10 to 59 land in target
    // columns 0 to 49.
    for (int64_t y = top; y < bottom; ++y) {
        const uint32_t* from =
            source.Pixels() + (y - targetTop) * source.Width() + (left - targetLeft);
        std::memcpy(target.Row(static_cast<int>(y)) + left, from, width * 4);
    }
}

// floor(value / scale): a device point left of or above the screen stays outside it.
LONG ToLogical(LONG value, int scale) {
    // Rounds toward minus infinity: -1 at scale 2 gives -1 rather than the 0 that truncation would
    // give, and -4 gives -2.
    return value >= 0 ? value / scale : -((-value + scale - 1) / scale);
}

}  // namespace

// The screen is at least one pixel each way and the scale is clamped to 1 through kLargestScale.
HeadlessHost::HeadlessHost(SIZE screenSize, int scale)
    : screenSize_(AtLeastOnePixel(screenSize)),
      scale_(std::clamp(scale, 1, gdi::Surface::kLargestScale)) {}

// The global is cleared only when it points at this host, so destroying another headless host
// leaves the installed one recorded.
HeadlessHost::~HeadlessHost() {
    if (installedHeadless == this) {
        installedHeadless = nullptr;
    }
}

// host::Install takes ownership and replaces the previous host, destroying it; the returned
// reference stays valid only while this host remains installed.
HeadlessHost& HeadlessHost::Install(SIZE screenSize, int scale) {
    auto fresh = std::make_unique<HeadlessHost>(screenSize, scale);
    HeadlessHost& host = *fresh;
    host::Install(std::move(fresh));
    installedHeadless = &host;
    return host;
}

HeadlessHost* HeadlessHost::Installed() {
    return installedHeadless;
}

// The first mention of a window creates an empty record and appends the window to mentionOrder_,
// so that list holds each known window once, in the order it was first mentioned.
HeadlessHost::TopLevel& HeadlessHost::Record(HWND window) {
    auto [entry, inserted] = topLevels_.try_emplace(window);
    if (inserted) {
        mentionOrder_.push_back(window);
    }
    return entry->second;
}

void HeadlessHost::UpdateTopLevel(HWND window, const TopLevelInfo& info) {
    Record(window).info = info;
    screenStale_ = true;
}

// iconSizes keeps only the valid icons, while iconSize is that of the first icon and is 0x0 when
// the first one is invalid, even if a later one is valid.
void HeadlessHost::SetTopLevelIcons(HWND window, const std::vector<IconPixels>& icons) {
    TopLevel& record = Record(window);
    record.iconSizes.clear();
    for (const IconPixels& icon : icons) {
        if (icon.Valid()) {
            record.iconSizes.push_back(SIZE{icon.width, icon.height});
        }
    }
    record.iconSize = !icons.empty() && icons.front().Valid()
                          ? SIZE{icons.front().width, icons.front().height}
                          : SIZE{0, 0};
}

// An unknown window returns without marking the screen stale; a known one is also dropped from the
// mention order, the keyboard focus and the z-order.
void HeadlessHost::DestroyTopLevel(HWND window) {
    if (topLevels_.erase(window) == 0) {
        return;
    }
    std::erase(mentionOrder_, window);
    if (keyboardFocus_ == window) {
        keyboardFocus_ = nullptr;
    }
    std::erase(zOrderTopFirst_, window);
    screenStale_ = true;
}

void HeadlessHost::SetZOrder(const std::vector<HWND>& topToBottom) {
    zOrderTopFirst_ = topToBottom;
    screenStale_ = true;
}

// The shown copy matches the presented surface's logical size and scale; dirty parts are logical
// and scaled to device pixels for copying. lastDirty is the logical bounding box of the non-empty
// parts, so (0,0,10,10) and (20,5,30,8) give (0,0,30,10), and it is all zeros when none is
// non-empty.
void HeadlessHost::Present(HWND window, const gdi::Surface& surface,
                           const std::vector<RECT>& parts) {
    TopLevel& record = Record(window);
    const int scale = surface.Scale();
    if (record.shown == nullptr) {
        record.shown =
            std::make_unique<gdi::Surface>(surface.LogicalWidth(), surface.LogicalHeight(),
                                           gdi::Surface::RowOrder::TopDown, scale);
    } else {
        record.shown->Resize(surface.LogicalWidth(), surface.LogicalHeight(), scale);
    }
    RECT bounds{0, 0, 0, 0};
    for (const RECT& dirty : parts) {
        const RECT deviceDirty{dirty.left * scale, dirty.top * scale, dirty.right * scale,
                               dirty.bottom * scale};
        CopyPixels(surface, deviceDirty, *record.shown, 0, 0);
        if (dirty.left < dirty.right && dirty.top < dirty.bottom) {
            bounds = bounds.left >= bounds.right || bounds.top >= bounds.bottom
                         ? dirty
                         : RECT{std::min(bounds.left, dirty.left), std::min(bounds.top, dirty.top),
                                std::max(bounds.right, dirty.right),
                                std::max(bounds.bottom, dirty.bottom)};
        }
    }
    ++record.presentCount;
    record.lastDirty = bounds;
    screenStale_ = true;
}

void HeadlessHost::QueueInput(const InputEvent& event) {
    queue_.push_back(event);
}

bool HeadlessHost::MoveByDesktop(HWND window, bool byKeyboard) {
    if (!desktopMoves_) {
        return false;
    }
    desktopMovesTaken_.push_back(DesktopMove{window, byKeyboard});
    return true;
}

// The composed screen is discarded so that it is recreated at the new size, and a ScreenChanged
// event is queued for the layer.
void HeadlessHost::ChangeScreenSize(SIZE screenSize) {
    screenSize_ = SIZE{std::max<LONG>(screenSize.cx, 1), std::max<LONG>(screenSize.cy, 1)};
    screen_.reset();
    screenStale_ = true;
    InputEvent news;
    news.kind = InputEvent::Kind::ScreenChanged;
    QueueInput(news);
}

// Every request is counted. Without holdClipboard_ the stored text answers at once; otherwise the
// requester is remembered once, however often it asks, and gets its answer from AnswerClipboard.
std::optional<std::string> HeadlessHost::RequestClipboardText(HWND requester) {
    ++clipboardRequests_;
    if (!holdClipboard_) {
        return clipboard_;
    }
    if (std::find(clipboardRequesters_.begin(), clipboardRequesters_.end(), requester) ==
        clipboardRequesters_.end()) {
        clipboardRequesters_.push_back(requester);
    }
    return std::nullopt;
}

void HeadlessHost::AnswerClipboard(bool succeed) {
    // std::exchange empties the pending list first, so each waiting window gets exactly one
    // ClipboardText event; on failure the text is left unset and failed is true.
    for (HWND requester : std::exchange(clipboardRequesters_, {})) {
        InputEvent answer;
        answer.kind = InputEvent::Kind::ClipboardText;
        answer.window = requester;
        answer.failed = !succeed;
        if (succeed) {
            answer.text = clipboard_;
        }
        QueueInput(answer);
    }
}

bool HeadlessHost::PollInput(InputSink& sink) {
    // One event per poll: the layer takes the messages of each event before the next one
    // arrives, as it would when a person's presses reach it one after another, so that the key
    // and button state it reports belongs to the message being handled.
    if (queue_.empty()) {
        return false;
    }
    InputEvent event = std::move(queue_.front());
    queue_.pop_front();
    // Queued points are in device pixels and reach the layer as logical ones, rounded down.
    event.point = POINT{ToLogical(event.point.x, scale_), ToLogical(event.point.y, scale_)};
    sink.OnInput(event);
    return true;
}

// Each pass delivers a queued event if there is one, else returns false once the deadline is
// reached, else runs one scenario step; it also returns false when the runner has no step to run.
bool HeadlessHost::WaitForInput(InputSink& sink, std::optional<DWORD> deadline) {
    for (;;) {
        if (PollInput(sink)) {
            return true;
        }
        if (deadline.has_value() && DeadlineReached(tickCount_, *deadline)) {
            return false;
        }
        CHECK_INVARIANT(runner_ != nullptr,
                        "HeadlessHost: the GUI thread waits for input (%s%lu) but no scenario is "
                        "running, so neither input nor time can ever arrive.",
                        deadline.has_value() ? "until tick " : "without deadline, tick ",
                        static_cast<unsigned long>(deadline.value_or(tickCount_)));
        if (!runner_->RunNextStep(deadline)) {
            return false;
        }
    }
}

const HeadlessHost::TopLevel* HeadlessHost::FindTopLevel(HWND window) const {
    auto found = topLevels_.find(window);
    return found != topLevels_.end() ? &found->second : nullptr;
}

std::vector<HWND> HeadlessHost::TopLevelWindows() const {
    return mentionOrder_;
}

// The result runs from bottom to top. Reversing zOrderTopFirst_ puts its bottom first; unknown and
// invisible windows are skipped, and a window listed twice is kept once, at its lower place.
std::vector<HWND> HeadlessHost::ComposeOrder() const {
    // The windows in the z-order the layer gave come first from the bottom; a visible window it
    // has not placed yet is shown above them, the most recently mentioned on top, as a new
    // window appears above the others.
    std::vector<HWND> order;
    for (auto window = zOrderTopFirst_.rbegin(); window != zOrderTopFirst_.rend(); ++window) {
        const TopLevel* record = FindTopLevel(*window);
        if (record != nullptr && record->info.visible &&
            std::find(order.begin(), order.end(), *window) == order.end()) {
            order.push_back(*window);
        }
    }
    for (HWND window : mentionOrder_) {
        const bool placed = std::find(zOrderTopFirst_.begin(), zOrderTopFirst_.end(), window) !=
                            zOrderTopFirst_.end();
        // at() finds each window because Record and DestroyTopLevel add to and remove from
        // mentionOrder_ and topLevels_ together.
        if (!placed && topLevels_.at(window).info.visible) {
            order.push_back(window);
        }
    }
    return order;
}

// The whole device-sized screen is painted with the desktop colour, then windows are copied from
// bottom to top so that higher ones cover lower ones, each at its logical position times the
// scale. Windows never presented are skipped.
void HeadlessHost::Compose() {
    if (screen_ == nullptr) {
        screen_ = std::make_unique<gdi::Surface>(screenSize_.cx, screenSize_.cy,
                                                 gdi::Surface::RowOrder::TopDown, scale_);
    }
    const uint32_t desktop = gdi::PixelFromColorRef(GetSysColor(COLOR_BACKGROUND));
    std::fill(screen_->Pixels(),
              screen_->Pixels() + static_cast<size_t>(screen_->Width()) * screen_->Height(),
              desktop);
    for (HWND window : ComposeOrder()) {
        const TopLevel& record = topLevels_.at(window);
        if (record.shown == nullptr) {
            continue;
        }
        const RECT whole{0, 0, record.shown->Width(), record.shown->Height()};
        CopyPixels(*record.shown, whole, *screen_, int64_t{record.info.screenRect.left} * scale_,
                   int64_t{record.info.screenRect.top} * scale_);
    }
    screenStale_ = false;
}

// Composition happens only when something changed since the last one, or before the first.
const gdi::Surface& HeadlessHost::Screen() {
    if (screenStale_ || screen_ == nullptr) {
        Compose();
    }
    return *screen_;
}

COLORREF HeadlessHost::ScreenPixel(int x, int y) {
    return gdi::ColorRefFromPixel(Screen().PixelAt(x, y));
}

}  // namespace layer::host
