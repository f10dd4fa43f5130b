/* A pointer and a keyboard for a headless compositor's seat, which has neither: while this helper
 * runs, the seat has both, as a desktop with a mouse and a keyboard plugged in does, and a program
 * keeps the keyboard between the typing tools' runs (wtype adds a keyboard of its own for each
 * run, with its own keymap). The keyboard has the US layout. The pointer moves and clicks, and the
 * keys go down and up, as the lines on standard input say, as a mouse and a keyboard would (a
 * drag the compositor has taken over, an interactive move, follows the pointer):
 *   warp X Y         to the point (X, Y) of a layout of LAYOUT_WIDTH x LAYOUT_HEIGHT
 *   motion DX DY     by (DX, DY)
 *   press B, release B   the button B (1 left, 2 middle, 3 right)
 *   key-down K, key-up K   the key of evdev code K (held as long as a person would hold it)
 * Usage: virtual_input LAYOUT_WIDTH LAYOUT_HEIGHT. Prints "ready" once both devices exist and
 * "done N" after the Nth command has reached the compositor; ends with its input or the
 * compositor. */
#define _GNU_SOURCE
#include <linux/input-event-codes.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include "virtual-input-client-protocol.h"

static struct wl_seat* seat;
static struct zwlr_virtual_pointer_manager_v1* pointers;
static struct zwp_virtual_keyboard_manager_v1* keyboards;

static void global(void* data, struct wl_registry* registry, uint32_t name, const char* interface,
                   uint32_t version) {
    (void)data;
    (void)version;
    if (strcmp(interface, wl_seat_interface.name) == 0 && seat == NULL) {
        seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
    } else if (strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0) {
        pointers = wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1);
    } else if (strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0) {
        keyboards = wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1);
    }
}

static void global_remove(void* data, struct wl_registry* registry, uint32_t name) {
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener registry_listener = {global, global_remove};

/* The US keymap as a file the compositor can map; -1 when it cannot be made. */
static int us_keymap(size_t* size) {
    struct xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    struct xkb_rule_names names = {.layout = "us"};
    struct xkb_keymap* keymap =
        context ? xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS) : NULL;
    char* text = keymap ? xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1) : NULL;
    int file = -1;
    if (text != NULL) {
        *size = strlen(text) + 1;
        file = memfd_create("us-keymap", MFD_CLOEXEC);
        if (file >= 0 && write(file, text, *size) != (ssize_t)*size) {
            close(file);
            file = -1;
        }
    }
    free(text);
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);
    return file;
}

static uint32_t now_milliseconds(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (uint32_t)(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

static uint32_t button_code(int button) {
    switch (button) {
        case 2:
            return BTN_MIDDLE;
        case 3:
            return BTN_RIGHT;
        default:
            return BTN_LEFT;
    }
}

/* Carries out one command line; 0 when it is not one. */
static int run(struct zwlr_virtual_pointer_v1* pointer, struct zwp_virtual_keyboard_v1* keyboard,
               const char* line, uint32_t width, uint32_t height) {
    double first = 0;
    double second = 0;
    int button = 0;
    const uint32_t time = now_milliseconds();
    if (sscanf(line, "warp %lf %lf", &first, &second) == 2) {
        if (first < 0 || second < 0 || first > width || second > height) {
            return 0;
        }
        zwlr_virtual_pointer_v1_motion_absolute(pointer, time, (uint32_t)first, (uint32_t)second,
                                                width, height);
    } else if (sscanf(line, "motion %lf %lf", &first, &second) == 2) {
        zwlr_virtual_pointer_v1_motion(pointer, time, wl_fixed_from_double(first),
                                       wl_fixed_from_double(second));
    } else if (sscanf(line, "press %d", &button) == 1) {
        zwlr_virtual_pointer_v1_button(pointer, time, button_code(button),
                                       WL_POINTER_BUTTON_STATE_PRESSED);
    } else if (sscanf(line, "release %d", &button) == 1) {
        zwlr_virtual_pointer_v1_button(pointer, time, button_code(button),
                                       WL_POINTER_BUTTON_STATE_RELEASED);
    } else if (sscanf(line, "key-down %d", &button) == 1) {
        zwp_virtual_keyboard_v1_key(keyboard, time, (uint32_t)button,
                                    WL_KEYBOARD_KEY_STATE_PRESSED);
        return 1;
    } else if (sscanf(line, "key-up %d", &button) == 1) {
        zwp_virtual_keyboard_v1_key(keyboard, time, (uint32_t)button,
                                    WL_KEYBOARD_KEY_STATE_RELEASED);
        return 1;
    } else {
        return 0;
    }
    zwlr_virtual_pointer_v1_frame(pointer);
    return 1;
}

int main(int argc, char** argv) {
    const long width = argc == 3 ? strtol(argv[1], NULL, 10) : 0;
    const long height = argc == 3 ? strtol(argv[2], NULL, 10) : 0;
    if (width <= 0 || height <= 0) {
        fprintf(stderr, "usage: virtual_input LAYOUT_WIDTH LAYOUT_HEIGHT\n");
        return 2;
    }
    struct wl_display* display = wl_display_connect(NULL);
    if (display == NULL) {
        fprintf(stderr, "virtual_input: no Wayland compositor\n");
        return 1;
    }
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, NULL);
    wl_display_roundtrip(display);
    if (seat == NULL || pointers == NULL || keyboards == NULL) {
        fprintf(stderr, "virtual_input: the compositor offers no virtual pointers or keyboards\n");
        return 1;
    }
    struct zwlr_virtual_pointer_v1* pointer =
        zwlr_virtual_pointer_manager_v1_create_virtual_pointer(pointers, seat);
    struct zwp_virtual_keyboard_v1* keyboard =
        zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(keyboards, seat);
    size_t size = 0;
    const int keymap = us_keymap(&size);
    if (keymap < 0) {
        fprintf(stderr, "virtual_input: no US keymap\n");
        return 1;
    }
    zwp_virtual_keyboard_v1_keymap(keyboard, XKB_KEYMAP_FORMAT_TEXT_V1, keymap, (uint32_t)size);
    close(keymap);
    wl_display_roundtrip(display);
    printf("ready\n");
    fflush(stdout);
    char line[256];
    unsigned long done = 0;
    while (fgets(line, sizeof line, stdin) != NULL) {
        if (!run(pointer, keyboard, line, (uint32_t)width, (uint32_t)height)) {
            fprintf(stderr, "virtual_input: not a command: %s", line);
            continue;
        }
        if (wl_display_roundtrip(display) < 0) {
            return 1;
        }
        printf("done %lu\n", ++done);
        fflush(stdout);
    }
    return 0;
}
