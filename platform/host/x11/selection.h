// Reading the X clipboard of other programs directly, on a connection of its own, without ever
// waiting for the owner: SDL gives up on owners that hand large texts over in pieces (the INCR
// protocol) and blocks while it asks. Here a transfer advances whenever its connection has news,
// which the host's wait watches together with the display, and ends at its bounds in size and
// time, so that an owner that stops answering costs nothing but the paste.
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
    using Clock = std::chrono::steady_clock;
    enum class Progress { Idle, Running, Done, Failed };

    // Null when the display cannot be opened.
    static std::unique_ptr<X11Selection> Open();
    ~X11Selection();
    X11Selection(const X11Selection&) = delete;
    X11Selection& operator=(const X11Selection&) = delete;

    // The X window that owns the clipboard now; 0 when none does.
    unsigned long Owner();

    // Asks the owner for the clipboard's text as UTF-8 (else Latin-1); nothing happens while a
    // transfer is already running.
    void Begin(const SelectionLimits& limits = {});
    bool Running() const;
    // The connection to watch while a transfer runs, and when its current step gives up.
    int Descriptor() const;
    Clock::time_point Deadline() const;
    // Takes what has arrived without waiting. Done: TakeText() has the text; Failed: the owner
    // refused, stopped answering or passed the limits. Either ends the transfer.
    Progress Continue();
    std::string TakeText();

    // The whole transfer, waiting for it within the limits; for tools and tests.
    std::optional<std::string> ReadText(const SelectionLimits& limits = {});

  private:
    struct Connection;
    struct Transfer;
    explicit X11Selection(std::unique_ptr<Connection> connection);
    Progress Finish(Progress progress);

    std::unique_ptr<Connection> connection_;
    std::unique_ptr<Transfer> transfer_;
    std::string text_;
};

}  // namespace layer::host
