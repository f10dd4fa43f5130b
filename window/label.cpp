// The label kind.
#include "window/label.h"

#include "window/border_rule.h"
#include "window/form_font.h"
#include "window/result_label/painting.h"
#include "window/window_classes.h"

namespace quorvane {

bool Label::Create(HWND parent, int childId, HINSTANCE instance) {
    // The label's window uses the form's own class with Procedure, so the class is registered
    // before creating it.
    if (!RegisterFormClass(kLabelClass, &Procedure, instance)) {
        return false;
    }
    const auto& settings = std::get<LabelSettings>(Entry().settings);
    // this is the creation parameter; Procedure reads it at WM_NCCREATE to attach the label to its
    // window.
    HWND window =
        CreateChildWindow(kLabelClass, settings.caption, 0, 0, parent, childId, instance, this);
    if (window == nullptr) {
        return false;
    }
    ApplyBorder(window, settings.border);
    return true;
}

LRESULT CALLBACK Label::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return GuardWindowProcedure([&]() -> LRESULT {
        // Attaching at WM_NCCREATE lets FromHandle find the label for every later message;
        // anything sent before it goes to DefWindowProcA.
        if (message == WM_NCCREATE) {
            static_cast<Label*>(CreationParameter(lParam))->Attach(window);
        }
        auto* label = dynamic_cast<Label*>(Control::FromHandle(window));
        // Only painting is custom; everything else, text changes included, uses the default
        // procedure.
        if (label != nullptr && message == WM_PAINT) {
            return label->OnPaint();
        }
        return ::DefWindowProcA(window, message, wParam, lParam);
    });
}

LRESULT Label::OnPaint() {
    PAINTSTRUCT paint;
    HDC dc = ::BeginPaint(Handle(), &paint);
    // EndPaint is called even when BeginPaint gave no DC.
    if (dc != nullptr) {
        Paint(dc, paint.rcPaint);
    }
    ::EndPaint(Handle(), &paint);
    return 0;
}

void Label::Paint(HDC dc, const RECT& update) {
    // An empty update area draws nothing.
    if (::IsRectEmpty(&update)) {
        return;
    }
    const auto& settings = std::get<LabelSettings>(Entry().settings);
    RECT client;
    ::GetClientRect(Handle(), &client);
    RECT clipped;
    // Drawing is limited to the part of the update area inside the client area; no overlap means
    // nothing to draw.
    if (!::IntersectRect(&clipped, &update, &client)) {
        return;
    }
    // The saved state brings back the clip region and selected objects once painting ends.
    const int savedState = ::SaveDC(dc);
    ::IntersectClipRect(dc, clipped.left, clipped.top, clipped.right, clipped.bottom);

    const COLORREF background =
        settings.background == kDefaultColour ? ::GetSysColor(COLOR_BTNFACE) : settings.background;
    // A brush is made for each paint and freed at once, so no brush outlives the call.
    HBRUSH brush = ::CreateSolidBrush(background);
    ::FillRect(dc, &clipped, brush);
    ::DeleteObject(brush);

    // The caption is read from the window text at each paint, so text set on the window shows at
    // the next repaint.
    const std::string caption = WindowText(Handle());
    if (!caption.empty()) {
        // The form font is created for this paint only. The previous font is selected back before
        // the FormFont goes out of scope.
        FormFont font(settings.font);
        HGDIOBJ previousFont = ::SelectObject(dc, font.Handle());
        const UINT format = LabelTextFormat(settings.horizontalAlignment, settings.wordWrap,
                                            settings.verticalAlignment);
        // Layout uses the whole client rectangle, while the clip region set above limits what is
        // actually drawn.
        DrawLabelText(dc, caption, client, format, settings.textEffect, settings.textColour);
        ::SelectObject(dc, previousFont);
    }
    ::RestoreDC(dc, savedState);
}

}  // namespace quorvane
