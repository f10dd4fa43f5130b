// The display backend behind the layer (DisplayBackend): the screen, top-level surfaces on it,
// input, the clock, the clipboard and the cursor. Its implementations are the hosts: wayland/ (a
// Wayland client of its own), sdl/ (real windows on X11, with the X11 helpers in x11/) and
// headless/ (tests); current_host.cpp picks one from its table. The layer calls the host; the host
// calls back only through the InputSink it is handed.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/api/types.h"
#include "platform/gdi/surface.h"

namespace layer::host {

enum class Cursor { Arrow, IBeam, Wait, Cross, SizeAll, Hand, No };

// A key as the desktop describes it, for assistive technologies, which match their commands
// against it: on X11 the keysym, the keycode, the modifier state and the server's time. Zero when
// the host has no such description.
struct DesktopKey {
    uint32_t keySym = 0;
    uint32_t keyCode = 0;
    uint32_t state = 0;
    uint32_t time = 0;
    std::string text;  // UTF-8, what the key types, if anything
    std::string name;  // the keysym's name ("Insert", "KP_Enter", "h")
};

// One piece of input, as the host saw it. Mouse points are in screen coordinates, in the
// logical pixels the program sees (device pixels divided by the scale).
struct InputEvent {
    enum class Kind {
        MouseMove,      // point
        ButtonDown,     // point, button
        ButtonUp,       // point, button
        KeyDown,        // virtualKey, scanCode, repeat, extended
        KeyUp,          // virtualKey, scanCode, extended
        Text,           // text: UTF-8, typed or from an input method; never tied to a key-down
        FocusGained,    // window: a top-level window got the desktop's keyboard focus
        FocusLost,      // window: it lost it
        CloseRequest,   // window: the desktop asked to close it
        SessionEnd,     // log-off, shutdown, SIGTERM, or the host's quit request
        Moved,          // window: moved by the desktop; point is its new top-left
        ClipboardText,  // window: the clipboard's text it asked for (text), or failed
        ScreenChanged,  // the screen's size changed; ScreenSize() has the new one
    };
    Kind kind = Kind::MouseMove;
    HWND window = nullptr;
    POINT point{0, 0};
    int button = 0;  // 1 left, 2 right, 3 middle
    UINT virtualKey = 0;
    UINT scanCode = 0;
    bool repeat = false;
    bool extended = false;
    std::string text;
    bool failed = false;    // ClipboardText: the owner refused, stopped answering or sent too much
    DesktopKey desktopKey;  // KeyDown and KeyUp
};

// Where the host delivers input: the layer's input queue.
class InputSink {
  public:
    virtual ~InputSink() = default;
    virtual void OnInput(const InputEvent& event) = 0;
};

// One image of an icon: 0xAARRGGBB pixels, top row first.
struct IconPixels {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;

    bool Valid() const {
        return width > 0 && height > 0 &&
               argb.size() == static_cast<size_t>(width) * static_cast<size_t>(height);
    }
};

// What the host needs to know to show one top-level window.
struct TopLevelInfo {
    RECT screenRect{0, 0, 0, 0};  // outer rectangle on the screen
    bool visible = false;
    bool taskbar = true;  // owner-less windows get a taskbar entry
    // This change shows the window and makes it the active one: the host may let the show itself
    // take the keyboard. A window shown without it must not take the keyboard.
    bool activating = false;
    // A menu or similar popup: the desktop neither frames it nor gives it the keyboard. Fixed
    // when the host first hears of the window.
    bool popupMenu = false;
    // The program's window this one belongs to: its owner, or, for an owner-less window shown
    // while that window is disabled (a task-modal box), the active window. The desktop keeps it
    // above that window, and where the desktop places windows itself it places it over it. Hosts
    // take it as it is when the window is first shown.
    HWND owner = nullptr;
    // Kept above every window that is not (WS_EX_TOPMOST), also by the desktop's window manager.
    bool topmost = false;
    std::string titleUtf8;
};

class DisplayBackend {
  public:
    virtual ~DisplayBackend() = default;

    // The screen in logical pixels: its device size divided by Scale().
    virtual SIZE ScreenSize() const = 0;
    // Device pixels per logical pixel each way (1 to 4), fixed while the host lives: top-level
    // surfaces are made at this scale and presented in device pixels.
    virtual int Scale() const = 0;

    // Creates the host's side of a top-level window on first call, then follows its changes.
    virtual void UpdateTopLevel(HWND window, const TopLevelInfo& info) = 0;
    // Whether the host has its side of the window: false when UpdateTopLevel could not make it
    // (the display refused a new window, or there was no memory for it).
    virtual bool HasTopLevel(HWND /*window*/) const { return true; }
    // The window's icon in the sizes the desktop may choose from; the first is the one to show
    // where only one can be. An empty list removes the icon.
    virtual void SetTopLevelIcons(HWND window, const std::vector<IconPixels>& icons) = 0;
    virtual void DestroyTopLevel(HWND window) = 0;
    // Makes the surface a window the host knows draws into: width x height logical pixels at the
    // host's scale, all black. A host may place it in memory of its own (the window's
    // framebuffer), so that presenting copies nothing; it then moves the pixels into the
    // surface's own memory before it lets that memory go.
    virtual std::unique_ptr<gdi::Surface> CreateSurface(HWND /*window*/, int width, int height) {
        return std::make_unique<gdi::Surface>(width, height, gdi::Surface::RowOrder::TopDown,
                                              Scale());
    }
    // The layer made this window the active one: it gets the desktop's keyboard focus, at once
    // when it is shown, else as soon as it is. Windows shown without activation never take it.
    virtual void ActivateTopLevel(HWND window) = 0;
    // Hands the window to the desktop's own interactive move, as a press on its caption or the
    // system menu's Move asks: by the pointer while the left button that pressed is still held,
    // else by the keyboard. True when the desktop took the move; its result comes back as Moved
    // input. False where no window manager moves windows (a bare X server), and the layer moves
    // the window itself.
    virtual bool MoveByDesktop(HWND /*window*/, bool /*byKeyboard*/) { return false; }
    // The visible top-level windows, topmost first.
    virtual void SetZOrder(const std::vector<HWND>& topToBottom) = 0;
    // The window's pixels changed inside the parts (window coordinates, logical pixels, not
    // overlapping): show them, all in one frame.
    virtual void Present(HWND window, const gdi::Surface& surface,
                         const std::vector<RECT>& parts) = 0;
    // The same for one rectangle.
    void Present(HWND window, const gdi::Surface& surface, const RECT& dirty) {
        Present(window, surface, std::vector<RECT>{dirty});
    }

    // Delivers all input that is waiting, without blocking. True when it delivered any.
    virtual bool PollInput(InputSink& sink) = 0;
    // Blocks until input arrives (and delivers it) or the tick count reaches deadline. True when
    // it delivered input.
    virtual bool WaitForInput(InputSink& sink, std::optional<DWORD> deadline) = 0;

    // Milliseconds since the system started, wrapping at 2^32.
    virtual DWORD TickCount() = 0;
    virtual UINT DoubleClickTime() = 0;

    // The clipboard's text (UTF-8) when the host has it at once: the clipboard is empty, the
    // program owns it, or the host keeps it itself. Otherwise nothing, and the host asks the owner
    // without waiting for it; the answer comes later as ClipboardText input for each window that
    // asked meanwhile, whatever the owner does (it may refuse, never answer, or send too much).
    virtual std::optional<std::string> RequestClipboardText(HWND requester) = 0;
    virtual void SetClipboardText(const std::string& utf8) = 0;
    virtual void SetCursor(Cursor cursor) = 0;

    // The session ends and the process with it, right after the windows hear of it: the host
    // does no more work on the display, which may not answer any more (a stopped or hung server)
    // and shows nothing that matters from now on.
    virtual void SessionEnding() {}

    // The address of the desktop's accessibility bus, where assistive technologies may be
    // listening; empty when there is none. Asking starts nothing and does not reach the bus.
    virtual std::string AccessibilityBusAddress() { return {}; }
};

}  // namespace layer::host
