/* Starts a program on the X display in DISPLAY, waits for its first frame (a chosen pixel turning a
 * chosen colour), types a head count into the entry at a point, then clicks another point several
 * times through XTest and measures each time from the click to the moment one row of the screen
 * changes (the row through the drawn number). */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <X11/extensions/XTest.h>
#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double Now(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

static void SleepMs(long ms) {
    struct timespec pause = {ms / 1000, (ms % 1000) * 1000000L};
    while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
    }
}

/* Reads width pixels of screen row y from left on into row; 0 when the screen cannot be read. */
static int ReadRow(Display* display, Window root, int left, int y, int width, unsigned long* row) {
    XImage* image = XGetImage(display, root, left, y, (unsigned)width, 1, AllPlanes, ZPixmap);
    if (image == NULL) {
        return 0;
    }
    for (int x = 0; x < width; ++x) {
        row[x] = XGetPixel(image, x, 0) & 0xFFFFFF;
    }
    XDestroyImage(image);
    return 1;
}

static int Compare(const void* a, const void* b) {
    double left = *(const double*)a;
    double right = *(const double*)b;
    return left < right ? -1 : left > right;
}

int main(int argc, char** argv) {
    if (argc < 14 || strcmp(argv[12], "--") != 0) {
        fprintf(stderr,
                "usage: click_probe X Y RRGGBB ENTRY_X ENTRY_Y CLICK_X CLICK_Y ROW_LEFT ROW_Y "
                "ROW_WIDTH CLICKS -- PROGRAM [ARGS...]\n");
        return 2;
    }
    const int x = atoi(argv[1]);
    const int y = atoi(argv[2]);
    const unsigned long colour = strtoul(argv[3], NULL, 16);
    const int entryX = atoi(argv[4]);
    const int entryY = atoi(argv[5]);
    const int clickX = atoi(argv[6]);
    const int clickY = atoi(argv[7]);
    const int rowLeft = atoi(argv[8]);
    const int rowY = atoi(argv[9]);
    const int rowWidth = atoi(argv[10]);
    const int clicks = atoi(argv[11]);
    if (rowWidth <= 0 || clicks <= 0 || clicks > 100) {
        fprintf(stderr, "click_probe: bad row width or click count\n");
        return 2;
    }

    Display* display = XOpenDisplay(NULL);
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (display == NULL || !XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor)) {
        fprintf(stderr, "click_probe: no display with the XTEST extension\n");
        return 2;
    }
    Window root = DefaultRootWindow(display);
    pid_t pid = fork();
    if (pid == 0) {
        if (freopen("/dev/null", "w", stdout) == NULL) {
            _exit(127);
        }
        execvp(argv[13], argv + 13);
        _exit(127);
    }

    int shown = 0;
    for (double start = Now(); !shown && Now() - start < 10000; SleepMs(1)) {
        unsigned long pixel = 0;
        shown = ReadRow(display, root, x, y, 1, &pixel) && pixel == colour;
    }
    unsigned long* before = calloc((size_t)rowWidth, sizeof *before);
    unsigned long* now = calloc((size_t)rowWidth, sizeof *now);
    double times[100];
    int measured = 0;
    if (shown && before != NULL && now != NULL) {
        /* Let the start settle, type the head count 100000, and put the pointer on the button
         * before the first press. */
        SleepMs(300);
        XTestFakeMotionEvent(display, -1, entryX, entryY, 0);
        XTestFakeButtonEvent(display, 1, True, 0);
        XTestFakeButtonEvent(display, 1, False, 0);
        XSync(display, False);
        SleepMs(100);
        const KeySym digits[] = {XK_1, XK_0, XK_0, XK_0, XK_0, XK_0};
        for (size_t i = 0; i < sizeof digits / sizeof digits[0]; ++i) {
            const KeyCode key = XKeysymToKeycode(display, digits[i]);
            XTestFakeKeyEvent(display, key, True, 0);
            XTestFakeKeyEvent(display, key, False, 0);
            XSync(display, False);
            SleepMs(30);
        }
        SleepMs(100);
        XTestFakeMotionEvent(display, -1, clickX, clickY, 0);
        XSync(display, False);
        SleepMs(100);
        for (int click = 0; click < clicks; ++click) {
            ReadRow(display, root, rowLeft, rowY, rowWidth, before);
            const double pressed = Now();
            XTestFakeButtonEvent(display, 1, True, 0);
            XTestFakeButtonEvent(display, 1, False, 0);
            XSync(display, False);
            double changed = -1;
            while (changed < 0 && Now() - pressed < 2000) {
                if (ReadRow(display, root, rowLeft, rowY, rowWidth, now) &&
                    memcmp(now, before, (size_t)rowWidth * sizeof *now) != 0) {
                    changed = Now();
                }
            }
            if (changed >= 0) {
                times[measured++] = changed - pressed;
            }
            /* Apart by more than a double-click time, so that each click draws. */
            SleepMs(600);
        }
    }
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    if (measured == 0) {
        printf("click_ms=none clicks=0\n");
        return 1;
    }
    qsort(times, (size_t)measured, sizeof times[0], Compare);
    printf("click_ms=%.2f clicks=%d\n", times[(measured - 1) / 2], measured);
    free(before);
    free(now);
    XCloseDisplay(display);
    return 0;
}
