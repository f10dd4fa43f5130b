// The object functions of gdi32: creating pens, brushes and fonts, describing any object
// (GetObjectA, GetObjectType) and deleting it.
#include <algorithm>
#include <cstring>

#include "platform/api/kernel32.h"
#include "platform/gdi/diagnostics.h"
#include "platform/gdi/object_table.h"
#include "platform/gdi/stock_objects.h"
#include "platform/kernel/failed_call.h"

using namespace layer::gdi;

namespace {

// Copies a whole description, or nothing when the caller's buffer is too small for it.
template <typename Description>
int CopyWhole(const Description& description, int size, LPVOID buffer) {
    // A null buffer is a size query: the full size of the description comes back and nothing is
    // copied.
    if (buffer == nullptr) {
        return static_cast<int>(sizeof(Description));
    }
    // Unlike a font, these descriptions are never cut short: a buffer even one byte too small gets
    // 0 and stays untouched.
    if (size < static_cast<int>(sizeof(Description))) {
        return 0;
    }
    std::memcpy(buffer, &description, sizeof(Description));
    return static_cast<int>(sizeof(Description));
}

// Every surface is described as one plane of 32 bits per pixel, so a row is width * 4 bytes; a
// width of 100 gives bmWidthBytes 400. Only a DIB section reports its pixel pointer, and other
// bitmaps report null bits.
BITMAP DescribeBitmap(BitmapObject& bitmap) {
    Surface& surface = *bitmap.surface;
    BITMAP description{};
    description.bmWidth = surface.LogicalWidth();
    description.bmHeight = surface.LogicalHeight();
    description.bmWidthBytes = surface.LogicalWidth() * 4;
    description.bmPlanes = 1;
    description.bmBitsPixel = 32;
    description.bmBits = bitmap.dibSection ? surface.Bits() : nullptr;
    return description;
}

int DescribeBitmapInto(BitmapObject& bitmap, int size, LPVOID buffer) {
    // A DIB section answers with a DIBSECTION only when a buffer large enough for one is given. A
    // size query with a null buffer, or a smaller buffer, falls back to the plain BITMAP, so a
    // query returns sizeof(BITMAP) even for a DIB section.
    if (bitmap.dibSection && buffer != nullptr && size >= static_cast<int>(sizeof(DIBSECTION))) {
        DIBSECTION section{};
        section.dsBm = DescribeBitmap(bitmap);
        section.dsBmih = bitmap.dibHeader;
        return CopyWhole(section, size, buffer);
    }
    return CopyWhole(DescribeBitmap(bitmap), size, buffer);
}

// Only the contiguous range of style values from PS_SOLID to PS_INSIDEFRAME is accepted; any value
// outside it makes CreatePen fail.
bool IsKnownPenStyle(int style) {
    return style >= PS_SOLID && style <= PS_INSIDEFRAME;
}

}  // namespace

DWORD WINAPI GetObjectType(HGDIOBJ handle) try {
    // Find gives null both for handles never issued and for deleted ones, because handles are
    // never reused.
    GdiObject* object = Objects().Find(handle);
    if (object == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    // A DC reports OBJ_MEMDC or OBJ_DC depending on the kind of DeviceContext it holds.
    switch (object->Kind()) {
        case ObjectKind::Pen:
            return OBJ_PEN;
        case ObjectKind::Brush:
            return OBJ_BRUSH;
        case ObjectKind::Font:
            return OBJ_FONT;
        case ObjectKind::Bitmap:
            return OBJ_BITMAP;
        case ObjectKind::Region:
            return OBJ_REGION;
        case ObjectKind::DeviceContext:
            return static_cast<DeviceContextObject*>(object)->dc->GetKind() ==
                           DeviceContext::Kind::Memory
                       ? OBJ_MEMDC
                       : OBJ_DC;
    }
    // This is reached only if Kind() returns a value outside the listed cases, and then no error
    // is set.
    return 0;
} catch (...) {
    return layer::FailedCall<DWORD>(0);
}

int WINAPI GetObjectA(HANDLE handle, int size, LPVOID buffer) try {
    GdiObject* object = Objects().Find(handle);
    if (object == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    // With a buffer but a zero or negative size, nothing is copied and 0 is returned. A null
    // buffer ignores size and reports the size needed.
    if (buffer != nullptr && size <= 0) {
        return 0;
    }
    switch (object->Kind()) {
        case ObjectKind::Pen:
            return CopyWhole(static_cast<PenObject*>(object)->pen, size, buffer);
        case ObjectKind::Brush:
            return CopyWhole(static_cast<BrushObject*>(object)->brush, size, buffer);
        case ObjectKind::Font: {
            // A font hands back as much of its LOGFONTA as the buffer holds.
            const LOGFONTA& font = static_cast<FontObject*>(object)->font;
            if (buffer == nullptr) {
                return static_cast<int>(sizeof(LOGFONTA));
            }
            // For a size of 20, the first 20 bytes are copied and 20 is returned; a size above
            // sizeof(LOGFONTA) copies and returns just the whole struct.
            const int copied = std::min(size, static_cast<int>(sizeof(LOGFONTA)));
            std::memcpy(buffer, &font, static_cast<size_t>(copied));
            return copied;
        }
        case ObjectKind::Bitmap:
            return DescribeBitmapInto(*static_cast<BitmapObject*>(object), size, buffer);
        case ObjectKind::Region:
        // Regions and DCs have no description here, so GetObjectA returns 0 for them without
        // setting an error.
        case ObjectKind::DeviceContext:
            break;
    }
    return 0;
} catch (...) {
    return layer::FailedCall<int>(0);
}

BOOL WINAPI DeleteObject(HGDIOBJ handle) try {
    GdiObject* object = Objects().Find(handle);
    // Windows leaves the last error alone here, for made-up and stale handles alike.
    if (object == nullptr || object->Kind() == ObjectKind::DeviceContext) {
        return FALSE;
    }
    // Deleting a stock object reports success but leaves it in the table, so it stays valid
    // however often it is deleted.
    if (object->stock) {
        return TRUE;
    }
    // An object a DC still uses stays usable there and goes once the last DC lets go of it.
    if (Objects().IsInUse(handle)) {
        // The object stays in the table and its handle stays valid. CollectPending removes it
        // later, once no DC's current or saved state refers to it.
        object->deletePending = true;
        return TRUE;
    }
    // After Remove, any lookup of this handle gives null, and a second DeleteObject on it returns
    // FALSE.
    Objects().Remove(handle);
    return TRUE;
} catch (...) {
    return layer::FailedCall<BOOL>(FALSE);
}

HBRUSH WINAPI CreateSolidBrush(COLORREF color) try {
    // Masking drops the top byte of the COLORREF and keeps only the RGB part; lbHatch is always 0.
    return static_cast<HBRUSH>(
        Objects().Add(std::make_unique<BrushObject>(LOGBRUSH{BS_SOLID, color & 0x00FFFFFFu, 0})));
} catch (...) {
    return layer::FailedCall<HBRUSH>(nullptr);
}

HBRUSH WINAPI CreateBrushIndirect(const LOGBRUSH* brush) try {
    // Hatched and pattern brushes are not part of the layer; they fail rather than paint wrong.
    if (brush == nullptr || (brush->lbStyle != BS_SOLID && brush->lbStyle != BS_NULL)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // The brush is copied so that the colour can be masked without changing the caller's struct;
    // for example, 0x01FF0000 is stored as 0x00FF0000.
    LOGBRUSH description = *brush;
    description.lbColor &= 0x00FFFFFFu;
    return static_cast<HBRUSH>(Objects().Add(std::make_unique<BrushObject>(description)));
} catch (...) {
    return layer::FailedCall<HBRUSH>(nullptr);
}

HPEN WINAPI CreatePen(int style, int width, COLORREF color) try {
    if (!IsKnownPenStyle(style)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // A negative width is clamped to 0, and lopnWidth.y is always 0; CreatePen(PS_SOLID, -3, c)
    // stores a width of 0.
    const LOGPEN description{static_cast<UINT>(style), POINT{std::max(width, 0), 0},
                             color & 0x00FFFFFFu};
    return static_cast<HPEN>(Objects().Add(std::make_unique<PenObject>(description)));
} catch (...) {
    return layer::FailedCall<HPEN>(nullptr);
}

HPEN WINAPI CreatePenIndirect(const LOGPEN* pen) try {
    if (pen == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Only lopnWidth.x is passed on, so any y value is dropped. The style check and colour masking
    // happen in CreatePen, which catches its own exceptions.
    return CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor);
} catch (...) {
    return layer::FailedCall<HPEN>(nullptr);
}

HFONT WINAPI CreateFontIndirectA(const LOGFONTA* font) try {
    if (font == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    LOGFONTA description = *font;
    // A face name that fills the whole field is cut so that it stays a terminated string.
    description.lfFaceName[LF_FACESIZE - 1] = '\0';
    return static_cast<HFONT>(Objects().Add(std::make_unique<FontObject>(description)));
} catch (...) {
    return layer::FailedCall<HFONT>(nullptr);
}

HFONT WINAPI CreateFontA(int height, int width, int escapement, int orientation, int weight,
                         DWORD italic, DWORD underline, DWORD strikeOut, DWORD charSet,
                         DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                         DWORD pitchAndFamily, LPCSTR faceName) try {
    // Zero-initialising the struct leaves every byte of lfFaceName past the copied name at 0.
    LOGFONTA font{};
    font.lfHeight = height;
    font.lfWidth = width;
    font.lfEscapement = escapement;
    font.lfOrientation = orientation;
    font.lfWeight = weight;
    // Each BYTE cast keeps only the low 8 bits of its DWORD argument, so an italic value of 0x101
    // is stored as 1.
    font.lfItalic = static_cast<BYTE>(italic);
    font.lfUnderline = static_cast<BYTE>(underline);
    font.lfStrikeOut = static_cast<BYTE>(strikeOut);
    font.lfCharSet = static_cast<BYTE>(charSet);
    font.lfOutPrecision = static_cast<BYTE>(outPrecision);
    font.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    font.lfQuality = static_cast<BYTE>(quality);
    font.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    if (faceName != nullptr) {
        // At most LF_FACESIZE - 1 characters are copied into the zeroed array, so the last byte
        // stays 0. A null face name leaves the field all zeros.
        std::strncpy(font.lfFaceName, faceName, LF_FACESIZE - 1);
    }
    // Building the font through CreateFontIndirectA gives both creators the same termination step
    // and the same way into the table.
    return CreateFontIndirectA(&font);
} catch (...) {
    return layer::FailedCall<HFONT>(nullptr);
}
