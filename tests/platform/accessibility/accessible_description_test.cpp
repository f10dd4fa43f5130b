// The mapping from a window's class, styles and state to its role, name and states.
#include <gtest/gtest.h>

#include "platform/accessibility/accessible_description.h"
#include "platform/win32.h"

namespace layer::accessibility {
namespace {

// One row of the mapping table. The text is shown through SCOPED_TRACE, the facts go to Describe,
// and the expected description is compared with the result field by field.
struct Case {
    const char* what;
    WindowFacts facts;
    AccessibleDescription expected;
};

// The states of an enabled window that shows. Rows add focus, default, active and entry states to
// this, and rows for disabled or hidden windows drop kEnabled, kVisible or kShowing.
constexpr uint32_t kPlain = kShowing | kVisible | kEnabled;

// Facts of a visible, showing, enabled child. WS_CHILD and WS_VISIBLE are always ORed into the
// given style, so a row that wants a hidden child must clear WS_VISIBLE afterwards through With.
// topLevel, focused and labelText keep their defaults.
WindowFacts Child(const char* className, DWORD style, const char* text) {
    WindowFacts facts;
    facts.className = className;
    facts.style = WS_CHILD | WS_VISIBLE | style;
    facts.text = text;
    facts.showing = true;
    facts.enabled = true;
    return facts;
}

// The facts are taken by value, so the change applies to a copy and the shared frame stays
// untouched for later rows. A lambda without captures converts to the function pointer that is
// passed in.
WindowFacts With(WindowFacts facts, void (*change)(WindowFacts&)) {
    change(facts);
    return facts;
}

// By default the expected window is not clickable, holds no text and is not editable. Edit rows
// pass all three flags explicitly, in the order clickable, hasText, editable.
AccessibleDescription Expect(Role role, const char* name, uint32_t states, bool clickable = false,
                             bool hasText = false, bool editable = false) {
    return AccessibleDescription{role, name, states, clickable, hasText, editable};
}

// "抽 奖" and "总人数" in GBK.
constexpr char kDrawGbk[] = "\xb3\xe9 \xbd\xb1";
constexpr char kHeadCountGbk[] = "\xd7\xdc\xc8\xcb\xca\xfd";

// The top-level frame that several rows derive from through With. It sets topLevel, showing,
// enabled and active, so its expected states include kActive until a row clears active.
TEST(AccessibleDescription, MapsClassesStylesAndStates) {
    WindowFacts frame;
    frame.className = "QuorvaneMainWindow";
    frame.style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
    frame.text = "Quorvane";
    frame.topLevel = frame.showing = frame.enabled = frame.active = true;

    const Case cases[] = {
        {"a captioned top-level window is a frame named by its title; active when it is", frame,
         Expect(Role::Frame, "Quorvane", kPlain | kFocusable | kActive)},
        {"an inactive frame is not active", With(frame, [](WindowFacts& f) { f.active = false; }),
         Expect(Role::Frame, "Quorvane", kPlain | kFocusable)},
        {"a top-level window without a caption is a plain window",
         With(frame, [](WindowFacts& f) { f.style = WS_POPUP | WS_VISIBLE; }),
         Expect(Role::Window, "Quorvane", kPlain | kFocusable | kActive)},
        {"the message box is an alert named by its caption",
         With(frame,
              [](WindowFacts& f) {
                  // The class name alone turns this captioned top-level window into an alert. The
                  // text changes as well, so the row shows that the name follows the caption.
                  f.className = "#32770";
                  f.text = "x";
              }),
         Expect(Role::Alert, "x", kPlain | kFocusable | kActive)},
        {"a push button drops its mnemonic and converts from GBK",
         Child("Button", BS_PUSHBUTTON, "\xb3\xe9 &\xbd\xb1"),
         Expect(Role::PushButton, "抽 奖", kPlain | kFocusable, true)},
        {"a default push button is default; the class name is matched without case",
         Child("BUTTON", BS_DEFPUSHBUTTON, "&OK"),
         Expect(Role::PushButton, "OK", kPlain | kFocusable | kDefault, true)},
        {"a disabled button is neither enabled nor focusable",
         With(Child("Button", BS_PUSHBUTTON, "OK"), [](WindowFacts& f) { f.enabled = false; }),
         Expect(Role::PushButton, "OK", kShowing | kVisible, true)},
        {"a focused button says so",
         With(Child("Button", BS_PUSHBUTTON, "OK"), [](WindowFacts& f) { f.focused = true; }),
         Expect(Role::PushButton, "OK", kPlain | kFocusable | kFocused, true)},
        {"a group box is a panel named by its caption, with no action",
         Child("Button", BS_GROUPBOX, kHeadCountGbk), Expect(Role::Panel, "总人数", kPlain)},
        {"an edit control is an editable single-line entry named by its label",
         With(Child("Edit", ES_AUTOHSCROLL, "12"), [](WindowFacts& f) { f.labelText = "&Count"; }),
         Expect(Role::Entry, "Count", kPlain | kFocusable | kSingleLine | kEditable, false, true,
                true)},
        {"a read-only edit control takes no edits", Child("Edit", ES_READONLY, "12"),
         Expect(Role::Entry, "", kPlain | kFocusable | kSingleLine, false, true)},
        {"a disabled edit control takes no edits either",
         With(Child("Edit", 0, ""), [](WindowFacts& f) { f.enabled = false; }),
         Expect(Role::Entry, "", kShowing | kVisible | kSingleLine, false, true)},
        {"a password edit control says so", Child("Edit", ES_PASSWORD, "secret"),
         Expect(Role::Entry, "", kPlain | kFocusable | kSingleLine | kEditable | kPassword, false,
                true, true)},
        {"static text is a label; && stays one &", Child("Static", SS_LEFT, "Fish && &Chips"),
         Expect(Role::Label, "Fish & Chips", kPlain, false, true)},
        {"static text with SS_NOPREFIX keeps every &", Child("Static", SS_NOPREFIX, "a&b"),
         Expect(Role::Label, "a&b", kPlain, false, true)},
        {"a window of an unknown class is a label named by its text as it is",
         Child("QuorvaneTransparentLabel", 0, "4&2"),
         Expect(Role::Label, "4&2", kPlain, false, true)},
        {"a hidden child is neither showing nor visible",
         With(Child("Static", 0, "x"),
              [](WindowFacts& f) {
                  // Both facts are cleared because the expectations read them separately. kVisible
                  // follows the WS_VISIBLE style bit and kShowing follows the showing fact, as the
                  // next row confirms by clearing only showing.
                  f.style &= ~WS_VISIBLE;
                  f.showing = false;
              }),
         Expect(Role::Label, "x", kEnabled, false, true)},
        {"a visible child of a hidden parent is visible but not showing",
         With(Child("Static", 0, "x"), [](WindowFacts& f) { f.showing = false; }),
         Expect(Role::Label, "x", kVisible | kEnabled, false, true)},
    };
    // Each field is checked on its own, so a failure names the field that differs, and the trace
    // names the row. States are bit masks, so they are printed in hex to make the differing bits
    // easy to read.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const AccessibleDescription actual = Describe(test.facts);
        EXPECT_EQ(actual.role, test.expected.role);
        EXPECT_EQ(actual.name, test.expected.name);
        EXPECT_EQ(actual.states, test.expected.states)
            << std::hex << "expected 0x" << test.expected.states << ", got 0x" << actual.states;
        EXPECT_EQ(actual.clickable, test.expected.clickable);
        EXPECT_EQ(actual.hasText, test.expected.hasText);
        EXPECT_EQ(actual.editable, test.expected.editable);
    }
}

// A Static or QuorvaneLabel child names the entry that follows it, while a group box or an edit
// does not. Setting only topLevel on otherwise identical Static facts turns the answer to false.
TEST(AccessibleDescription, OnlyLabelsNameTheEntryAfterThem) {
    EXPECT_TRUE(NamesFollowingEntry(Child("Static", 0, "a")));
    EXPECT_TRUE(NamesFollowingEntry(Child("QuorvaneLabel", 0, "a")));
    EXPECT_FALSE(NamesFollowingEntry(Child("Button", BS_GROUPBOX, "a")));
    EXPECT_FALSE(NamesFollowingEntry(Child("Edit", 0, "a")));
    WindowFacts topLevel = Child("Static", 0, "a");
    topLevel.topLevel = true;
    EXPECT_FALSE(NamesFollowingEntry(topLevel));
}

}  // namespace
}  // namespace layer::accessibility
