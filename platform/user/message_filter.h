// The retrieval filter of GetMessage and PeekMessage: a window (with its descendants, or -1 for
// the thread's own messages) and a range of message numbers.
#pragma once

#include <deque>

#include "platform/api/user32.h"

namespace layer::user {

// True when the message passes a retrieval filter (window and range).
bool MatchesFilter(const MSG& message, HWND filter, UINT first, UINT last);

// Finds the first message of the list that passes the filter; with remove set it takes it out.
bool TakeMatching(std::deque<MSG>& list, MSG& out, HWND filter, UINT first, UINT last, bool remove);

}  // namespace layer::user
