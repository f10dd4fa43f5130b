// The device-context functions of gdi32: memory DCs, window DCs for the window manager, selecting
// objects, saving and restoring state, and the attributes a DC stores.
#include "platform/gdi/dc_functions.h"

#include "platform/api/kernel32.h"
#include "platform/api/user32.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/object_table.h"
#include "platform/gdi/stock_objects.h"
#include "platform/kernel/failed_call.h"

using namespace layer::gdi;

namespace {

// Creates, configures and deletes device contexts, whose handles all live in the shared object
// table. Memory DCs made by CreateCompatibleDC draw into the surface of whatever bitmap they have
// selected, so that surface is set again whenever the selected bitmap can change: at creation, in
// SelectBitmap and in RestoreDC. Window DCs get their surface, origin and visible region from the
// window manager through CreateWindowDC and are freed only by DestroyWindowDC. Each removal of a
// DC, and each change of selection, is followed by CollectPending on the table. The attribute
// setters store the new value in the DC's current drawing state and return the one it replaces.
DeviceContextObject* FindDCObject(HDC dc) {
    return Objects().FindAs<DeviceContextObject>(dc, ObjectKind::DeviceContext);
}

std::unique_ptr<DeviceContext> NewDC(DeviceContext::Kind kind, HWND window) {
    auto context = std::make_unique<DeviceContext>(kind, window);
    DrawingState& state = context->State();
    // Every new DC starts with stock objects selected, so the first SelectObject of a pen, brush
    // or font always has a real handle to hand back.
    state.brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    state.pen = static_cast<HPEN>(GetStockObject(BLACK_PEN));
    state.font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    return context;
}

Surface* BitmapSurface(HBITMAP bitmap) {
    BitmapObject* object = Objects().FindAs<BitmapObject>(bitmap, ObjectKind::Bitmap);
    // A handle that is not a bitmap gives a null surface, which becomes the DC's target when
    // passed to SetTarget.
    return object != nullptr ? object->surface.get() : nullptr;
}

// True when another DC has the bitmap selected now; a bitmap draws into one DC at a time.
bool SelectedElsewhere(HBITMAP bitmap, const DeviceContext* except) {
    bool found = false;
    // The walk visits every DC in the table, so its cost grows with the number of DCs.
    Objects().ForEachDeviceContext([&](HDC, DeviceContext& dc) {
        if (&dc != except && dc.State().bitmap == bitmap) {
            found = true;
        }
    });
    return found;
}

HGDIOBJ SelectBitmap(DeviceContext& dc, HBITMAP bitmap) {
    // Only memory DCs take bitmaps; a window DC keeps its surface, and the nullptr return becomes
    // SelectObject's result.
    if (dc.GetKind() != DeviceContext::Kind::Memory) {
        return nullptr;
    }
    // SelectObject has already found this handle, so Find does not return null here. A stock
    // bitmap skips the one-DC check because each new memory DC selects the stock bitmap at once.
    const bool stock = Objects().Find(bitmap)->stock;
    if (!stock && SelectedElsewhere(bitmap, &dc)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    HBITMAP previous = dc.State().bitmap;
    // The handle and the target are changed together, so drawing always goes into the surface of
    // the bitmap the state names.
    dc.State().bitmap = bitmap;
    dc.SetTarget(BitmapSurface(bitmap));
    return previous;
}

}  // namespace

namespace layer::gdi {

HDC CreateWindowDC(HWND window, Surface* surface, POINT origin, Region visible) {
    auto context = NewDC(DeviceContext::Kind::Window, window);
    // The surface, origin and visible region come from the caller; this DC never looks them up
    // itself.
    context->SetTarget(surface);
    context->SetOrigin(origin);
    context->SetVisibleRegion(std::move(visible));
    return static_cast<HDC>(
        Objects().Add(std::make_unique<DeviceContextObject>(std::move(context))));
}

void DestroyWindowDC(HDC dc) {
    DeviceContextObject* object = FindDCObject(dc);
    // Memory DCs are ignored here; they go through DeleteDC instead.
    if (object == nullptr || object->dc->GetKind() != DeviceContext::Kind::Window) {
        return;
    }
    Objects().Remove(dc);
    Objects().CollectPending();
}

}  // namespace layer::gdi

HDC WINAPI CreateCompatibleDC(HDC dc) try {
    // A null DC is allowed and gives a DC of scale 1; a non-null handle that fails CheckedDC fails
    // the call.
    const DeviceContext* like = dc != nullptr ? CheckedDC(dc) : nullptr;
    if (dc != nullptr && like == nullptr) {
        return nullptr;
    }
    auto context = NewDC(DeviceContext::Kind::Memory, nullptr);
    // The scale is inherited so that CreateCompatibleBitmap on the new DC makes bitmaps as sharp
    // as the DC it was made like.
    context->SetCompatibleScale(like != nullptr ? like->CompatibleScale() : 1);
    context->State().bitmap = StockBitmap();
    context->SetTarget(BitmapSurface(StockBitmap()));
    return static_cast<HDC>(
        Objects().Add(std::make_unique<DeviceContextObject>(std::move(context))));
} catch (...) {
    return layer::FailedCall<HDC>(nullptr);
}

BOOL WINAPI DeleteDC(HDC dc) try {
    DeviceContext* context = CheckedDC(dc);
    // Window DCs belong to the window manager and go back through ReleaseDC or EndPaint.
    if (context == nullptr || context->GetKind() != DeviceContext::Kind::Memory) {
        if (context != nullptr) {
            SetLastError(ERROR_INVALID_HANDLE);
        }
        return FALSE;
    }
    Objects().Remove(dc);
    Objects().CollectPending();
    return TRUE;
} catch (...) {
    return layer::FailedCall<BOOL>(FALSE);
}

HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ handle) try {
    DeviceContext* context = CheckedDC(dc);
    if (context == nullptr) {
        return nullptr;
    }
    GdiObject* object = Objects().Find(handle);
    if (object == nullptr) {
        return nullptr;
    }
    DrawingState& state = context->State();
    HGDIOBJ previous = nullptr;
    switch (object->Kind()) {
        case ObjectKind::Pen:
            previous = state.pen;
            state.pen = static_cast<HPEN>(handle);
            break;
        case ObjectKind::Brush:
            previous = state.brush;
            state.brush = static_cast<HBRUSH>(handle);
            break;
        case ObjectKind::Font:
            previous = state.font;
            state.font = static_cast<HFONT>(handle);
            break;
        case ObjectKind::Bitmap:
            // SelectBitmap returns nullptr both for a window DC and for a bitmap held by another
            // DC, so the caller cannot tell these cases apart from the result alone.
            previous = SelectBitmap(*context, static_cast<HBITMAP>(handle));
            break;
        case ObjectKind::Region: {
            // A region is not kept in the state: it becomes the clip through SelectClipRgn, and
            // the region kind that call returns comes back dressed as a handle, or HGDI_ERROR when
            // it reports ERROR.
            const int result = SelectClipRgn(dc, static_cast<HRGN>(handle));
            return result == ERROR ? HGDI_ERROR
                                   : reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(result));
        }
        // A DC handle cannot be selected into another DC.
        case ObjectKind::DeviceContext:
            return nullptr;
    }
    // The replaced object is no longer selected here, so it may now be collected if it was waiting
    // to go.
    Objects().CollectPending();
    return previous;
} catch (...) {
    return layer::FailedCall<HGDIOBJ>(nullptr);
}

HGDIOBJ WINAPI GetCurrentObject(HDC dc, UINT type) try {
    DeviceContext* context = CheckedDC(dc);
    if (context == nullptr) {
        return nullptr;
    }
    const DrawingState& state = context->State();
    switch (type) {
        case OBJ_PEN:
            return state.pen;
        case OBJ_BRUSH:
            return state.brush;
        case OBJ_FONT:
            return state.font;
        case OBJ_BITMAP:
            return state.bitmap;
        default:
            // Only pens, brushes, fonts and bitmaps are tracked; any other type, regions included,
            // gives nullptr.
            return nullptr;
    }
} catch (...) {
    return layer::FailedCall<HGDIOBJ>(nullptr);
}

int WINAPI SaveDC(HDC dc) try {
    DeviceContext* context = CheckedDC(dc);
    // A bad handle gives 0; the value Save returns is what RestoreDC expects as savedDC.
    return context != nullptr ? context->Save() : 0;
} catch (...) {
    return layer::FailedCall<int>(0);
}

// Every drawing call of the layer has reached its bitmap when it returns: nothing waits in a
// batch, so there is nothing to flush.
BOOL WINAPI GdiFlush(void) try { return TRUE; } catch (...) {
    return layer::FailedCall<BOOL>(FALSE);
}

BOOL WINAPI RestoreDC(HDC dc, int savedDC) try {
    DeviceContext* context = CheckedDC(dc);
    if (context == nullptr || !context->Restore(savedDC)) {
        return FALSE;
    }
    // Restore brings back the saved bitmap handle, so a memory DC's target is derived again from
    // it; a window DC's surface stays as the window manager set it.
    if (context->GetKind() == DeviceContext::Kind::Memory) {
        context->SetTarget(BitmapSurface(context->State().bitmap));
    }
    Objects().CollectPending();
    return TRUE;
} catch (...) {
    return layer::FailedCall<BOOL>(FALSE);
}

COLORREF WINAPI SetTextColor(HDC dc, COLORREF color) try {
    DeviceContext* context = CheckedDC(dc);
    if (context == nullptr) {
        return CLR_INVALID;
    }
    const COLORREF previous = context->State().textColor;
    context->State().textColor = color;
    return previous;
} catch (...) {
    return layer::FailedCall<COLORREF>(CLR_INVALID);
}

COLORREF WINAPI GetTextColor(HDC dc) try {
    DeviceContext* context = CheckedDC(dc);
    return context != nullptr ? context->State().textColor : CLR_INVALID;
} catch (...) {
    return layer::FailedCall<COLORREF>(CLR_INVALID);
}

COLORREF WINAPI SetBkColor(HDC dc, COLORREF color) try {
    DeviceContext* context = CheckedDC(dc);
    if (context == nullptr) {
        return CLR_INVALID;
    }
    const COLORREF previous = context->State().backgroundColor;
    context->State().backgroundColor = color;
    return previous;
} catch (...) {
    return layer::FailedCall<COLORREF>(CLR_INVALID);
}

COLORREF WINAPI GetBkColor(HDC dc) try {
    DeviceContext* context = CheckedDC(dc);
    return context != nullptr ? context->State().backgroundColor : CLR_INVALID;
} catch (...) {
    return layer::FailedCall<COLORREF>(CLR_INVALID);
}

int WINAPI SetBkMode(HDC dc, int mode) try {
    DeviceContext* context = CheckedDC(dc);
    if (context == nullptr) {
        return 0;
    }
    // Any other mode fails and leaves the current mode unchanged.
    if (mode != TRANSPARENT && mode != OPAQUE) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const int previous = context->State().backgroundMode;
    context->State().backgroundMode = mode;
    return previous;
} catch (...) {
    return layer::FailedCall<int>(0);
}

int WINAPI GetBkMode(HDC dc) try {
    DeviceContext* context = CheckedDC(dc);
    return context != nullptr ? context->State().backgroundMode : 0;
} catch (...) {
    return layer::FailedCall<int>(0);
}

UINT WINAPI SetTextAlign(HDC dc, UINT align) try {
    DeviceContext* context = CheckedDC(dc);
    if (context == nullptr) {
        return GDI_ERROR;
    }
    const UINT previous = context->State().textAlign;
    // The alignment flags are stored without any check on their value.
    context->State().textAlign = align;
    return previous;
} catch (...) {
    return layer::FailedCall<UINT>(GDI_ERROR);
}

UINT WINAPI GetTextAlign(HDC dc) try {
    DeviceContext* context = CheckedDC(dc);
    return context != nullptr ? context->State().textAlign : GDI_ERROR;
} catch (...) {
    return layer::FailedCall<UINT>(GDI_ERROR);
}

int WINAPI SetROP2(HDC dc, int rop2) try {
    DeviceContext* context = CheckedDC(dc);
    if (context == nullptr) {
        return 0;
    }
    // Values outside the R2_BLACK to R2_WHITE range fail and leave the current mode in place.
    if (rop2 < R2_BLACK || rop2 > R2_WHITE) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const int previous = context->State().rop2;
    context->State().rop2 = rop2;
    return previous;
} catch (...) {
    return layer::FailedCall<int>(0);
}

int WINAPI GetROP2(HDC dc) try {
    DeviceContext* context = CheckedDC(dc);
    return context != nullptr ? context->State().rop2 : 0;
} catch (...) {
    return layer::FailedCall<int>(0);
}

BOOL WINAPI SetBrushOrgEx(HDC dc, int x, int y, LPPOINT previous) try {
    DeviceContext* context = CheckedDC(dc);
    if (context == nullptr) {
        return FALSE;
    }
    // previous is optional; the new origin is stored either way.
    if (previous != nullptr) {
        *previous = context->State().brushOrigin;
    }
    context->State().brushOrigin = POINT{x, y};
    return TRUE;
} catch (...) {
    return layer::FailedCall<BOOL>(FALSE);
}

int WINAPI GetDeviceCaps(HDC dc, int index) try {
    if (CheckedDC(dc) == nullptr) {
        return 0;
    }
    // The answers are the same for every valid DC, whatever its kind or scale.
    switch (index) {
        case TECHNOLOGY:
            return DT_RASDISPLAY;
        case BITSPIXEL:
            return 32;
        case PLANES:
            return 1;
        case LOGPIXELSX:
        case LOGPIXELSY:
            return 96;
        case HORZRES:
            return GetSystemMetrics(SM_CXSCREEN);
        case VERTRES:
            return GetSystemMetrics(SM_CYSCREEN);
        // Millimetres at 96 pixels per inch.
        case HORZSIZE:
            // For a screen 1920 pixels wide: 1920 * 254 / 960 = 508 millimetres; integer division
            // drops any fraction.
            return GetSystemMetrics(SM_CXSCREEN) * 254 / 960;
        case VERTSIZE:
            return GetSystemMetrics(SM_CYSCREEN) * 254 / 960;
        case NUMCOLORS:
            return -1;
        case COLORRES:
            return 24;
        default:
            return 0;
    }
} catch (...) {
    return layer::FailedCall<int>(0);
}
