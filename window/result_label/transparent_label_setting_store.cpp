// The transparent label's settings and the rules by which each is stored.
#include "window/result_label/transparent_label_setting_store.h"

#include <algorithm>
#include <cstring>

namespace quorvane {
namespace {

// The font block names a logical font only at exactly the size of one; the form stores 60-byte
// blocks, which is what a LOGFONTA measures on 32-bit Windows.
static_assert(sizeof(LOGFONTA) == 60, "a font block holds one 60-byte LOGFONTA");

// A null font gives an empty block, which makes Font() return nullptr. Otherwise the block holds
// all 60 bytes of the font, the one length that Store copies into font_.
std::vector<uint8_t> BlockOf(const LOGFONTA* font) {
    if (font == nullptr) {
        return {};
    }
    const auto* bytes = reinterpret_cast<const uint8_t*>(font);
    return std::vector<uint8_t>(bytes, bytes + sizeof(LOGFONTA));
}

}  // namespace

// Each initial value passes through Store, so it is clamped like a later change: an alignment of 4
// starts as 2. A null caption becomes an empty text.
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
        // Assigning from c_str() keeps the bytes before the first NUL, so "7\0x" is kept as "7".
        caption_.assign(text->c_str());
        return true;
    }
    if (index == kFontSetting) {
        const auto* block = std::get_if<std::vector<uint8_t>>(&value);
        if (block == nullptr) {
            return false;
        }
        // The block is kept at any length for Get. font_ changes only for a 60-byte block, and
        // Font() checks that same size.
        fontBlock_ = *block;
        if (fontBlock_.size() == sizeof(LOGFONTA)) {
            std::memcpy(&font_, fontBlock_.data(), sizeof(LOGFONTA));
        }
        return true;
    }
    const auto* number = std::get_if<int32_t>(&value);
    if (number == nullptr) {
        return false;
    }
    switch (index) {
        case kTextEffectSetting:
            // Out-of-range values are clamped rather than refused: 4 is kept as 3 and -1 as 0.
            textEffect_ = std::clamp(*number, 0, 3);
            return true;
        case kTextColourSetting:
            textColour_ = static_cast<COLORREF>(*number);
            return true;
        case kHorizontalAlignmentSetting:
            horizontalAlignment_ = std::clamp(*number, 0, 2);
            return true;
        case kWordWrapSetting:
            // Kept unclamped. WordWrap() is true only for exactly 1.
            wordWrap_ = *number;
            return true;
        case kVerticalAlignmentSetting:
            verticalAlignment_ = std::clamp(*number, 0, 2);
            return true;
        default:
            return false;
    }
}

// Returns the values as clamped, so an alignment set to 5 reads back as 2.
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

}  // namespace quorvane
