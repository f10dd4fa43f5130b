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
#include "platform/host/sdl/x11_selection.h"

namespace layer::host {

// Opens the SDL video subsystem; null when no display can be opened.
std::unique_ptr<Host> CreateSdlHost();

class SdlHost : public Host, private TopLevelDirectory {
  public:
    // Expects the SDL video subsystem to be initialised; closes it on destruction.
    SdlHost();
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
    using Host::Present;
    void Present(HWND window, const gdi::Surface& surface, const std::vector<RECT>& parts) override;

    bool PollInput(InputSink& sink) override;
    bool WaitForInput(InputSink& sink, std::optional<DWORD> deadline) override;

    DWORD TickCount() override;
    UINT DoubleClickTime() override;

    std::string ClipboardText() override;
    void SetClipboardText(const std::string& utf8) override;
    void SetCursor(Cursor cursor) override;

    bool AccessibilityBusPresent() override;

  private:
    SdlTopLevel* Find(HWND window) const;
    SdlTopLevel* BySdlId(Uint32 sdlWindowId) const override;
    // Hands one SDL event to the sink if it is input; true when it was.
    bool Deliver(const SDL_Event& event, InputSink& sink);

    std::map<HWND, std::unique_ptr<SdlTopLevel>> windows_;
    std::vector<HWND> zOrder_;
    InputTranslator translator_;
    std::array<SDL_Cursor*, 7> cursors_{};
    std::optional<Cursor> currentCursor_;
    std::optional<UINT> desktopDoubleClickTime_;  // read from the desktop on first use
    bool x11_ = false;
    int quitSignal_ = -1;  // woken by SIGTERM and SIGINT; see quit_signal.h
    // Device pixels per logical pixel: the layer's rectangles are multiplied by it on their way to
    // SDL, and SDL's points divided by it on their way back.
    int scale_ = 1;
    std::unique_ptr<X11Selection> selection_;  // opened on the first paste
    unsigned long ownClipboardOwner_ = 0;      // the X window that holds the program's own copy
    // The window that has the desktop's keyboard focus as far as the host knows: the last one it
    // gave the focus to or heard gained it. Activation that only follows the desktop is not sent
    // back to it.
    HWND desktopFocus_ = nullptr;
};

}  // namespace layer::host
