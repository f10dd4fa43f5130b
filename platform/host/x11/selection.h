// Reading the X clipboard of other programs directly, on a connection of its own: SDL gives up on
// owners that hand large texts over in pieces (the INCR protocol), this reader takes them, bounded
// in size and time so that an owner that stops answering cannot hold the program.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

struct SDL_Window;

namespace layer::host {

struct SelectionLimits {
    size_t largestText = 32u << 20;           // bytes
    std::chrono::milliseconds silence{1000};  // longest wait for the owner's next step
    std::chrono::milliseconds whole{5000};    // longest whole transfer
};

// The owner of the clipboard as the window's own connection sees it, after everything sent on it
// so far (a round trip, so that an ownership just taken counts); 0 when none or not X11.
unsigned long ClipboardOwnerSeenBy(SDL_Window* window);

class X11Selection {
  public:
    // Null when the display cannot be opened.
    static std::unique_ptr<X11Selection> Open();
    ~X11Selection();
    X11Selection(const X11Selection&) = delete;
    X11Selection& operator=(const X11Selection&) = delete;

    // The X window that owns the clipboard now; 0 when none does.
    unsigned long Owner();
    // The clipboard's text as UTF-8; nullopt when there is none, the owner refuses or stops
    // answering, or the text passes the limits.
    std::optional<std::string> ReadText(const SelectionLimits& limits = {});

  private:
    struct Connection;
    explicit X11Selection(std::unique_ptr<Connection> connection);
    std::unique_ptr<Connection> connection_;
};

}  // namespace layer::host
