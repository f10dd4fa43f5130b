// Choosing and holding the host: the display backends are tried in the order of a table, as SDL
// tries its video drivers, unless SDL_VIDEODRIVER names one.
#include "platform/host/current_host.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "platform/host/sdl/sdl_host.h"
#include "platform/kernel/memory_headroom.h"
#include "platform/host/wayland/wayland_host.h"

namespace layer::host {

namespace {

struct Backend {
    const char* name;  // the name SDL_VIDEODRIVER gives it
    // Worth trying when the user named no backend: its display may be there.
    bool (*mayBeAvailable)();
    // Null when its display cannot be opened.
    std::unique_ptr<DisplayBackend> (*create)();
};

bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// A desktop session on Wayland says so in the environment of the programs it starts, as Qt reads
// it. (GTK also tries the compositor's default socket without it; a session that runs X beside a
// stray compositor would then lose its X11 programs to the compositor.)
bool WaylandMayBeAvailable() {
    return IsSet("WAYLAND_DISPLAY") || IsSet("WAYLAND_SOCKET");
}

bool X11MayBeAvailable() {
    return true;  // SDL says whether the display in DISPLAY opens
}

// The SDL host on X11 alone: when the X server refuses the connection, SDL would otherwise go on
// to drivers of its own (its Wayland driver), which show no window of the layer's.
std::unique_ptr<DisplayBackend> CreateX11Host() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    return CreateSdlHost();
}

// Wayland first where the session is a Wayland one, as GTK and Qt do for desktop programs: the
// window is then sharp at the compositor's scale and moved by the compositor. X11 otherwise.
constexpr Backend kBackends[] = {
    {"wayland", WaylandMayBeAvailable, CreateWaylandHost},
    {"x11", X11MayBeAvailable, CreateX11Host},
};

// The backend that SDL_VIDEODRIVER names, else each of the table that may be available, in order.
// A name the table does not know is SDL's to interpret (its dummy and offscreen drivers, which
// tests ask for), so it goes to the SDL host.
std::unique_ptr<DisplayBackend> CreateDefaultHost() {
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    if (requested != nullptr && *requested != '\0') {
        for (const Backend& backend : kBackends) {
            if (strcasecmp(backend.name, requested) == 0) {
                return backend.create();
            }
        }
        return CreateSdlHost();
    }
    for (const Backend& backend : kBackends) {
        if (backend.mayBeAvailable()) {
            if (std::unique_ptr<DisplayBackend> host = backend.create()) {
                return host;
            }
        }
    }
    return nullptr;
}

struct Installed {
    std::unique_ptr<DisplayBackend> host;
    bool triedDefault = false;
    uint64_t generation = 0;
};

// Never destroyed: at exit the display may already be gone (log-off ends with the X server), and
// a host torn down by an exit handler would wait on it. The X server frees what the process held
// when its connection closes.
Installed& State() {
    static Installed& installed = *new Installed;
    return installed;
}

}  // namespace

DisplayBackend* Current() {
    Installed& state = State();
    if (state.host == nullptr && !state.triedDefault) {
        state.triedDefault = true;
        if (!HasHeadroom(kDisplayStartHeadroom)) {
            // The display's client libraries do not survive running out of memory as they start.
            std::fprintf(stderr,
                         "Not enough memory is left to open the display; windows cannot be "
                         "created.\n");
            return nullptr;
        }
        state.host = CreateDefaultHost();
        ++state.generation;
        if (state.host == nullptr) {
            std::fprintf(stderr,
                         "No display could be opened (is DISPLAY or WAYLAND_DISPLAY set?); "
                         "windows cannot be created.\n");
        }
    }
    return state.host.get();
}

void Install(std::unique_ptr<DisplayBackend> host) {
    Installed& state = State();
    state.host = std::move(host);
    state.triedDefault = state.host != nullptr;
    ++state.generation;
}

uint64_t Generation() {
    return State().generation;
}

}  // namespace layer::host
