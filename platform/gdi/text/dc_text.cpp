// Finding a DC's font for text output.
#include "platform/gdi/text/dc_text.h"

#include "platform/api/kernel32.h"
#include "platform/gdi/object_table.h"

namespace layer::text {

std::shared_ptr<const RealizedFont> SelectedFont(const gdi::DeviceContext& dc) {
    std::shared_ptr<const RealizedFont> font;
    // A selected font whose LOGFONTA cannot be found uses a fallback with the default em in pixels
    // (the negative height), normal weight, and the GB2312 charset.
    if (const LOGFONTA* logFont = gdi::FontLogFont(dc.State().font)) {
        font = RealizedFont::Realize(*logFont);
    } else {
        LOGFONTA fallback{};
        fallback.lfHeight = -RealizedFont::kDefaultEmPixels;
        fallback.lfWeight = 400;
        fallback.lfCharSet = 134;  // GB2312_CHARSET
        font = RealizedFont::Realize(fallback);
    }
    // Realize returning null means no face exists at all.
    if (font == nullptr) {
        SetLastError(ERROR_FILE_NOT_FOUND);
    }
    return font;
}

gdi::DeviceContext* TextDC(HDC dc) {
    gdi::DeviceContext* context = gdi::LookupDC(dc);
    // Unknown or stale handles fail here, so callers only need to check for null.
    if (context == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
    }
    return context;
}

}  // namespace layer::text
