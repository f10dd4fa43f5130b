// The headless host: a virtual screen for tests. It records what the layer shows, composes the
// visible top-level windows on demand, and takes its input and its clock from the test. With a
// scale above 1 it plays a high-DPI screen: its pixels and the points of the input a test queues
// are device pixels, and the layer sees them divided by the scale.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/headless/step_runner.h"
#include "platform/host/host.h"

namespace layer::host {

class HeadlessHost : public DisplayBackend {
  public:
    static constexpr SIZE kDefaultScreenSize{1024, 768};
    // The tick count a fresh host starts at: one minute after the virtual boot.
    static constexpr DWORD kInitialTickCount = 60000;
    static constexpr UINT kDoubleClickTime = 500;

    // What the host knows of one top-level window.
    struct TopLevel {
        TopLevelInfo info;
        // The pixels shown on the screen: what Present handed over, inside the dirty rectangles.
        std::unique_ptr<gdi::Surface> shown;
        int presentCount = 0;
        RECT lastDirty{0, 0, 0, 0};   // the bounds of the last present's parts
        SIZE iconSize{0, 0};          // of the first image, the one shown where only one can be
        std::vector<SIZE> iconSizes;  // of every image, in the order given
    };

    // Screen sizes (logical pixels) below 1 x 1 give a 1 x 1 screen; the scale is kept within
    // 1 to gdi::Surface::kLargestScale.
    explicit HeadlessHost(SIZE screenSize = kDefaultScreenSize, int scale = 1);
    ~HeadlessHost() override;

    // Creates a fresh headless host, installs it as the layer's host and returns it. The
    // previous host, if any, is destroyed.
    static HeadlessHost& Install(SIZE screenSize = kDefaultScreenSize, int scale = 1);
    // The installed headless host, or null when the installed host is another one or none.
    static HeadlessHost* Installed();

    // DisplayBackend operations.
    SIZE ScreenSize() const override { return screenSize_; }
    int Scale() const override { return scale_; }
    void UpdateTopLevel(HWND window, const TopLevelInfo& info) override;
    void SetTopLevelIcons(HWND window, const std::vector<IconPixels>& icons) override;
    void DestroyTopLevel(HWND window) override;
    void ActivateTopLevel(HWND window) override { keyboardFocus_ = window; }
    void SetZOrder(const std::vector<HWND>& topToBottom) override;
    using DisplayBackend::Present;
    void Present(HWND window, const gdi::Surface& surface, const std::vector<RECT>& parts) override;
    bool PollInput(InputSink& sink) override;
    bool WaitForInput(InputSink& sink, std::optional<DWORD> deadline) override;
    DWORD TickCount() override { return tickCount_; }
    UINT DoubleClickTime() override { return kDoubleClickTime; }
    std::optional<std::string> RequestClipboardText(HWND requester) override;
    void SetClipboardText(const std::string& utf8) override { clipboard_ = utf8; }
    void SetCursor(Cursor cursor) override { cursor_ = cursor; }
    bool MoveByDesktop(HWND window, bool byKeyboard) override;

    // What tests do and read.
    // Queues input. Each poll or wait hands the layer the oldest queued event, one at a time.
    // Points (mouse and moves) are device pixels of the screen.
    void QueueInput(const InputEvent& event);
    size_t QueuedInputCount() const { return queue_.size(); }
    void SetTickCount(DWORD tickCount) { tickCount_ = tickCount; }
    // Gives the screen a new size (logical pixels) and queues the news for the layer.
    void ChangeScreenSize(SIZE screenSize);
    // Moves the clock forward, wrapping at 2^32 as the system's does.
    void AdvanceTickCount(DWORD milliseconds) { tickCount_ += milliseconds; }
    // Runs scenario steps whenever the GUI thread would wait; null removes the runner.
    void SetStepRunner(StepRunner* runner) { runner_ = runner; }
    StepRunner* CurrentStepRunner() const { return runner_; }

    const std::string& ClipboardText() const { return clipboard_; }
    // While held, the clipboard answers as another program's does: later, as ClipboardText input
    // that the test queues with AnswerClipboard.
    void HoldClipboardAnswers(bool hold) { holdClipboard_ = hold; }
    size_t HeldClipboardRequests() const { return clipboardRequesters_.size(); }
    // How many times the layer asked for the clipboard's text.
    int ClipboardRequestCount() const { return clipboardRequests_; }
    // Queues the answer for every window that asked while the answers were held: the clipboard's
    // text, or a failure.
    void AnswerClipboard(bool succeed = true);

    // While set, the host plays a window manager that moves windows itself: it takes every move
    // the layer hands it, and records it.
    void SetDesktopMoves(bool moves) { desktopMoves_ = moves; }
    struct DesktopMove {
        HWND window = nullptr;
        bool byKeyboard = false;
    };
    const std::vector<DesktopMove>& DesktopMovesTaken() const { return desktopMovesTaken_; }

    Cursor CurrentCursor() const { return cursor_; }
    // The window the layer last gave the desktop's keyboard focus; null before any and after
    // that window is destroyed.
    HWND KeyboardFocus() const { return keyboardFocus_; }
    // The window's record, or null when the host does not know the window.
    const TopLevel* FindTopLevel(HWND window) const;
    // The windows the layer has told about and not destroyed, in order of first mention.
    std::vector<HWND> TopLevelWindows() const;
    // The visible windows that the screen shows, bottom first.
    std::vector<HWND> ComposeOrder() const;
    // The screen as a person would see it, in device pixels: the desktop with the visible windows
    // on it. The reference stays valid until the next change reaches the host.
    const gdi::Surface& Screen();
    // One device pixel of the screen, as a COLORREF; 0 outside the screen.
    COLORREF ScreenPixel(int x, int y);

  private:
    TopLevel& Record(HWND window);
    void Compose();

    SIZE screenSize_;
    int scale_;
    DWORD tickCount_ = kInitialTickCount;
    std::string clipboard_;
    bool holdClipboard_ = false;
    std::vector<HWND> clipboardRequesters_;
    int clipboardRequests_ = 0;
    bool desktopMoves_ = false;
    std::vector<DesktopMove> desktopMovesTaken_;
    Cursor cursor_ = Cursor::Arrow;
    HWND keyboardFocus_ = nullptr;
    std::deque<InputEvent> queue_;
    StepRunner* runner_ = nullptr;

    std::map<HWND, TopLevel> topLevels_;
    std::vector<HWND> mentionOrder_;
    std::vector<HWND> zOrderTopFirst_;

    std::unique_ptr<gdi::Surface> screen_;
    bool screenStale_ = true;
};

}  // namespace layer::host
