// The native Wayland host: each visible top-level window is an xdg toplevel (or, for menus, an
// xdg popup) with the layer's own frame and pixels in shared memory at the compositor's scale;
// input comes from the seat, the clipboard from its data device. A client of its own on
// libwayland-client, libxkbcommon and libwayland-cursor.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/host.h"
#include "platform/host/wayland/clipboard.h"
#include "platform/host/wayland/cursor_images.h"
#include "platform/host/wayland/input_target.h"
#include "platform/host/wayland/text_input.h"
#include "platform/host/wayland/wayland_display.h"
#include "platform/host/wayland/wayland_keyboard.h"
#include "platform/host/wayland/wayland_pointer.h"
#include "platform/host/wayland/wayland_top_level.h"

namespace layer::host {

// Connects to the compositor of WAYLAND_DISPLAY (or WAYLAND_SOCKET); null, with the reason on
// stderr, when there is none or it cannot show the program's windows.
std::unique_ptr<DisplayBackend> CreateWaylandHost();

class WaylandHost : public DisplayBackend, private InputTarget {
  public:
    explicit WaylandHost(std::unique_ptr<WaylandDisplay> display);
    WaylandHost(const WaylandHost&) = delete;
    WaylandHost& operator=(const WaylandHost&) = delete;
    ~WaylandHost() override;

    // The first output's logical size. Wayland has no global coordinates: the layer's screen is
    // its own frame of reference, and placing windows on the real screen is the compositor's.
    SIZE ScreenSize() const override;
    int Scale() const override { return scale_; }

    void UpdateTopLevel(HWND window, const TopLevelInfo& info) override;
    bool HasTopLevel(HWND window) const override { return Find(window) != nullptr; }
    // The compositor takes the icon from the desktop entry that the windows' app_id names.
    void SetTopLevelIcons(HWND, const std::vector<IconPixels>&) override {}
    void DestroyTopLevel(HWND window) override;
    // Only the compositor moves the keyboard between windows on Wayland.
    void ActivateTopLevel(HWND) override {}
    bool MoveByDesktop(HWND window, bool byKeyboard) override;
    // The compositor stacks the windows; dialogs and menus stay above the window they belong to.
    void SetZOrder(const std::vector<HWND>&) override {}
    using DisplayBackend::Present;
    void Present(HWND window, const gdi::Surface& surface, const std::vector<RECT>& parts) override;

    bool PollInput(InputSink& sink) override;
    bool WaitForInput(InputSink& sink, std::optional<DWORD> deadline) override;

    DWORD TickCount() override;
    UINT DoubleClickTime() override;

    std::optional<std::string> RequestClipboardText(HWND requester) override;
    void SetClipboardText(const std::string& utf8) override;
    void SetCursor(Cursor cursor) override;

    std::string AccessibilityBusAddress() override;

  private:
    // InputTarget
    const WaylandTopLevel* WindowOn(wl_surface* surface) const override;
    void Raise(const InputEvent& event) override { pending_.push_back(event); }
    void NoteUserSerial(uint32_t serial) override { userSerial_ = serial; }
    void KeyboardFocusChanged() override;

    WaylandTopLevel* Find(HWND window) const;
    void SeatCapabilities(uint32_t capabilities);
    // Sends what is queued for the compositor, waits up to timeout milliseconds (0: not at all,
    // -1: without end) for its events or the other descriptors, and dispatches what came.
    void Pump(int timeout, std::vector<pollfd>& others);
    // The work after a batch of the compositor's events: quit signals, key repeat, clipboard
    // copies, presents that waited for a buffer, a keyboard that left for good.
    void FinishBatch(const std::vector<pollfd>& others);
    // The clipboard's descriptors to wait on: the copies being written, the text being read.
    void AddClipboardDescriptors(std::vector<pollfd>& others) const;
    // Reads what the owner of the clipboard has sent; once the read ends, each window that asked
    // for the text hears the answer.
    void ContinueClipboardRead();
    bool Deliver(InputSink& sink);
    // The window being hidden or destroyed no longer has the pointer or the keyboard.
    void SurfaceGone(wl_surface* surface);
    // A menu goes from the compositor before the window it is placed against, which may not go
    // first.
    void HideMenusOf(HWND window);
    [[noreturn]] void DisplayLost();

    std::unique_ptr<WaylandDisplay> display_;
    int scale_;
    std::map<HWND, std::unique_ptr<WaylandTopLevel>> windows_;
    CursorImages cursors_;
    Cursor cursor_ = Cursor::Arrow;
    std::unique_ptr<WaylandPointer> pointer_;
    std::unique_ptr<WaylandKeyboard> keyboard_;
    std::unique_ptr<TextInput> textInput_;
    std::unique_ptr<Clipboard> clipboard_;
    std::deque<InputEvent> pending_;
    uint32_t userSerial_ = 0;
    // The program's window with the keyboard as last reported to the layer; a popup menu's
    // keyboard counts as its owner's. A leave is reported only once the batch of events it came
    // in shows no enter of the same window (a menu opening moves the keyboard to itself).
    HWND desktopFocus_ = nullptr;
    bool focusLossPending_ = false;
    int quitSignal_ = -1;
    bool sessionEnded_ = false;
    std::optional<UINT> doubleClickTime_;
    std::optional<std::string> accessibilityBus_;
    std::unique_ptr<ClipboardTransfer> clipboardRead_;  // another program's text, being read
    std::vector<HWND> clipboardRequesters_;
};

}  // namespace layer::host
