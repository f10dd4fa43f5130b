/* A clipboard owner that misbehaves for the end-to-end checks: it takes CLIPBOARD, answers every
 * request by announcing a transfer in pieces (INCR) and then never sends a piece. Prints "owner"
 * once it owns the clipboard and runs until it is killed. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <stdio.h>

int main(void) {
    Display* display = XOpenDisplay(NULL);
    if (display == NULL) {
        fprintf(stderr, "stuck_clipboard_owner: no display\n");
        return 1;
    }
    Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    Atom incremental = XInternAtom(display, "INCR", False);
    XSetSelectionOwner(display, clipboard, window, CurrentTime);
    if (XGetSelectionOwner(display, clipboard) != window) {
        fprintf(stderr, "stuck_clipboard_owner: could not take the clipboard\n");
        return 1;
    }
    printf("owner\n");
    fflush(stdout);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != SelectionRequest) {
            continue;
        }
        const XSelectionRequestEvent* request = &event.xselectionrequest;
        /* A promise of 4 MB, to come in pieces that never come. */
        long size = 4L << 20;
        XChangeProperty(display, request->requestor, request->property, incremental, 32,
                        PropModeReplace, (const unsigned char*)&size, 1);
        XEvent reply = {0};
        reply.xselection.type = SelectionNotify;
        reply.xselection.requestor = request->requestor;
        reply.xselection.selection = request->selection;
        reply.xselection.target = request->target;
        reply.xselection.property = request->property;
        reply.xselection.time = request->time;
        XSendEvent(display, request->requestor, False, 0, &reply);
        XFlush(display);
    }
}
