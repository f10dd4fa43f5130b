// The data device's clipboard side.
#include "platform/host/wayland/clipboard.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

namespace layer::host {

namespace {

using Clock = std::chrono::steady_clock;

// How long another program may take to read the program's copy.
constexpr std::chrono::milliseconds kLongestSend{5000};

// The text types, the preferred first, with the encoding of each.
struct TextType {
    // The name is both what owners are searched for in StartRead and what SetText offers, so it
    // must match the offered type string exactly.
    const char* name;
    ClipboardEncoding encoding;
};

// Order matters: StartRead takes the first entry the owner lists, so the UTF-8 names win over the
// plain ones, while SetText offers all five names for the same bytes.
constexpr TextType kTextTypes[] = {
    {"text/plain;charset=utf-8", ClipboardEncoding::Utf8},
    {"UTF8_STRING", ClipboardEncoding::Utf8},
    {"text/plain", ClipboardEncoding::Unknown},
    {"TEXT", ClipboardEncoding::Unknown},
    {"STRING", ClipboardEncoding::Latin1},
};

// Writes to a pipe whose reader may be gone without the process getting SIGPIPE, which would end
// it: the signal is held back for the write and taken away again if the write raised it.
ssize_t WriteQuietly(int descriptor, const char* bytes, size_t count) {
    sigset_t pipeSignal;
    sigset_t before;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    // The block applies to this thread only, and the old mask is kept in before so it can be
    // restored after the write.
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &before);
    sigset_t pending;
    sigpending(&pending);
    // A SIGPIPE already pending before the write was not raised by it, so only a signal this write
    // raised is consumed below; a pending one is delivered when the mask is restored.
    const bool alreadyPending = sigismember(&pending, SIGPIPE) == 1;
    const ssize_t written = write(descriptor, bytes, count);
    const int writeError = errno;
    if (written < 0 && writeError == EPIPE && !alreadyPending) {
        const timespec none{0, 0};
        // The zero timeout takes the pending SIGPIPE without waiting, so restoring the mask below
        // delivers nothing.
        sigtimedwait(&pipeSignal, nullptr, &none);
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    // errno is put back because sigtimedwait and pthread_sigmask may change it, and Write tests
    // errno for EINTR and EAGAIN.
    errno = writeError;
    return written;
}

}  // namespace

// Entries follow wl_data_device_listener's order: data_offer, enter, leave, motion, drop,
// selection. data_offer arrives before enter or selection name the offer, so NewOffer has recorded
// it by then.
const wl_data_device_listener Clipboard::kDeviceListener = {
    [](void* data, wl_data_device*, wl_data_offer* offer) {
        static_cast<Clipboard*>(data)->NewOffer(offer);
    },
    // A drag over a window: the program takes no drops.
    [](void* data, wl_data_device*, uint32_t, wl_surface*, wl_fixed_t, wl_fixed_t,
       wl_data_offer* offer) {
        auto* self = static_cast<Clipboard*>(data);
        // A drag entering with a new offer destroys the previous one; the same offer entering
        // again is kept.
        if (self->dragged_ != nullptr && self->dragged_ != offer) {
            self->DropOffer(self->dragged_);
        }
        self->dragged_ = offer;
    },
    [](void* data, wl_data_device*) {
        auto* self = static_cast<Clipboard*>(data);
        // Leaving ends the drag, so its offer is destroyed and forgotten.
        if (self->dragged_ != nullptr) {
            self->DropOffer(self->dragged_);
            self->dragged_ = nullptr;
        }
    },
    [](void*, wl_data_device*, uint32_t, wl_fixed_t, wl_fixed_t) {},  // motion
    [](void*, wl_data_device*) {},                                    // drop
    [](void* data, wl_data_device*, wl_data_offer* offer) {
        static_cast<Clipboard*>(data)->Selection(offer);
    },
};

const wl_data_offer_listener Clipboard::kOfferListener = {
    [](void* data, wl_data_offer* offer, const char* type) {
        // Types arrive one event each after data_offer; types for an offer already dropped are
        // ignored.
        if (Offer* known = static_cast<Clipboard*>(data)->Find(offer); known && type != nullptr) {
            known->types.emplace_back(type);
        }
    },
    [](void*, wl_data_offer*, uint32_t) {},  // source_actions
    [](void*, wl_data_offer*, uint32_t) {},  // action
};

const wl_data_source_listener Clipboard::kSourceListener = {
    [](void*, wl_data_source*, const char*) {},  // target
    [](void* data, wl_data_source*, const char*, int32_t descriptor) {
        // Every type offered is the same UTF-8 text.
        static_cast<Clipboard*>(data)->StartSend(descriptor);
    },
    // Another program took the clipboard.
    [](void* data, wl_data_source*) { static_cast<Clipboard*>(data)->DropOwnCopy(); },
    [](void*, wl_data_source*) {},            // dnd_drop_performed
    [](void*, wl_data_source*) {},            // dnd_finished
    [](void*, wl_data_source*, uint32_t) {},  // action
};

Clipboard::Clipboard(wl_display* display, wl_data_device_manager* manager, wl_seat* seat)
    : display_(display),
      manager_(manager),
      device_(wl_data_device_manager_get_data_device(manager, seat)) {
    // Events reach this object through the listener's data pointer, so the Clipboard must stay at
    // its address for the device's life.
    wl_data_device_add_listener(device_, &kDeviceListener, this);
}

Clipboard::~Clipboard() {
    // Unfinished sends are abandoned by closing their pipes, so their readers see the pipe end
    // early.
    for (Send& send : sends_) {
        close(send.descriptor);
    }
    DropOwnCopy();
    for (const Offer& offer : offers_) {
        wl_data_offer_destroy(offer.offer);
    }
    // wl_data_device_release exists only from a certain interface version; older binds just
    // destroy the proxy.
    if (wl_proxy_get_version(reinterpret_cast<wl_proxy*>(device_)) >=
        WL_DATA_DEVICE_RELEASE_SINCE_VERSION) {
        wl_data_device_release(device_);
    } else {
        wl_data_device_destroy(device_);
    }
}

Clipboard::Offer* Clipboard::Find(wl_data_offer* offer) {
    auto found = std::find_if(offers_.begin(), offers_.end(),
                              [offer](const Offer& known) { return known.offer == offer; });
    // The pointer points into offers_ and is valid only until offers_ next grows or shrinks.
    return found == offers_.end() ? nullptr : &*found;
}

void Clipboard::NewOffer(wl_data_offer* offer) {
    if (offer == nullptr) {
        return;
    }
    offers_.push_back(Offer{offer, {}});
    wl_data_offer_add_listener(offer, &kOfferListener, this);
}

void Clipboard::DropOffer(wl_data_offer* offer) {
    // Only recorded offers are destroyed, so dropping the same pointer twice does nothing the
    // second time.
    if (Find(offer) == nullptr) {
        return;
    }
    wl_data_offer_destroy(offer);
    std::erase_if(offers_, [offer](const Offer& known) { return known.offer == offer; });
}

void Clipboard::Selection(wl_data_offer* offer) {
    // A replaced selection offer is destroyed; a null offer means the clipboard is now empty.
    if (selection_ != nullptr && selection_ != offer) {
        DropOffer(selection_);
    }
    selection_ = offer;
}

Clipboard::Read Clipboard::StartRead() {
    // While the program owns the clipboard its text is returned directly instead of a pipe round
    // trip to itself.
    if (source_ != nullptr && ownText_ != nullptr) {
        return Read{*ownText_, nullptr};
    }
    Offer* offer = selection_ != nullptr ? Find(selection_) : nullptr;
    const TextType* chosen = nullptr;
    // For example, an owner listing text/plain and UTF8_STRING gets UTF8_STRING, read as UTF-8,
    // because it comes earlier in kTextTypes.
    for (const TextType& type : kTextTypes) {
        if (offer != nullptr &&
            std::find(offer->types.begin(), offer->types.end(), type.name) != offer->types.end()) {
            chosen = &type;
            break;
        }
    }
    int ends[2];
    // No offer, no text type or no pipe all give empty text at once instead of a transfer.
    if (chosen == nullptr || pipe2(ends, O_CLOEXEC) != 0) {
        return Read{std::string(), nullptr};
    }
    wl_data_offer_receive(offer->offer, chosen->name, ends[1]);
    // The owner writes to its own copy of the write end; closing ours lets the read end see end of
    // file once the owner closes its copy.
    close(ends[1]);
    // The owner cannot start writing until the receive request leaves this process.
    wl_display_flush(display_);
    return Read{std::nullopt,
                std::make_unique<ClipboardTransfer>(ends[0], chosen->encoding, Clock::now())};
}

std::string Clipboard::Text() {
    Read read = StartRead();
    if (read.transfer == nullptr) {
        return read.text.value_or(std::string());
    }
    // Blocks until the transfer ends within its limits; a failed transfer gives empty text.
    return ReadToEnd(*read.transfer).value_or(std::string());
}

void Clipboard::SetText(const std::string& utf8, uint32_t serial) {
    // The old source is destroyed first, so at most one source is alive.
    DropOwnCopy();
    source_ = wl_data_device_manager_create_data_source(manager_);
    wl_data_source_add_listener(source_, &kSourceListener, this);
    for (const TextType& type : kTextTypes) {
        wl_data_source_offer(source_, type.name);
    }
    // Shared with each Send, so a send in progress keeps its text even after SetText or
    // cancellation drops ownText_.
    ownText_ = std::make_shared<const std::string>(utf8);
    wl_data_device_set_selection(device_, source_, serial);
}

void Clipboard::DropOwnCopy() {
    if (source_ != nullptr) {
        wl_data_source_destroy(source_);
        source_ = nullptr;
    }
    ownText_.reset();
}

void Clipboard::StartSend(int descriptor) {
    // A request arriving after the copy was dropped gets a closed pipe, so its reader sees empty
    // text.
    if (ownText_ == nullptr) {
        close(descriptor);
        return;
    }
    // Non-blocking, so a reader that stops reading fills the pipe and Write returns instead of
    // stalling the program.
    fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) | O_NONBLOCK);
    // The deadline, now plus 5000 ms, bounds how long a slow reader can keep this pipe open.
    Send send{descriptor, ownText_, 0, Clock::now() + kLongestSend};
    // Most readers take the whole text at once.
    if (Write(send)) {
        // Write returns true only when the pipe filled before the end, so only unfinished sends
        // wait; finished or failed ones are closed here.
        sends_.push_back(send);
    } else {
        close(descriptor);
    }
}

bool Clipboard::Write(Send& send) {
    while (send.written < send.text->size()) {
        const ssize_t written = WriteQuietly(send.descriptor, send.text->data() + send.written,
                                             send.text->size() - send.written);
        if (written > 0) {
            send.written += static_cast<size_t>(written);
            continue;
        }
        if (written < 0 && errno == EINTR) {
            continue;
        }
        // The reader's pipe is full (wait for it) or the reader is gone (give up).
        return written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
    // All written: false ends the send, and the caller's close gives the reader end of file.
    return false;
}

void Clipboard::AddDescriptors(std::vector<pollfd>& descriptors) const {
    for (const Send& send : sends_) {
        // POLLOUT wakes the wait once the reader has made room in the pipe.
        descriptors.push_back(pollfd{send.descriptor, POLLOUT, 0});
    }
}

void Clipboard::Serve(const std::vector<pollfd>& descriptors) {
    const Clock::time_point now = Clock::now();
    // The lambda closes the descriptor of each send it rejects before erase_if removes the entry,
    // so nothing is closed twice.
    std::erase_if(sends_, [&](Send& send) {
        const auto ready =
            std::find_if(descriptors.begin(), descriptors.end(),
                         [&](const pollfd& polled) { return polled.fd == send.descriptor; });
        // A send past its deadline is dropped even if ready; one absent from descriptors or
        // without events waits until its deadline.
        bool going = now < send.deadline;
        if (going && ready != descriptors.end() && ready->revents != 0) {
            // An error, hang-up or invalid descriptor ends the send; otherwise Write continues
            // from send.written.
            going = (ready->revents & (POLLERR | POLLHUP | POLLNVAL)) == 0 && Write(send);
        }
        if (!going) {
            close(send.descriptor);
        }
        return !going;
    });
}

std::optional<Clock::time_point> Clipboard::NextDeadline() const {
    // For example, sends due in 3 s and 1 s give the 1 s one, so a wait no longer than that can
    // call Serve in time to drop it.
    std::optional<Clock::time_point> soonest;
    for (const Send& send : sends_) {
        if (!soonest || send.deadline < *soonest) {
            soonest = send.deadline;
        }
    }
    return soonest;
}

}  // namespace layer::host
