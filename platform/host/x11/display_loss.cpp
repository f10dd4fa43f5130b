// Ending the process on a lost X connection. Xlib calls the I/O error handler once the
// connection is unusable and ends the process itself if the handler returns; the handler here
// never returns. It runs no exit handlers and no static destructors, because those would reach
// SDL, whose teardown waits on the dead connection for replies that never come.
#include "platform/host/x11/display_loss.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace layer::host {
namespace {

int EndOnLostDisplay(Display*) {
    // Xlib also gives up the connection when it has no memory for what the server sent, and
    // says so in errno. The display is still there then: the program did not end the way it was
    // asked to, and it says why and ends with -1.
    const bool outOfMemory = errno == ENOMEM;
    if (outOfMemory) {
        std::fputs("The connection to the display ran out of memory; the program cannot go on.\n",
                   stderr);
    }
    // Output the program has written so far still reaches its files; nothing else is flushed or
    // closed, since the program has no files of its own open.
    std::fflush(nullptr);
    _exit(outOfMemory ? 255 : 0);
}

}  // namespace

void EndProcessWhenDisplayIsLost() {
    XSetIOErrorHandler(&EndOnLostDisplay);
}

}  // namespace layer::host
