// The SDL2 host: each visible top-level window is one borderless SDL window; input, the
// clipboard and the cursors come from SDL.
#pragma once

#include <SDL.h>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/host.h"
#include "platform/host/sdl/input_translator.h"
#include "platform/host/sdl/sdl_top_level.h"
#include "platform/host/x11/screen_facts.h"
#include "platform/host/x11/selection.h"

namespace layer::host {

// Opens the SDL video subsystem; null when no display can be opened.
std::unique_ptr<DisplayBackend> CreateSdlHost();

class SdlHost : public DisplayBackend, private TopLevelDirectory {
  public:
    // Expects the SDL video subsystem to be initialised; closes it on destruction. On X11 the
    // screen's facts give the scale.
    explicit SdlHost(const X11ScreenFacts& facts = {});
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;
    ~SdlHost() override;

    SIZE ScreenSize() const override;
    int Scale() const override { return scale_; }

    void UpdateTopLevel(HWND window, const TopLevelInfo& info) override;
    bool HasTopLevel(HWND window) const override { return Find(window) != nullptr; }
    void SetTopLevelIcons(HWND window, const std::vector<IconPixels>& icons) override;
    void DestroyTopLevel(HWND window) override;
    void ActivateTopLevel(HWND window) override;
    std::unique_ptr<gdi::Surface> CreateSurface(HWND window, int width, int height) override;
    void SetZOrder(const std::vector<HWND>& topToBottom) override;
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
    bool MoveByDesktop(HWND window, bool byKeyboard) override;
    void SessionEnding() override;

  private:
    SdlTopLevel* Find(HWND window) const;
    SdlTopLevel* BySdlId(Uint32 sdlWindowId) const override;
    SdlTopLevel* ByX11Window(unsigned long x11Window) const override;
    // Hands one SDL event to the sink if it is input; true when it was.
    bool Deliver(const SDL_Event& event, InputSink& sink);
    // Hands the sink the place of each window whose move the window manager has neither done nor
    // answered in time; true when one was not where the layer has it.
    bool DeliverUnansweredMoves(InputSink& sink);
    // When the next unanswered move is due, if any.
    std::optional<Uint32> NextUnansweredMove() const;
    // Advances a clipboard transfer under way; when it ended, hands its answer to the windows that
    // asked. True when it did.
    bool DeliverClipboardAnswer(InputSink& sink);

    bool x11_ = false;
    std::map<HWND, std::unique_ptr<SdlTopLevel>> windows_;
    std::vector<HWND> zOrder_;
    InputTranslator translator_;
    std::array<SDL_Cursor*, 7> cursors_{};
    std::optional<Cursor> currentCursor_;
    std::optional<UINT> desktopDoubleClickTime_;  // read from the desktop on first use
    int quitSignal_ = -1;                         // woken by SIGTERM and SIGINT; see quit_signal.h
    // Device pixels per logical pixel: the layer's rectangles are multiplied by it on their way to
    // SDL, and SDL's points divided by it on their way back.
    int scale_ = 1;
    std::unique_ptr<X11Selection> selection_;  // opened on the first paste
    std::vector<HWND> clipboardRequesters_;    // waiting for the transfer under way
    unsigned long ownClipboardOwner_ = 0;      // the X window that holds the program's own copy
    // The window that has the desktop's keyboard focus as far as the host knows: the last one it
    // gave the focus to or heard gained it. Activation that only follows the desktop is not sent
    // back to it.
    HWND desktopFocus_ = nullptr;
    bool ending_ = false;           // the session ends: the display is no longer worked on
    bool watchingScreen_ = false;   // the root window's size changes are reported
    std::optional<SIZE> rootSize_;  // the screen's size since it last changed (device pixels)
    // Windows destroyed while the session ends, kept as they are for the process's last moments.
    std::vector<std::unique_ptr<SdlTopLevel>> abandoned_;
};

}  // namespace layer::host
