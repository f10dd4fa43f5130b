// The layer's windows for the accessibility module: read from the window table, changed through
// the same messages a program would send.
#include "platform/accessibility/window_tree.h"

#include <errno.h>

#include <algorithm>
#include <cstdint>

#include "platform/accessibility/window_facts.h"
#include "platform/gdi/text/ansi_characters.h"
#include "platform/gdi/text/code_page.h"
#include "platform/host/current_host.h"
#include "platform/user/window.h"
#include "platform/win32.h"

namespace layer::accessibility {

namespace {

// The most bytes one edit from outside inserts: what an edit control takes by default.
constexpr size_t kLongestInsertion = 30000;

std::string WindowTextOf(HWND window) {
    const int length = GetWindowTextLengthA(window);
    if (length <= 0) {
        return {};
    }
    std::string text(static_cast<size_t>(length) + 1, '\0');
    text.resize(static_cast<size_t>(GetWindowTextA(window, text.data(), length + 1)));
    return text;
}

bool IsEdit(HWND window) {
    return Describe(FactsOf(window)).role == Role::Entry;
}

std::pair<size_t, size_t> ByteSelection(HWND window) {
    DWORD start = 0;
    DWORD end = 0;
    SendMessageA(window, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    return {start, end};
}

// Screen readers and magnifiers work in the screen's own pixels; the layer's coordinates are in
// 96-DPI units, which the host shows at its scale.
LONG Scale() {
    const host::DisplayBackend* host = host::Current();
    return host != nullptr ? host->Scale() : 1;
}

// Windows may lie anywhere a LONG reaches; scaled, they stay within it.
RECT DeviceRect(const RECT& logical) {
    const int64_t scale = Scale();
    const auto scaled = [scale](LONG value) {
        return static_cast<LONG>(std::clamp<int64_t>(value * scale, INT32_MIN, INT32_MAX));
    };
    return RECT{scaled(logical.left), scaled(logical.top), scaled(logical.right),
                scaled(logical.bottom)};
}

// The logical point whose device block holds the device point.
POINT LogicalPoint(POINT device) {
    const int64_t scale = Scale();
    const auto floorDivide = [scale](LONG value) {
        const int64_t wide = value;
        return static_cast<LONG>(wide >= 0 ? wide / scale : -((-wide + scale - 1) / scale));
    };
    return POINT{floorDivide(device.x), floorDivide(device.y)};
}

// The start of a UTF-8 text that holds at most `count` whole, well-formed characters. Reading
// stops there, so a text of any length costs no more than the characters kept.
std::string_view LeadingCharacters(std::string_view utf8, size_t count) {
    size_t index = 0;
    for (size_t taken = 0; taken < count && index < utf8.size(); ++taken) {
        const auto lead = static_cast<unsigned char>(utf8[index]);
        size_t length = 0;
        if (lead < 0x80) {
            length = 1;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
        }
        if (length == 0 || index + length > utf8.size()) {
            break;
        }
        for (size_t next = 1; next < length; ++next) {
            if ((static_cast<unsigned char>(utf8[index + next]) & 0xC0) != 0x80) {
                return utf8.substr(0, index);
            }
        }
        index += length;
    }
    return utf8.substr(0, index);
}

// How many bytes of GBK text make whole characters within `room` bytes.
size_t WholeCharactersWithin(std::string_view gbk, size_t room) {
    size_t fits = 0;
    while (fits < gbk.size()) {
        const size_t length = text::CharacterLengthAt(gbk, fits);
        if (length == 0 || fits + length > room) {
            break;
        }
        fits += length;
    }
    return fits;
}

// The client x of a byte boundary of an edit control's text.
int ClientXOf(HWND edit, size_t byte) {
    return GET_X_LPARAM(SendMessageA(edit, EM_POSFROMCHAR, byte, 0));
}

}  // namespace

int CharacterCount(std::string_view gbk) {
    int count = 0;
    for (size_t index = 0; index < gbk.size(); ++index, ++count) {
        if (text::IsLeadByte(static_cast<unsigned char>(gbk[index])) && index + 1 < gbk.size()) {
            ++index;
        }
    }
    return count;
}

size_t ByteOffsetOf(std::string_view gbk, int character) {
    size_t index = 0;
    for (int count = 0; count < character && index < gbk.size(); ++count) {
        const bool lead = text::IsLeadByte(static_cast<unsigned char>(gbk[index]));
        index += lead && index + 1 < gbk.size() ? 2 : 1;
    }
    return index;
}

bool LayerWindowTree::Exists(HWND window) {
    return user::LookupWindow(window) != nullptr;
}

std::vector<HWND> LayerWindowTree::TopLevelWindows() {
    std::vector<HWND> shown;
    for (HWND handle : user::WindowTable::Instance().TopLevelOrder()) {
        const user::Window* window = user::LookupWindow(handle);
        if (window != nullptr && (window->style & WS_VISIBLE) != 0 && !window->destroying) {
            shown.push_back(handle);
        }
    }
    return shown;
}

std::vector<HWND> LayerWindowTree::Children(HWND handle) {
    const user::Window* window = user::LookupWindow(handle);
    return window != nullptr ? window->children : std::vector<HWND>();
}

HWND LayerWindowTree::Parent(HWND handle) {
    const user::Window* window = user::LookupWindow(handle);
    return window != nullptr ? window->parent : nullptr;
}

AccessibleDescription LayerWindowTree::Describe(HWND window) {
    return accessibility::Describe(FactsOf(window));
}

HWND LayerWindowTree::LabelOf(HWND window) {
    return accessibility::LabelOf(window);
}

RECT LayerWindowTree::ScreenRect(HWND handle) {
    const user::Window* window = user::LookupWindow(handle);
    if (window == nullptr) {
        return RECT{0, 0, 0, 0};
    }
    return DeviceRect(user::ScreenWindowRect(*window));
}

std::string LayerWindowTree::ProgramName() {
    return program_invocation_short_name;
}

std::string LayerWindowTree::Text(HWND window) {
    if (!Exists(window)) {
        return {};
    }
    std::string text = WindowTextOf(window);
    if ((Describe(window).states & kPassword) != 0) {
        // A password is not given out, only how long it is.
        return std::string(static_cast<size_t>(CharacterCount(text)), '*');
    }
    return text::Utf8FromAnsi(text);
}

int LayerWindowTree::Caret(HWND window) {
    if (!Exists(window) || !IsEdit(window)) {
        return 0;
    }
    return CharacterCount(WindowTextOf(window).substr(0, ByteSelection(window).second));
}

std::pair<int, int> LayerWindowTree::Selection(HWND window) {
    if (!Exists(window) || !IsEdit(window)) {
        return {0, 0};
    }
    const std::string text = WindowTextOf(window);
    auto [start, end] = ByteSelection(window);
    start = std::min(start, text.size());
    end = std::min(end, text.size());
    return {CharacterCount(std::string_view(text).substr(0, start)),
            CharacterCount(std::string_view(text).substr(0, end))};
}

bool LayerWindowTree::Select(HWND window, int start, int end) {
    if (!Exists(window) || !IsEdit(window)) {
        return false;
    }
    const std::string text = WindowTextOf(window);
    const size_t from = ByteOffsetOf(text, std::max(start, 0));
    const size_t to = end < 0 ? text.size() : ByteOffsetOf(text, end);
    SendMessageA(window, EM_SETSEL, from, static_cast<LPARAM>(to));
    return true;
}

int LayerWindowTree::Replace(HWND window, int start, int end, std::string_view replacement) {
    if (!Exists(window) || !Describe(window).editable) {
        return -1;
    }
    const std::string text = WindowTextOf(window);
    const size_t from = ByteOffsetOf(text, std::max(start, 0));
    const size_t to = std::max(from, end < 0 ? text.size() : ByteOffsetOf(text, end));
    // What an assistive technology types in is the user's typing, held to the control's limit as
    // keys are, and to what a control takes by default in one call, so that no call costs more
    // than that however long the text it brings (a control may have no limit to speak of). Each
    // character takes at least one byte, so no more characters are read than there are bytes left.
    const auto limit = static_cast<size_t>(SendMessageA(window, EM_GETLIMITTEXT, 0, 0));
    const size_t kept = text.size() - (to - from);
    const size_t room = std::min(kept < limit ? limit - kept : 0, kLongestInsertion);
    std::string bytes = text::AnsiFromUtf8(LeadingCharacters(replacement, room));
    bytes.resize(WholeCharactersWithin(bytes, room));
    SendMessageA(window, EM_SETSEL, from, static_cast<LPARAM>(to));
    SendMessageA(window, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(bytes.c_str()));
    return CharacterCount(bytes);
}

RECT LayerWindowTree::CharacterRect(HWND window, int offset) {
    if (!Exists(window) || !IsEdit(window) || offset < 0) {
        return RECT{0, 0, 0, 0};
    }
    const std::string text = WindowTextOf(window);
    if (offset > CharacterCount(text)) {
        return RECT{0, 0, 0, 0};
    }
    const size_t from = ByteOffsetOf(text, offset);
    const LRESULT start = SendMessageA(window, EM_POSFROMCHAR, from, 0);
    if (start == -1) {
        return RECT{0, 0, 0, 0};
    }
    RECT line{0, 0, 0, 0};
    SendMessageA(window, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&line));
    POINT topLeft{GET_X_LPARAM(start), GET_Y_LPARAM(start)};
    ClientToScreen(window, &topLeft);
    const int width = ClientXOf(window, ByteOffsetOf(text, offset + 1)) - GET_X_LPARAM(start);
    return DeviceRect(RECT{topLeft.x, topLeft.y, topLeft.x + std::max(width, 0),
                           topLeft.y + (line.bottom - line.top)});
}

int LayerWindowTree::CharacterAt(HWND window, POINT point) {
    if (!Exists(window) || !IsEdit(window)) {
        return -1;
    }
    POINT client = LogicalPoint(point);
    ScreenToClient(window, &client);
    RECT area{0, 0, 0, 0};
    GetClientRect(window, &area);
    if (!PtInRect(&area, client)) {
        return -1;
    }
    const std::string text = WindowTextOf(window);
    // The control answers with the boundary nearest to the point; the character that holds the
    // point is the one before it when the point lies left of that boundary.
    const size_t boundary =
        std::min(static_cast<size_t>(
                     SendMessageA(window, EM_CHARFROMPOS, 0, MAKELPARAM(client.x, client.y))),
                 text.size());
    int character = CharacterCount(std::string_view(text).substr(0, boundary));
    if (character > 0 && client.x < ClientXOf(window, boundary)) {
        --character;
    }
    return character;
}

bool LayerWindowTree::Click(HWND window) {
    if (!Exists(window) || !Describe(window).clickable || !IsWindowEnabled(window)) {
        return false;
    }
    // Posted, so that the program's handler (which may open a modal message box) runs from the
    // message loop and not inside the accessibility bus's call.
    return PostMessageA(window, BM_CLICK, 0, 0) != FALSE;
}

bool LayerWindowTree::Focus(HWND window) {
    if (!Exists(window) || (Describe(window).states & kFocusable) == 0) {
        return false;
    }
    if (Parent(window) == nullptr) {
        SetActiveWindow(window);
        return GetActiveWindow() == window;
    }
    SetFocus(window);
    return GetFocus() == window;
}

}  // namespace layer::accessibility
