/* Starts a program on the X display in DISPLAY and measures it from outside: time and CPU to its
 * first frame (a chosen pixel turning a chosen colour), CPU while idle, peak memory; with --click,
 * also the time from a click (the button release, sent through XTest) to the first pixel of a
 * chosen colour inside a chosen rectangle. */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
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

/* utime + stime of the process, in clock ticks; -1 when it is gone. */
static long CpuTicks(pid_t pid) {
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/stat", (int)pid);
    FILE* file = fopen(path, "r");
    if (file == NULL) {
        return -1;
    }
    char buffer[1024];
    size_t length = fread(buffer, 1, sizeof buffer - 1, file);
    fclose(file);
    buffer[length] = '\0';
    /* The command name may hold spaces; the fields after it start behind the last ')'. */
    char* fields = strrchr(buffer, ')');
    if (fields == NULL) {
        return -1;
    }
    unsigned long utime = 0, stime = 0;
    /* state ppid pgrp session tty tpgid flags minflt cminflt majflt cmajflt utime stime */
    if (sscanf(fields + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &utime, &stime) !=
        2) {
        return -1;
    }
    return (long)(utime + stime);
}

/* CPU time of the whole process (every thread, ended ones included), in microseconds; -1 when it
 * is gone. Less disturbed by other load on the machine than the wall-clock time. */
static double CpuUs(pid_t pid) {
    clockid_t clock;
    struct timespec used;
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &used) != 0) {
        return -1;
    }
    return used.tv_sec * 1e6 + used.tv_nsec / 1e3;
}

static long PeakRssKb(pid_t pid) {
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE* file = fopen(path, "r");
    if (file == NULL) {
        return -1;
    }
    char line[256];
    long value = -1;
    while (fgets(line, sizeof line, file) != NULL) {
        if (sscanf(line, "VmHWM: %ld kB", &value) == 1) {
            break;
        }
    }
    fclose(file);
    return value;
}

/* Ends the child: SIGTERM, then SIGKILL after two seconds. Returns its exit status text. */
static int EndChild(pid_t pid, char* description, size_t size) {
    kill(pid, SIGTERM);
    int status = 0;
    for (int waited = 0; waited < 200; ++waited) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            if (WIFEXITED(status)) {
                snprintf(description, size, "%d", WEXITSTATUS(status));
            } else {
                snprintf(description, size, "signal%d", WTERMSIG(status));
            }
            return 0;
        }
        SleepMs(10);
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    snprintf(description, size, "killed");
    return 1;
}

/* True when the rectangle of the root window holds a pixel of the colour. */
static int ShowsColour(Display* display, int x, int y, int width, int height,
                       unsigned long colour) {
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, (unsigned)width,
                              (unsigned)height, AllPlanes, ZPixmap);
    if (image == NULL) {
        return 0;
    }
    int found = 0;
    for (int row = 0; row < height && !found; ++row) {
        for (int column = 0; column < width && !found; ++column) {
            found = (XGetPixel(image, column, row) & 0xFFFFFF) == colour;
        }
    }
    XDestroyImage(image);
    return found;
}

/* Presses and releases the key of a keysym through XTest. */
static void TypeKey(Display* display, const char* name) {
    KeyCode code = XKeysymToKeycode(display, XStringToKeysym(name));
    if (code == 0) {
        return;
    }
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XSync(display, False);
}

/* The click figure: keys typed first (a head count, say), then a click at (x, y); the time runs
 * from the moment the button release is sent to the server until the rectangle shows the colour,
 * read back from the server. -1 when it never does within 5 s. */
struct Click {
    int x, y;
    int watchX, watchY, watchWidth, watchHeight;
    unsigned long colour;
    const char* keys[8];
    int keyCount;
};

static double MeasureClick(Display* display, const struct Click* click, pid_t pid) {
    for (int index = 0; index < click->keyCount; ++index) {
        TypeKey(display, click->keys[index]);
    }
    XTestFakeMotionEvent(display, -1, click->x, click->y, CurrentTime);
    XSync(display, False);
    /* Let the program take the keys and the pointer's arrival before the click. */
    SleepMs(300);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XSync(display, False);
    SleepMs(50);
    /* The clock starts as the release is sent, not when the server's answer to the sync comes
     * back: on a busy machine the probe may run again only after the program has already
     * answered the click, which would leave the program's own work out of the figure. */
    double start = Now();
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
    while (Now() - start < 5000) {
        if (ShowsColour(display, click->watchX, click->watchY, click->watchWidth,
                        click->watchHeight, click->colour)) {
            return Now() - start;
        }
        if (waitpid(pid, NULL, WNOHANG) == pid) {
            return -1;
        }
        struct timespec pause = {0, 200000L};
        nanosleep(&pause, NULL);
    }
    return -1;
}

int main(int argc, char** argv) {
    const char* usage =
        "usage: startup_probe X Y RRGGBB IDLE_SECONDS [--key KEYSYM]... "
        "[--click X Y WATCH_X WATCH_Y WATCH_WIDTH WATCH_HEIGHT RRGGBB] -- PROGRAM [ARGS...]\n";
    if (argc < 7) {
        fprintf(stderr, "%s", usage);
        return 2;
    }
    int x = atoi(argv[1]);
    int y = atoi(argv[2]);
    unsigned long colour = strtoul(argv[3], NULL, 16);
    int idleSeconds = atoi(argv[4]);
    struct Click click = {0};
    int clicking = 0;
    int next = 5;
    while (next < argc && strcmp(argv[next], "--") != 0) {
        if (strcmp(argv[next], "--key") == 0 && next + 1 < argc && click.keyCount < 8) {
            click.keys[click.keyCount++] = argv[next + 1];
            next += 2;
        } else if (strcmp(argv[next], "--click") == 0 && next + 7 < argc) {
            clicking = 1;
            click.x = atoi(argv[next + 1]);
            click.y = atoi(argv[next + 2]);
            click.watchX = atoi(argv[next + 3]);
            click.watchY = atoi(argv[next + 4]);
            click.watchWidth = atoi(argv[next + 5]);
            click.watchHeight = atoi(argv[next + 6]);
            click.colour = strtoul(argv[next + 7], NULL, 16);
            next += 8;
        } else {
            fprintf(stderr, "%s", usage);
            return 2;
        }
    }
    if (next + 1 >= argc) {
        fprintf(stderr, "%s", usage);
        return 2;
    }
    char** command = argv + next + 1;

    Display* display = XOpenDisplay(NULL);
    if (display == NULL) {
        fprintf(stderr, "startup_probe: cannot open the display\n");
        return 2;
    }
    int event, error, major, minor;
    if (clicking && !XTestQueryExtension(display, &event, &error, &major, &minor)) {
        fprintf(stderr, "startup_probe: the display has no XTest\n");
        return 2;
    }

    double start = Now();
    pid_t pid = fork();
    if (pid == 0) {
        /* The program's own output would mix with the report. */
        if (freopen("/dev/null", "w", stdout) == NULL) {
            _exit(127);
        }
        execvp(command[0], command);
        _exit(127);
    }
    double firstFrame = -1;
    double firstFrameCpu = -1;
    while (Now() - start < 10000) {
        if (ShowsColour(display, x, y, 1, 1, colour)) {
            firstFrame = Now() - start;
            firstFrameCpu = CpuUs(pid);
            break;
        }
        if (waitpid(pid, NULL, WNOHANG) == pid) {
            fprintf(stderr, "startup_probe: the program ended before its first frame\n");
            return 1;
        }
        SleepMs(1);
    }
    if (firstFrame < 0) {
        char ended[32];
        EndChild(pid, ended, sizeof ended);
        fprintf(stderr, "startup_probe: no frame within 10 s\n");
        return 1;
    }

    /* Let start-up work finish, then count the CPU time of a quiet period. */
    SleepMs(500);
    long before = CpuTicks(pid);
    SleepMs(idleSeconds * 1000L);
    long after = CpuTicks(pid);
    long peak = PeakRssKb(pid);
    double clickMs = clicking ? MeasureClick(display, &click, pid) : -1;
    XCloseDisplay(display);
    char ended[32];
    int killed = EndChild(pid, ended, sizeof ended);
    printf("first_frame_ms=%.1f first_frame_cpu_us=%.0f idle_cpu_ticks=%ld peak_rss_kb=%ld",
           firstFrame, firstFrameCpu, after - before, peak);
    if (clicking) {
        printf(" click_ms=%.2f", clickMs);
    }
    printf(" exit=%s\n", ended);
    return killed || (clicking && clickMs < 0);
}
