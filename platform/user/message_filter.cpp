// Matching messages against a retrieval filter.
#include "platform/user/message_filter.h"

#include "platform/user/window.h"

namespace layer::user {

// A range of 0 to 0 accepts every message number; otherwise both ends are inclusive, so a range of
// 0x0100 to 0x0109 passes 0x0109 but not 0x010A.
bool MatchesFilter(const MSG& message, HWND filter, UINT first, UINT last) {
    if (first != 0 || last != 0) {
        if (message.message < first || message.message > last) {
            return false;
        }
    }
    if (filter == nullptr) {
        return true;
    }
    // The filter value -1 accepts only messages posted with no window.
    if (filter == reinterpret_cast<HWND>(-1)) {
        return message.hwnd == nullptr;
    }
    // Otherwise the message's window must be the filter window itself or one of its descendants.
    return IsSelfOrDescendant(message.hwnd, filter);
}

bool TakeMatching(std::deque<MSG>& list, MSG& out, HWND filter, UINT first, UINT last,
                  bool remove) {
    // The first match in queue order wins, so messages that pass one filter still come out first
    // in, first out.
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (MatchesFilter(*it, filter, first, last)) {
            out = *it;
            if (remove) {
                list.erase(it);
            }
            return true;
        }
    }
    return false;
}

}  // namespace layer::user
