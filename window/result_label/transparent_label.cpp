// The transparent label: its settings, its window and the messages it handles.
#include "window/result_label/transparent_label.h"

#include <algorithm>
#include <cstring>

#include "window/result_label/painting.h"
#include "window/window_classes.h"

#ifdef _WIN32
// On Windows the system's accessibility knows nothing of this class's text: the label announces
// it. The Linux layer announces every label's new text by itself.
#include "platform/windows/live_region.h"
#endif

namespace quorvane {
namespace {

// The font block names a logical font only at exactly the size of one; the form stores 60-byte
// blocks, which is what a LOGFONTA measures on 32-bit Windows.
static_assert(sizeof(LOGFONTA) == 60, "a font block holds one 60-byte LOGFONTA");

// Makes the initial font into the block the font setting stores: a null font gives an empty block,
// which Font() later reports as nullptr, while a font gives all 60 of its bytes, so Store's size
// check passes and the same LOGFONTA is read back.
std::vector<uint8_t> BlockOf(const LOGFONTA* font) {
    if (font == nullptr) {
        return {};
    }
    const auto* bytes = reinterpret_cast<const uint8_t*>(font);
    return std::vector<uint8_t>(bytes, bytes + sizeof(LOGFONTA));
}

}  // namespace

// Every setting goes through Store, so initial values obey the same rules as later ones: a text
// effect of 7 starts as 3 and a horizontal alignment of -1 as 0. A null caption becomes an empty
// text.
TransparentLabelSettingStore::TransparentLabelSettingStore(
    const TransparentLabelSettings& initial) {
    Store(kCaptionSetting, std::string(initial.caption != nullptr ? initial.caption : ""));
    Store(kTextEffectSetting, initial.textEffect);
    Store(kFontSetting, BlockOf(initial.font));
    Store(kTextColourSetting, static_cast<int32_t>(initial.textColour));
    Store(kHorizontalAlignmentSetting, initial.horizontalAlignment);
    Store(kWordWrapSetting, initial.wordWrap);
    Store(kVerticalAlignmentSetting, initial.verticalAlignment);
}

bool TransparentLabelSettingStore::Store(int32_t index, const LabelSettingValue& value) {
    if (index == kCaptionSetting) {
        const auto* text = std::get_if<std::string>(&value);
        if (text == nullptr) {
            return false;
        }
        // Assigning from c_str() stops at the first NUL, so a caption "12\0ab" is kept as "12",
        // the bytes that SetWindowTextA will take.
        caption_.assign(text->c_str());
        return true;
    }
    if (index == kFontSetting) {
        const auto* block = std::get_if<std::vector<uint8_t>>(&value);
        if (block == nullptr) {
            return false;
        }
        // The block is kept at any length so that Get returns it byte for byte, but font_ is
        // refreshed only for a block of exactly one LOGFONTA. Font() checks the same size, so with
        // a block of any other length it returns nullptr and the older bytes in font_ go unread.
        fontBlock_ = *block;
        if (fontBlock_.size() == sizeof(LOGFONTA)) {
            std::memcpy(&font_, fontBlock_.data(), sizeof(LOGFONTA));
        }
        return true;
    }
    // Indexes 1 and 3 to 6 take a number. A text or a block for them returns false here, before
    // anything changes.
    const auto* number = std::get_if<int32_t>(&value);
    if (number == nullptr) {
        return false;
    }
    switch (index) {
        case kTextEffectSetting:
            // Clamped into 0..3: 5 is kept as 3 and -2 as 0.
            textEffect_ = std::clamp(*number, 0, 3);
            return true;
        case kTextColourSetting:
            // Kept bit for bit, so -1 becomes 0xFFFFFFFF.
            textColour_ = static_cast<COLORREF>(*number);
            return true;
        case kHorizontalAlignmentSetting:
            horizontalAlignment_ = std::clamp(*number, 0, 2);
            return true;
        case kWordWrapSetting:
            // Kept as given, without clamping. WordWrap() is true only for exactly 1, so a stored
            // 2 draws without wrapping while Get still returns 2.
            wordWrap_ = *number;
            return true;
        case kVerticalAlignmentSetting:
            verticalAlignment_ = std::clamp(*number, 0, 2);
            return true;
        default:
            return false;
    }
}

// Values come back as stored, after clamping, so a text effect set to 9 reads back as 3.
std::optional<LabelSettingValue> TransparentLabelSettingStore::Get(int32_t index) const {
    switch (index) {
        case kCaptionSetting:
            return caption_;
        case kTextEffectSetting:
            return textEffect_;
        case kFontSetting:
            return fontBlock_;
        case kTextColourSetting:
            return static_cast<int32_t>(textColour_);
        case kHorizontalAlignmentSetting:
            return horizontalAlignment_;
        case kWordWrapSetting:
            return wordWrap_;
        case kVerticalAlignmentSetting:
            return verticalAlignment_;
        default:
            return std::nullopt;
    }
}

const LOGFONTA* TransparentLabelSettingStore::Font() const {
    return fontBlock_.size() == sizeof(LOGFONTA) ? &font_ : nullptr;
}

TransparentLabel::TransparentLabel(const FormEntry& entry, uint32_t windowNumber)
    : Control(entry, windowNumber), settings_(std::get<TransparentLabelSettings>(entry.settings)) {}

bool TransparentLabel::Create(HWND parent, int childId, HINSTANCE instance) {
    if (!RegisterFormClass(kTransparentLabelClass, &Procedure, instance)) {
        return false;
    }
    // Passing `this` as the creation parameter lets Procedure attach the object at WM_NCCREATE,
    // before any paint can reach it.
    HWND window = CreateChildWindow(kTransparentLabelClass, settings_.Caption().c_str(),
                                    WS_EX_TRANSPARENT, 0, parent, childId, instance, this);
    return window != nullptr;
}

void TransparentLabel::SetSetting(int32_t index, const LabelSettingValue& value) {
    // The window text and its announcement change only when the caption was stored. A caption of
    // the wrong kind leaves both as they were.
    if (settings_.Store(index, value) && index == kCaptionSetting) {
        ::SetWindowTextA(Handle(), settings_.Caption().c_str());
#ifdef _WIN32
        live_region::AnnounceNewText(Handle());
#endif
    }
    RefreshLabelArea(Handle());
}

std::optional<LabelSettingValue> TransparentLabel::GetSetting(int32_t index) const {
    return settings_.Get(index);
}

LRESULT CALLBACK TransparentLabel::Procedure(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
    return GuardWindowProcedure([&]() -> LRESULT {
        // Attaching here lets FromHandle find the label for this message and the ones after it. A
        // message that comes earlier, or one for a control that is not a TransparentLabel, goes
        // straight to DefWindowProcA.
        if (message == WM_NCCREATE) {
            static_cast<TransparentLabel*>(CreationParameter(lParam))->Attach(window);
        }
        auto* label = dynamic_cast<TransparentLabel*>(Control::FromHandle(window));
        if (label != nullptr) {
            switch (message) {
                case WM_PAINT:
                    return label->OnPaint();
                case WM_WINDOWPOSCHANGED:
                    return label->OnWindowPositionChanged(wParam, lParam);
                default:
                    break;
            }
        }
        return ::DefWindowProcA(window, message, wParam, lParam);
    });
}

LRESULT TransparentLabel::OnPaint() {
    PAINTSTRUCT paint;
    HDC dc = ::BeginPaint(Handle(), &paint);
    if (dc != nullptr) {
        RECT client;
        ::GetClientRect(Handle(), &client);
        // The format is built from the three drawing settings at each paint, so a changed
        // alignment or wrap takes effect at the next paint.
        const UINT format = LabelTextFormat(settings_.HorizontalAlignment(), settings_.WordWrap(),
                                            settings_.VerticalAlignment());
        // The window's current text is painted, not caption_. lastFitting_ lets a second paint of
        // the same text, font, rectangle and format reuse the fitting of the first.
        PaintTransparentLabel(dc, WindowText(Handle()), client, settings_.Font(), format,
                              settings_.TextEffect(), settings_.TextColour(), lastFitting_);
    }
    ::EndPaint(Handle(), &paint);
    return 0;
}

LRESULT TransparentLabel::OnWindowPositionChanged(WPARAM wParam, LPARAM lParam) {
    // The place the label left still shows its old text, which nothing else would erase: once
    // the move itself is handled, the area is repainted.
    const LRESULT result = ::DefWindowProcA(Handle(), WM_WINDOWPOSCHANGED, wParam, lParam);
    const auto* position = reinterpret_cast<const WINDOWPOS*>(lParam);
    // Only a real move refreshes the area. A change of size or z-order alone, with SWP_NOMOVE set,
    // does not.
    if (position != nullptr && (position->flags & SWP_NOMOVE) == 0) {
        RefreshLabelArea(Handle());
    }
    return result;
}

}  // namespace quorvane
