// The clipboard on Wayland (the seat's data device): the text other programs offer, read through
// a bounded transfer, and the program's own copy, offered in the usual text types and written to
// each program that asks for it from the host's wait, a piece at a time, for as long as the
// program holds the clipboard.
#pragma once

#include <poll.h>
#include <wayland-client.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/wayland/clipboard_transfer.h"

namespace layer::host {

class Clipboard {
  public:
    Clipboard(wl_display* display, wl_data_device_manager* manager, wl_seat* seat);
    Clipboard(const Clipboard&) = delete;
    Clipboard& operator=(const Clipboard&) = delete;
    ~Clipboard();

    // The clipboard's text as UTF-8: the program's own copy while it holds the clipboard, else
    // the owner's, read within the bounds of ClipboardTransfer. Empty when there is none.
    std::string Text();
    // Starts reading the clipboard: the text at once where the clipboard is empty or the
    // program's own, else a transfer from its owner that the caller drives (its descriptor can
    // join the host's wait) until it is done.
    struct Read {
        std::optional<std::string> text;
        std::unique_ptr<ClipboardTransfer> transfer;
    };
    Read StartRead();
    // Makes the text the clipboard's, with the serial of the user's latest input.
    void SetText(const std::string& utf8, uint32_t serial);

    // The copies being written to other programs: their descriptors join the wait, and after it
    // each is written as far as its reader takes it.
    void AddDescriptors(std::vector<pollfd>& descriptors) const;
    void Serve(const std::vector<pollfd>& descriptors);
    // The soonest moment a copy being written must be given up; nothing when none is.
    std::optional<std::chrono::steady_clock::time_point> NextDeadline() const;

  private:
    struct Offer {
        wl_data_offer* offer = nullptr;
        std::vector<std::string> types;
    };
    struct Send {
        int descriptor = -1;
        std::shared_ptr<const std::string> text;
        size_t written = 0;
        std::chrono::steady_clock::time_point deadline;
    };

    void NewOffer(wl_data_offer* offer);
    void Selection(wl_data_offer* offer);
    void DropOffer(wl_data_offer* offer);
    Offer* Find(wl_data_offer* offer);
    void StartSend(int descriptor);
    // Writes what the reader takes now; false once the send is over.
    static bool Write(Send& send);
    void DropOwnCopy();

    static const wl_data_device_listener kDeviceListener;
    static const wl_data_offer_listener kOfferListener;
    static const wl_data_source_listener kSourceListener;

    wl_display* display_;
    wl_data_device_manager* manager_;
    wl_data_device* device_;
    std::vector<Offer> offers_;
    wl_data_offer* selection_ = nullptr;  // the clipboard's offer; null when it is empty
    wl_data_offer* dragged_ = nullptr;    // an offer being dragged over a window: never taken
    wl_data_source* source_ = nullptr;    // the program's own copy, while it holds the clipboard
    std::shared_ptr<const std::string> ownText_;
    std::vector<Send> sends_;
};

}  // namespace layer::host
