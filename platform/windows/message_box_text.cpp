// The message box's text in a face that has the hanzi: see message_box_text.h.
#include "platform/windows/message_box_text.h"

#include <algorithm>
#include <string>

namespace gbk_bridge {
namespace {

// The child-window identifier Windows gives a message box's text.
constexpr int kMessageBoxTextId = 0xFFFF;
constexpr wchar_t kDialogClass[] = L"#32770";
// The box's own window procedure, while the box waits to be laid out and shown.
constexpr wchar_t kProcedureProperty[] = L"QuorvaneMessageBoxProcedure";

thread_local HHOOK currentHook = nullptr;
thread_local HFONT currentFont = nullptr;
// The box whose text has been seen to, so that a later activation of it leaves it alone.
thread_local HWND currentBox = nullptr;

bool FontHasSimplifiedChinese(HWND control) {
    HFONT font = reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0));
    HDC dc = ::GetDC(control);
    if (dc == nullptr) {
        return true;
    }
    HGDIOBJ previous = ::SelectObject(dc, font != nullptr ? font : ::GetStockObject(SYSTEM_FONT));
    FONTSIGNATURE signature{};
    const int charset = ::GetTextCharsetInfo(dc, &signature, 0);
    ::SelectObject(dc, previous);
    ::ReleaseDC(control, dc);
    return charset == GB2312_CHARSET || (signature.fsCsb[0] & FS_CHINESESIMP) != 0;
}

RECT RectInParent(HWND window, HWND parent) {
    RECT rect{};
    ::GetWindowRect(window, &rect);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// The size the text needs in the font: its longest line by its lines.
SIZE TextSize(HWND text, HFONT font) {
    const int length = ::GetWindowTextLengthW(text);
    std::wstring content(static_cast<size_t>(std::max(length, 0)) + 1, L'\0');
    content.resize(static_cast<size_t>(
        std::max(::GetWindowTextW(text, content.data(), static_cast<int>(content.size())), 0)));
    SIZE size{0, 0};
    HDC dc = ::GetDC(text);
    if (dc == nullptr) {
        return size;
    }
    HGDIOBJ previous = ::SelectObject(dc, font);
    RECT needed{0, 0, 0, 0};
    ::DrawTextW(dc, content.c_str(), static_cast<int>(content.size()), &needed,
                DT_CALCRECT | DT_EXPANDTABS | DT_NOPREFIX);
    ::SelectObject(dc, previous);
    ::ReleaseDC(text, dc);
    size.cx = needed.right - needed.left;
    size.cy = needed.bottom - needed.top;
    return size;
}

struct Growth {
    HWND box;
    HWND text;
    int textBottom;
    int dx;
    int dy;
};

// The controls below the text (the buttons) move down by the growth and right by half of it.
BOOL CALLBACK MoveControlBelow(HWND child, LPARAM parameter) {
    const Growth& growth = *reinterpret_cast<const Growth*>(parameter);
    if (child == growth.text || ::GetParent(child) != growth.box) {
        return TRUE;
    }
    const RECT rect = RectInParent(child, growth.box);
    if (rect.top >= growth.textBottom) {
        ::SetWindowPos(child, nullptr, rect.left + growth.dx / 2, rect.top + growth.dy, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return TRUE;
}

void GiveTextFont(HWND box, HWND text, HFONT font) {
    const RECT textRect = RectInParent(text, box);
    const SIZE needed = TextSize(text, font);
    Growth growth{box, text, textRect.bottom,
                  std::max(0, static_cast<int>(needed.cx - (textRect.right - textRect.left))),
                  std::max(0, static_cast<int>(needed.cy - (textRect.bottom - textRect.top)))};
    ::SendMessageW(text, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (growth.dx > 0 || growth.dy > 0) {
        ::EnumChildWindows(box, &MoveControlBelow, reinterpret_cast<LPARAM>(&growth));
        ::SetWindowPos(text, nullptr, 0, 0, textRect.right - textRect.left + growth.dx,
                       textRect.bottom - textRect.top + growth.dy,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        RECT boxRect{};
        ::GetWindowRect(box, &boxRect);
        ::SetWindowPos(box, nullptr, boxRect.left - growth.dx / 2, boxRect.top - growth.dy / 2,
                       boxRect.right - boxRect.left + growth.dx,
                       boxRect.bottom - boxRect.top + growth.dy, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ::InvalidateRect(box, nullptr, TRUE);
}

// Once the box has its text, its font and its layout.
void SeeToText(HWND box, HFONT font) {
    HWND text = ::GetDlgItem(box, kMessageBoxTextId);
    if (text != nullptr && !FontHasSimplifiedChinese(text)) {
        GiveTextFont(box, text, font);
    }
}

// Stands in front of the box's own procedure until the box, laid out, is shown.
LRESULT CALLBACK BeforeShowing(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto procedure = reinterpret_cast<WNDPROC>(::GetPropW(box, kProcedureProperty));
    if (procedure == nullptr) {
        return ::DefWindowProcW(box, message, wParam, lParam);
    }
    const LRESULT result = ::CallWindowProcW(procedure, box, message, wParam, lParam);
    const bool shown = message == WM_SHOWWINDOW && wParam != FALSE;
    if (shown || message == WM_NCDESTROY) {
        ::SetWindowLongPtrW(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
        ::RemovePropW(box, kProcedureProperty);
        if (shown) {
            SeeToText(box, currentFont);
        }
    }
    return result;
}

// A box is activated either once WM_INITDIALOG has given it its text and layout (as on Windows)
// or before (as under Wine, which lays it out and shows it afterwards); in the second case the
// work waits until the box is shown.
LRESULT CALLBACK SeeToBoxText(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE) {
        HWND box = reinterpret_cast<HWND>(wParam);
        wchar_t className[16] = {};
        ::GetClassNameW(box, className, 16);
        HWND text = ::GetDlgItem(box, kMessageBoxTextId);
        if (lstrcmpW(className, kDialogClass) == 0 && text != nullptr && box != currentBox) {
            currentBox = box;
            if (::GetWindowTextLengthW(text) > 0) {
                SeeToText(box, currentFont);
            } else {
                const LONG_PTR procedure = ::SetWindowLongPtrW(
                    box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&BeforeShowing));
                ::SetPropW(box, kProcedureProperty, reinterpret_cast<HANDLE>(procedure));
            }
        }
    }
    return ::CallNextHookEx(currentHook, code, wParam, lParam);
}

}  // namespace

ChineseMessageBoxText::ChineseMessageBoxText(HFONT font)
    : hook_(::SetWindowsHookExW(WH_CBT, &SeeToBoxText, nullptr, ::GetCurrentThreadId())),
      outerHook_(currentHook),
      outerFont_(currentFont),
      outerBox_(currentBox) {
    if (hook_ != nullptr) {
        currentHook = hook_;
        currentFont = font;
        currentBox = nullptr;
    }
}

ChineseMessageBoxText::~ChineseMessageBoxText() {
    if (hook_ != nullptr) {
        ::UnhookWindowsHookEx(hook_);
        currentHook = outerHook_;
        currentFont = outerFont_;
        currentBox = outerBox_;
    }
}

}  // namespace gbk_bridge
