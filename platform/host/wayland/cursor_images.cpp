// Cursor images through libwayland-cursor.
#include "platform/host/wayland/cursor_images.h"

#include <wayland-cursor.h>

#include <cstdlib>

namespace layer::host {

namespace {

// Used when XCURSOR_SIZE is missing, unparsable or outside 1 to 256.
constexpr int kDefaultCursorSize = 24;

// The theme's names for each shape: the traditional X names first, then the CSS names of newer
// themes. Each list ends with a null.
const char* const* NamesFor(Cursor cursor) {
    // Find tries the names in order and takes the first the theme has.
    static constexpr const char* kArrow[] = {"left_ptr", "default", nullptr};
    static constexpr const char* kIBeam[] = {"xterm", "text", nullptr};
    static constexpr const char* kWait[] = {"watch", "wait", nullptr};
    static constexpr const char* kCross[] = {"crosshair", "cross", nullptr};
    static constexpr const char* kSizeAll[] = {"fleur", "move", "all-scroll", nullptr};
    static constexpr const char* kHand[] = {"hand2", "pointer", nullptr};
    static constexpr const char* kNo[] = {"not-allowed", "crossed_circle", nullptr};
    // Arrow falls out of the switch to kArrow, so a list is always returned.
    switch (cursor) {
        case Cursor::IBeam:
            return kIBeam;
        case Cursor::Wait:
            return kWait;
        case Cursor::Cross:
            return kCross;
        case Cursor::SizeAll:
            return kSizeAll;
        case Cursor::Hand:
            return kHand;
        case Cursor::No:
            return kNo;
        case Cursor::Arrow:
            break;
    }
    return kArrow;
}

int CursorSize() {
    const char* size = std::getenv("XCURSOR_SIZE");
    // strtol stops at the first non-digit: "32px" gives 32, while "abc" gives 0 and so the
    // default.
    const long value = size != nullptr ? std::strtol(size, nullptr, 10) : 0;
    return value > 0 && value <= 256 ? static_cast<int>(value) : kDefaultCursorSize;
}

wl_cursor* Find(wl_cursor_theme* theme, Cursor cursor) {
    for (const char* const* name = NamesFor(cursor); *name != nullptr; ++name) {
        if (wl_cursor* found = wl_cursor_theme_get_cursor(theme, *name)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

CursorImages::CursorImages(wl_compositor* compositor, wl_shm* shm, int scale)
    : compositor_(compositor), shm_(shm), scale_(scale) {}

CursorImages::~CursorImages() {
    if (surface_ != nullptr) {
        wl_surface_destroy(surface_);
    }
    if (scaledTheme_ != nullptr) {
        wl_cursor_theme_destroy(scaledTheme_);
    }
    if (plainTheme_ != nullptr) {
        wl_cursor_theme_destroy(plainTheme_);
    }
}

wl_cursor_theme* CursorImages::Theme(int scale) {
    // Only two themes are kept, plain and at the host's scale; the tried flag stops a failed load
    // from being retried on every Show.
    bool& tried = scale == 1 ? plainTried_ : scaledTried_;
    wl_cursor_theme*& theme = scale == 1 ? plainTheme_ : scaledTheme_;
    if (!tried) {
        tried = true;
        // The size is in buffer pixels, so scale 2 with the default size loads a 48-pixel theme.
        theme = wl_cursor_theme_load(std::getenv("XCURSOR_THEME"), CursorSize() * scale, shm_);
    }
    return theme;
}

void CursorImages::Show(wl_pointer* pointer, uint32_t serial, Cursor cursor) {
    // A buffer of a scaled surface must divide by the scale; a theme without such images is used
    // at its plain size, enlarged by the compositor.
    int scale = scale_;
    wl_cursor_image* image = nullptr;
    // At scale 2 a 48x48 image is used at scale 2, but a 45x45 one is skipped for the plain
    // theme's image at scale 1. At scale 1 both attempts load the same theme.
    for (int attempt : {scale_, 1}) {
        wl_cursor_theme* theme = Theme(attempt);
        wl_cursor* shape = theme != nullptr ? Find(theme, cursor) : nullptr;
        if (shape == nullptr || shape->image_count == 0) {
            continue;
        }
        // Only the first image is shown, so animated shapes stay on their first frame.
        wl_cursor_image* candidate = shape->images[0];
        if (candidate->width % attempt == 0 && candidate->height % attempt == 0) {
            image = candidate;
            scale = attempt;
            break;
        }
    }
    if (image == nullptr) {
        // No image fits, so the compositor's shape stays.
        return;
    }
    if (surface_ == nullptr) {
        // One surface is created on first use and reused for every shape.
        surface_ = wl_compositor_create_surface(compositor_);
    }
    wl_surface_set_buffer_scale(surface_, scale);
    wl_surface_attach(surface_, wl_cursor_image_get_buffer(image), 0, 0);
    wl_surface_damage(surface_, 0, 0, static_cast<int32_t>(image->width),
                      static_cast<int32_t>(image->height));
    wl_surface_commit(surface_);
    // The hotspot is in surface coordinates: hotspot 8,8 in a 48-pixel image at scale 2 gives 4,4.
    wl_pointer_set_cursor(pointer, serial, surface_, static_cast<int32_t>(image->hotspot_x) / scale,
                          static_cast<int32_t>(image->hotspot_y) / scale);
}

}  // namespace layer::host
