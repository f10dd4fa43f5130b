// The clipboard answers not yet taken, one per window at most.
#include "platform/user/clipboard_answers.h"

#include <map>
#include <utility>

namespace layer::user {

namespace {

struct Stored {
    LPARAM name = 0;
    ClipboardAnswer answer;
};

struct Answers {
    std::map<HWND, Stored> byWindow;
    LPARAM lastName = 0;
};

Answers& State() {
    static Answers answers;
    return answers;
}

}  // namespace

LPARAM StoreClipboardAnswer(HWND window, ClipboardAnswer answer) {
    Answers& state = State();
    // Names count up from 1 and skip 0, which a program's own WM_PASTE carries.
    state.lastName = state.lastName == INT32_MAX ? 1 : state.lastName + 1;
    state.byWindow[window] = Stored{state.lastName, std::move(answer)};
    return state.lastName;
}

std::optional<ClipboardAnswer> TakeClipboardAnswer(HWND window, LPARAM name) {
    Answers& state = State();
    auto found = state.byWindow.find(window);
    if (name == 0 || found == state.byWindow.end() || found->second.name != name) {
        return std::nullopt;
    }
    ClipboardAnswer answer = std::move(found->second.answer);
    state.byWindow.erase(found);
    return answer;
}

void ForgetClipboardAnswer(HWND window) {
    State().byWindow.erase(window);
}

}  // namespace layer::user
