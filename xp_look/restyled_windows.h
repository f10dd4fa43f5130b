// The windows the XP look has restyled, one record per window handle: each one's kind, the state
// its painting reads, the colours its parent gave for it and the window procedure it had before;
// and the scheme they all paint in.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/win32.h"
#include "xp_look/classification.h"

namespace quorvane {

struct XpLookState {
    bool disabled = false;
    bool pressed = false;
    bool hot = false;
    bool focused = false;
    bool defaultButton = false;
    bool checked = false;
    bool indeterminate = false;
    bool readOnly = false;
    // The fields below are kept because the look's table of control states lists them; nothing
    // reads them yet, as combo boxes and up-down controls keep their own painting.
    // Combo boxes: the drop-down list style rather than the drop-down style.
    bool dropDownList = false;
    // Up-down controls.
    bool horizontal = false;
    // An edit box that is the buddy of an up-down control, with the arrows on this side.
    bool arrowsRight = false;
    bool arrowsLeft = false;
};

// The parent's answer to the colour query: the background brush, its colour and the text colour.
// Until the control has erased its background once, the button-face colour and black.
struct ColourAnswer {
    HBRUSH brush = nullptr;
    COLORREF background = 0;
    COLORREF text = RGB(0, 0, 0);
    bool answered = false;
};

struct XpLookRecord {
    HWND window = nullptr;
    XpControlKind kind = XpControlKind::PushButton;
    XpLookState state;
    ColourAnswer colours;
    // The procedure the look stands in front of; messages it does not take over go there.
    WNDPROC ownProcedure = nullptr;
};

// Records are copied in and out rather than handed out by pointer: a window procedure that the
// look calls may switch the look off or on again, which removes and remakes records.
class XpLookRecords {
  public:
    static XpLookRecords& Instance();

    // Adds the record; false when the window has one already.
    bool Add(const XpLookRecord& record);
    std::optional<XpLookRecord> Find(HWND window) const;
    // Replaces the record of record.window; false when the window has none.
    bool Update(const XpLookRecord& record);
    bool Remove(HWND window);
    std::vector<HWND> Windows() const;

    // The scheme the restyled windows paint in, as SetXpLook stored it; 1 before the first call.
    int32_t Scheme() const { return scheme_; }
    void SetScheme(int32_t scheme) { scheme_ = scheme; }

  private:
    std::vector<XpLookRecord> records_;
    int32_t scheme_ = 1;
};

}  // namespace quorvane
