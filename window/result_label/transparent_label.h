// The transparent label, the kind of 透明标签1 that shows the drawn number: a window of the
// program's own class that paints only its text, so that what lies behind it shows through. It
// keeps its seven settings, each stored by its own rule, and its own copy of its caption.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/win32.h"
#include "window/control.h"
#include "window/form.h"
#include "window/result_label/text_fit.h"

namespace quorvane {

// The settings by index, as Set setting and Get setting address them.
enum TransparentLabelSetting : int32_t {
    kCaptionSetting = 0,
    kTextEffectSetting = 1,
    kFontSetting = 2,
    kTextColourSetting = 3,
    kHorizontalAlignmentSetting = 4,
    kWordWrapSetting = 5,
    kVerticalAlignmentSetting = 6,
};

// A setting's value: a text (the caption), a signed 32-bit number (text effect, the colour's
// 0x00BBGGRR bits, alignments, word wrap) or a block of bytes (the font).
using LabelSettingValue = std::variant<std::string, int32_t, std::vector<uint8_t>>;

// The seven settings as the label keeps them: caption, text effect, font block, text colour, the
// two alignments and word wrap.
class TransparentLabelSettingStore {
  public:
    explicit TransparentLabelSettingStore(const TransparentLabelSettings& initial);

    // Stores the value by the rule of its index and returns true; returns false and keeps
    // everything as it was for an index outside 0..6 or a value of the wrong kind for the index.
    // A caption keeps its bytes up to the first NUL, as the window text will.
    bool Store(int32_t index, const LabelSettingValue& value);

    // The stored value, or nothing for an index outside 0..6.
    std::optional<LabelSettingValue> Get(int32_t index) const;

    const std::string& Caption() const { return caption_; }
    int32_t TextEffect() const { return textEffect_; }
    // The logical font when the font block holds exactly one LOGFONTA, else nullptr.
    const LOGFONTA* Font() const;
    COLORREF TextColour() const { return textColour_; }
    int32_t HorizontalAlignment() const { return horizontalAlignment_; }
    bool WordWrap() const { return wordWrap_ == 1; }
    int32_t VerticalAlignment() const { return verticalAlignment_; }

  private:
    std::string caption_;
    int32_t textEffect_ = 0;
    std::vector<uint8_t> fontBlock_;
    LOGFONTA font_{};
    COLORREF textColour_ = 0;
    int32_t horizontalAlignment_ = 0;
    int32_t wordWrap_ = 0;
    int32_t verticalAlignment_ = 0;
};

class TransparentLabel : public Control {
  public:
    TransparentLabel(const FormEntry& entry, uint32_t windowNumber);

    bool Create(HWND parent, int childId, HINSTANCE instance) override;

    // Stores the value by the rule of its index (the caption also becomes the window text) and
    // then repaints the area behind the label and the label at once. The repaint happens for
    // every call: for an unchanged value, an index above 6 and a value of the wrong kind alike.
    void SetSetting(int32_t index, const LabelSettingValue& value);

    // The stored value (the caption as the label's own copy, the font as its byte block), or
    // nothing for an index outside 0..6.
    std::optional<LabelSettingValue> GetSetting(int32_t index) const;

    const std::string& Caption() const { return settings_.Caption(); }

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  private:
    LRESULT OnPaint();
    LRESULT OnWindowPositionChanged(WPARAM wParam, LPARAM lParam);

    TransparentLabelSettingStore settings_;
    // The label paints each new text twice (once while the area behind it is redrawn, once more
    // at its next paint); the second paint uses the fitting of the first again.
    std::optional<LastFitting> lastFitting_;
};

}  // namespace quorvane
