// GetStockObject and GetSysColorBrush: objects made on first use and kept for the whole process.
#include "platform/gdi/stock_objects.h"

#include <array>
#include <cstring>

#include "platform/api/user32.h"
#include "platform/gdi/object_table.h"
#include "platform/kernel/failed_call.h"

namespace layer::gdi {

namespace {

// The value of GB2312_CHARSET, given to every stock font.
constexpr BYTE kGb2312CharSet = 134;
constexpr BYTE kFixedPitchModern = 0x01 | 0x30;  // FIXED_PITCH | FF_MODERN

// The stock flag is set before the object enters the table, so it holds from the moment a handle
// to it exists.
HGDIOBJ AddStock(std::unique_ptr<GdiObject> object) {
    object->stock = true;
    return Objects().Add(std::move(object));
}

HGDIOBJ StockBrush(COLORREF color, UINT style) {
    return AddStock(std::make_unique<BrushObject>(LOGBRUSH{style, color, 0}));
}

HGDIOBJ StockPen(COLORREF color, UINT style) {
    // A stock pen is one unit wide; lopnWidth.y is not used for a pen's width.
    return AddStock(std::make_unique<PenObject>(LOGPEN{style, POINT{1, 0}, color}));
}

HGDIOBJ StockFont(LONG height, LONG weight, BYTE pitchAndFamily) {
    // Every LOGFONTA field that is not set below stays zero.
    LOGFONTA font{};
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfCharSet = kGb2312CharSet;
    font.lfPitchAndFamily = pitchAndFamily;
    return AddStock(std::make_unique<FontObject>(font));
}

// Indexed by the GetStockObject constants; null where the layer has no such object.
const std::array<HGDIOBJ, DC_PEN + 1>& StockTable() {
    // Built once, on the first GetStockObject call, as a function-local static. Indices not
    // assigned below, DC_BRUSH and DC_PEN among them, stay null.
    static const std::array<HGDIOBJ, DC_PEN + 1> table = [] {
        std::array<HGDIOBJ, DC_PEN + 1> objects{};
        objects[WHITE_BRUSH] = StockBrush(RGB(255, 255, 255), BS_SOLID);
        objects[LTGRAY_BRUSH] = StockBrush(RGB(192, 192, 192), BS_SOLID);
        objects[GRAY_BRUSH] = StockBrush(RGB(128, 128, 128), BS_SOLID);
        objects[DKGRAY_BRUSH] = StockBrush(RGB(64, 64, 64), BS_SOLID);
        objects[BLACK_BRUSH] = StockBrush(RGB(0, 0, 0), BS_SOLID);
        objects[NULL_BRUSH] = StockBrush(RGB(0, 0, 0), BS_NULL);
        objects[WHITE_PEN] = StockPen(RGB(255, 255, 255), PS_SOLID);
        objects[BLACK_PEN] = StockPen(RGB(0, 0, 0), PS_SOLID);
        objects[NULL_PEN] = StockPen(RGB(0, 0, 0), PS_NULL);
        objects[SYSTEM_FONT] = StockFont(16, 700, 0);
        // A separate object from SYSTEM_FONT with the same fields, so the two indices give
        // different handles.
        objects[DEVICE_DEFAULT_FONT] = StockFont(16, 700, 0);
        objects[ANSI_VAR_FONT] = StockFont(12, 400, 0);
        objects[OEM_FIXED_FONT] = StockFont(12, 400, kFixedPitchModern);
        objects[ANSI_FIXED_FONT] = StockFont(12, 400, kFixedPitchModern);
        objects[SYSTEM_FIXED_FONT] = StockFont(16, 400, kFixedPitchModern);
        // The dialog font: a 12-pixel character height in the default face for GB2312.
        objects[DEFAULT_GUI_FONT] = StockFont(-12, 400, 0);
        return objects;
    }();
    return table;
}

// The last index GetSysColorBrush and ResolveBrush accept; it sizes the brush cache.
constexpr int kLastSystemColor = COLOR_MENUBAR;

}  // namespace

HBITMAP StockBitmap() {
    // Made on the first call and the same handle returned afterwards.
    static const HBITMAP bitmap = [] {
        auto object = std::make_unique<BitmapObject>(1, 1, Surface::RowOrder::TopDown);
        return static_cast<HBITMAP>(AddStock(std::move(object)));
    }();
    return bitmap;
}

const BrushObject* ResolveBrush(HBRUSH brush) {
    const auto value = reinterpret_cast<uintptr_t>(brush);
    // Values 1 to kLastSystemColor + 1 are taken as a system color index plus one:
    // (HBRUSH)(COLOR_WINDOW + 1), value 6, resolves to GetSysColorBrush(5).
    if (value >= 1 && value <= static_cast<uintptr_t>(kLastSystemColor) + 1) {
        brush = GetSysColorBrush(static_cast<int>(value) - 1);
    }
    return Objects().FindAs<BrushObject>(brush, ObjectKind::Brush);
}

}  // namespace layer::gdi

using namespace layer::gdi;

HGDIOBJ WINAPI GetStockObject(int index) try {
    // DC_PEN is the last index in the table, so out-of-range values return null instead of reading
    // past it.
    if (index < 0 || index > DC_PEN) {
        return nullptr;
    }
    return StockTable()[static_cast<size_t>(index)];
} catch (...) {
    return layer::FailedCall<HGDIOBJ>(nullptr);
}

HBRUSH WINAPI GetSysColorBrush(int index) try {
    // One brush per system color, each made on first request with the color GetSysColor gives at
    // that moment; later calls return the same brush.
    static std::array<HBRUSH, kLastSystemColor + 1> brushes{};
    if (index < 0 || index > kLastSystemColor) {
        return nullptr;
    }
    HBRUSH& brush = brushes[static_cast<size_t>(index)];
    if (brush == nullptr) {
        brush = static_cast<HBRUSH>(StockBrush(GetSysColor(index), BS_SOLID));
    }
    return brush;
} catch (...) {
    return layer::FailedCall<HBRUSH>(nullptr);
}
