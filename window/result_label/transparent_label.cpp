// The transparent label kind.
#include "window/result_label/transparent_label.h"

#include <cstring>

#include "window/form_font.h"
#include "window/result_label/painting.h"
#include "window/result_label/refresh_label_area.h"
#include "window/result_label/text_fit.h"
#include "window/result_label/text_ink.h"
#include "window/window_classes.h"

#ifdef _WIN32
// On Windows the system's accessibility knows nothing of this class's text: the label announces
// it. The Linux layer announces every label's new text by itself.
#include "platform/windows/live_region.h"
#endif

namespace quorvane {

TransparentLabel::TransparentLabel(const FormEntry& entry, uint32_t windowNumber)
    : Control(entry, windowNumber), settings_(std::get<TransparentLabelSettings>(entry.settings)) {}

bool TransparentLabel::Create(HWND parent, int childId, HINSTANCE instance) {
    if (!RegisterFormClass(kTransparentLabelClass, &Procedure, instance)) {
        return false;
    }
    HWND window = CreateChildWindow(kTransparentLabelClass, settings_.Caption().c_str(),
                                    WS_EX_TRANSPARENT, 0, parent, childId, instance, this);
    return window != nullptr;
}

void TransparentLabel::SetSetting(int32_t index, const LabelSettingValue& value) {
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
        Paint(dc, true);
    }
    ::EndPaint(Handle(), &paint);
    return 0;
}

LRESULT TransparentLabel::OnWindowPositionChanged(WPARAM wParam, LPARAM lParam) {
    // The place the label left still shows its old text, which nothing else would erase: once
    // the move itself is handled, the area is repainted.
    const LRESULT result = ::DefWindowProcA(Handle(), WM_WINDOWPOSCHANGED, wParam, lParam);
    const auto* position = reinterpret_cast<const WINDOWPOS*>(lParam);
    if (position != nullptr && (position->flags & SWP_NOMOVE) == 0) {
        RefreshLabelArea(Handle());
    }
    return result;
}

void TransparentLabel::Paint(HDC dc) {
    Paint(dc, false);
}

namespace {

std::optional<LOGFONTA> DescriptionOf(HFONT font) {
    LOGFONTA logical{};
    if (font == nullptr || ::GetObjectA(font, static_cast<int>(sizeof(logical)), &logical) !=
                               static_cast<int>(sizeof(logical))) {
        return std::nullopt;
    }
    return logical;
}

bool SameFont(const LOGFONTA& a, const LOGFONTA& b) {
    return std::memcmp(&a, &b, sizeof(a)) == 0;
}

}  // namespace

void TransparentLabel::Paint(HDC dc, bool rememberFitting) {
    const std::string text = WindowText(Handle());
    if (text.empty()) {
        return;
    }
    RECT client;
    ::GetClientRect(Handle(), &client);
    // The font is made for this paint only. A single-line text that is wider than the label, or
    // whose strokes would be cut at its edges, is drawn smaller rather than cut, so that the
    // whole number can be read.
    FormFont font(settings_.Font());
    const UINT format = LabelTextFormat(settings_.HorizontalAlignment(), settings_.WordWrap(),
                                        settings_.VerticalAlignment());
    HFONT narrower = nullptr;
    InkFit fit{nullptr, client};
    if (!settings_.WordWrap()) {
        const std::optional<LOGFONTA> description = DescriptionOf(font.Handle());
        const bool remembered =
            rememberFitting && description && lastFitting_ && lastFitting_->text == text &&
            SameFont(lastFitting_->font, *description) &&
            ::EqualRect(&lastFitting_->client, &client) && lastFitting_->format == format;
        if (remembered) {
            // The fonts are made anew from their descriptions: the same fonts as measured.
            narrower =
                lastFitting_->narrower ? ::CreateFontIndirectA(&*lastFitting_->narrower) : nullptr;
            fit.font =
                lastFitting_->fitted ? ::CreateFontIndirectA(&*lastFitting_->fitted) : nullptr;
            fit.rect = lastFitting_->fittedRect;
        } else {
            narrower = CreateFontToFitWidth(dc, font.Handle(), text, client.right - client.left);
            fit = FitTextInk(dc, narrower != nullptr ? narrower : font.Handle(), text, client,
                             format);
            lastFitting_.reset();
            const std::optional<LOGFONTA> narrowerDescription = DescriptionOf(narrower);
            const std::optional<LOGFONTA> fittedDescription = DescriptionOf(fit.font);
            if (rememberFitting && description && (narrower == nullptr || narrowerDescription) &&
                (fit.font == nullptr || fittedDescription)) {
                lastFitting_ = Fitting{text,    *description,        client,
                                       format,  narrowerDescription, fittedDescription,
                                       fit.rect};
            }
        }
    }
    HFONT drawn = fit.font != nullptr ? fit.font : narrower != nullptr ? narrower : font.Handle();
    HGDIOBJ previousFont = ::SelectObject(dc, drawn);
    DrawLabelText(dc, text, fit.rect, format, settings_.TextEffect(), settings_.TextColour());
    ::SelectObject(dc, previousFont);
    for (HFONT made : {fit.font, narrower}) {
        if (made != nullptr) {
            ::DeleteObject(made);
        }
    }
}

}  // namespace quorvane
