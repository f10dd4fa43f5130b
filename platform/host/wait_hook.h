// Descriptors other than the display's that the host's wait also watches: the accessibility
// bus, when one is in use. The host asks the hook before it blocks and tells it what woke it.
#pragma once

#include <poll.h>

#include <vector>

namespace layer::host {

class WaitHook {
  public:
    virtual ~WaitHook() = default;
    // Adds descriptors to wait on and lowers the timeout (milliseconds, -1 for none).
    virtual void BeforeWait(std::vector<pollfd>& descriptors, int& timeout) = 0;
    // The same descriptors with the events that arrived. True when the hook did work that the
    // layer should look at (a posted message, a changed window).
    virtual bool AfterWait(const std::vector<pollfd>& descriptors) = 0;
};

// At most one hook; null removes it.
void SetWaitHook(WaitHook* hook);
WaitHook* CurrentWaitHook();

}  // namespace layer::host
