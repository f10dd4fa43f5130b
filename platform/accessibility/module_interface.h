// The boundary between the layer and its accessibility module, a shared object the layer loads
// only when an accessibility bus is running. The module sees windows only through WindowTree and
// hears of changes only through Module::Emit; both sides are built by the same compiler from
// this header, so plain C++ types cross it.
#pragma once

#include <poll.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/accessibility/accessible_description.h"

namespace layer::accessibility {

// What the module may ask about windows and do with them. Texts are UTF-8; text offsets count
// characters. Every call accepts a window that no longer exists and answers with nothing.
class WindowTree {
  public:
    virtual ~WindowTree() = default;

    virtual bool Exists(HWND window) = 0;
    // The top-level windows that are shown, topmost first.
    virtual std::vector<HWND> TopLevelWindows() = 0;
    // Child windows, topmost (first created) first.
    virtual std::vector<HWND> Children(HWND window) = 0;
    // Null for top-level windows.
    virtual HWND Parent(HWND window) = 0;
    virtual AccessibleDescription Describe(HWND window) = 0;
    // The label an entry takes its name from, or null.
    virtual HWND LabelOf(HWND window) = 0;
    // The window's outer rectangle on the screen, in device pixels.
    virtual RECT ScreenRect(HWND window) = 0;
    // The name the program goes by.
    virtual std::string ProgramName() = 0;

    virtual std::string Text(HWND window) = 0;
    virtual int Caret(HWND window) = 0;
    // The selection as (start, end); empty when start equals end.
    virtual std::pair<int, int> Selection(HWND window) = 0;
    virtual bool Select(HWND window, int start, int end) = 0;
    // Replaces the characters [start, end) of an edit control; end -1 is the end of the text. As
    // typing does, it keeps to the control's text limit: of the text, only the whole characters
    // that fit are inserted, and no more of it is read. The characters inserted; -1 when the
    // window takes no edits.
    virtual int Replace(HWND window, int start, int end, std::string_view text) = 0;
    // An edit control's character box on the screen, in device pixels. The offset just past the
    // last character is where the caret goes there: a box of no width. Empty for other windows
    // and for offsets outside the text.
    virtual RECT CharacterRect(HWND window, int offset) = 0;
    // The edit control's character nearest to a screen point in device pixels, or the text's
    // length past its end; -1 when the point is outside the control's client area.
    virtual int CharacterAt(HWND window, POINT point) = 0;

    // What a click does: the button's BN_CLICKED, after the module's call has returned.
    virtual bool Click(HWND window) = 0;
    virtual bool Focus(HWND window) = 0;
};

// A change the module passes on to assistive technologies.
struct Event {
    enum class Kind {
        TopLevelShown,   // window; index is its place among TopLevelWindows()
        TopLevelHidden,  // window, hidden or destroyed; index is where it was
        ActiveChanged,   // window is the newly active one (or null), previous the one before
        FocusChanged,    // window has the focus now (or null), previous had it
        NameChanged,     // window's text was set: removed is the old text, inserted the new
        TextChanged,     // an edit control's text: removed and inserted at offset
    };
    Kind kind = Kind::NameChanged;
    HWND window = nullptr;
    HWND previous = nullptr;
    int index = 0;
    int offset = 0;
    std::string removed;
    std::string inserted;
};

// A key as assistive technologies hear it: the desktop's description (see host::DesktopKey).
struct KeyStroke {
    bool press = true;
    uint32_t keySym = 0;
    uint32_t keyCode = 0;
    uint32_t state = 0;
    uint32_t time = 0;
    std::string text;  // UTF-8, what the key types
    std::string name;  // the keysym's name
};

class Module {
  public:
    virtual ~Module() = default;
    // Hands a key to the listeners of assistive technologies before the program sees it, and
    // waits for their answer. True when one of them consumed it.
    virtual bool Key(const KeyStroke& key) = 0;
    // Adds the descriptors the module waits on and lowers the timeout (milliseconds, -1 for
    // none) to when it next has work.
    virtual void PrepareWait(std::vector<pollfd>& descriptors, int& timeout) = 0;
    // Does the work that the wait found; the descriptors are those PrepareWait added, with the
    // events that arrived. True when it did any.
    virtual bool FinishWait(const std::vector<pollfd>& descriptors) = 0;
    virtual void Emit(const Event& event) = 0;
};

// The module's one exported function. Null when no accessibility bus could be reached.
using StartModule = Module* (*)(WindowTree& tree);
inline constexpr char kStartModuleSymbol[] = "quorvane_start_accessibility";

}  // namespace layer::accessibility
