// The classification table of the XP look: the class name first, then the style.
#include "xp_look/classification.h"

#include <algorithm>
#include <cctype>

namespace quorvane {
namespace {

// Lengths are compared first, so std::equal never reads past the expected name. The cast to
// unsigned char keeps std::tolower defined for bytes above 127.
bool SameClass(const std::string& name, const char* expected) {
    const std::string_view wanted(expected);
    return name.size() == wanted.size() &&
           std::equal(name.begin(), name.end(), wanted.begin(), [](char left, char right) {
               return std::tolower(static_cast<unsigned char>(left)) ==
                      std::tolower(static_cast<unsigned char>(right));
           });
}

// A text-less button of exactly this style is a helper window that other software places in
// dialogs; the look leaves it alone.
constexpr DWORD kBareTabStopChild = WS_CHILD | WS_TABSTOP;

// A button with BS_BITMAP is left alone whatever its type.
std::optional<XpControlKind> ClassifyButton(const WindowTraits& traits) {
    if ((traits.style & BS_BITMAP) != 0) {
        return std::nullopt;
    }
    // The button type is the low five bits of the style, compared with the BS_ values below.
    const DWORD type = traits.style & 0x1F;
    const bool pushLike = (traits.style & BS_PUSHLIKE) != 0;
    switch (type) {
        case BS_PUSHBUTTON:
        case BS_DEFPUSHBUTTON:
            // The test is exact equality: any further style bit, WS_VISIBLE included, makes the
            // window a push button.
            if (!traits.hasText && traits.style == kBareTabStopChild) {
                return std::nullopt;
            }
            return XpControlKind::PushButton;
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE:
            // A check box or radio button with BS_PUSHLIKE is painted as a push button.
            return pushLike ? XpControlKind::PushButton : XpControlKind::CheckBox;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            return pushLike ? XpControlKind::PushButton : XpControlKind::RadioButton;
        case BS_GROUPBOX:
            return XpControlKind::GroupBox;
        // Any other type value is left alone.
        default:
            return std::nullopt;
    }
}

// GetClassNameA returns the length copied without the terminator, or 0 on failure, which gives an
// empty name.
std::string ClassNameOf(HWND window) {
    char name[256] = {};
    const int length = ::GetClassNameA(window, name, static_cast<int>(sizeof(name)));
    return length > 0 ? std::string(name, static_cast<size_t>(length)) : std::string();
}

}  // namespace

std::optional<XpControlKind> ClassifyForXpLook(const WindowTraits& traits) {
    const std::string& name = traits.className;
    if (SameClass(name, "ComboLBox")) {
        return XpControlKind::ComboList;
    }
    if (SameClass(name, "Button")) {
        return ClassifyButton(traits);
    }
    if (SameClass(name, "Edit")) {
        // An edit box whose parent is an IP address control keeps its own look.
        if (SameClass(traits.parentClassName, "SysIPAddress32")) {
            return std::nullopt;
        }
        return XpControlKind::EditBox;
    }
    if (SameClass(name, "ComboBox")) {
        // Only the two type bits are compared: a style whose low bits are 01 is a simple combo box
        // and is left alone, while drop-down and drop-down-list boxes are restyled.
        if ((traits.style & kComboTypeMask) == kComboSimple) {
            return std::nullopt;
        }
        return XpControlKind::ComboBox;
    }
    if (SameClass(name, "msctls_updown32")) {
        return XpControlKind::UpDown;
    }
    // Scroll bars, calendars, tabs, progress bars, track bars and every other class keep their
    // own look.
    return std::nullopt;
}

// The parent is read only for child windows, because GetParent of a top-level window returns its
// owner; for those windows parentClassName stays empty.
WindowTraits ReadWindowTraits(HWND window) {
    WindowTraits traits;
    traits.className = ClassNameOf(window);
    traits.style = static_cast<DWORD>(::GetWindowLongA(window, GWL_STYLE));
    traits.hasText = ::GetWindowTextLengthA(window) > 0;
    if ((traits.style & WS_CHILD) != 0) {
        if (HWND parent = ::GetParent(window)) {
            traits.parentClassName = ClassNameOf(parent);
        }
    }
    return traits;
}

}  // namespace quorvane
