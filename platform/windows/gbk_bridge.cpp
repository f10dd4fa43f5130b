// The GBK side of the program meets the Unicode side of the system here: see gbk_bridge.h.
#define GBK_BRIDGE_IMPLEMENTATION
#include "platform/windows/gbk_bridge.h"

#include <cstddef>
#include <cstring>

#include "platform/windows/message_box_text.h"

namespace gbk_bridge {
namespace {

// A class name, menu name or window name given as a number (an atom or resource number) rather
// than as a text passes unchanged.
bool IsNumberName(LPCSTR name) {
    return IS_INTRESOURCE(name);
}

// A name for a W function: the number as it is, or the converted text kept alive in storage.
LPCWSTR WideName(LPCSTR name, std::wstring& storage) {
    if (name == nullptr || IsNumberName(name)) {
        return reinterpret_cast<LPCWSTR>(name);
    }
    storage = WideFromGbk(name);
    return storage.c_str();
}

std::wstring WideWindowText(HWND window) {
    const int length = ::GetWindowTextLengthW(window);
    if (length <= 0) {
        return {};
    }
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const int copied = ::GetWindowTextW(window, text.data(), length + 1);
    text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
    return text;
}

std::wstring WideMessageText(HWND window) {
    const LRESULT length = ::SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    if (length <= 0) {
        return {};
    }
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const LRESULT copied = ::SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(length) + 1,
                                          reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
    return text;
}

LOGFONTW WideFont(const LOGFONTA& font) {
    LOGFONTW wide{};
    static_assert(offsetof(LOGFONTA, lfFaceName) == offsetof(LOGFONTW, lfFaceName));
    // Everything before the face name has the same layout in both.
    ::CopyMemory(&wide, &font, offsetof(LOGFONTA, lfFaceName));
    const std::wstring face =
        WideFromGbk(font.lfFaceName, static_cast<int>(strnlen(font.lfFaceName, LF_FACESIZE)));
    lstrcpynW(wide.lfFaceName, face.c_str(), LF_FACESIZE);
    return wide;
}

LOGFONTA GbkFont(const LOGFONTW& font) {
    LOGFONTA narrow{};
    ::CopyMemory(&narrow, &font, offsetof(LOGFONTW, lfFaceName));
    CopyGbkText(GbkFromWide(font.lfFaceName), narrow.lfFaceName, LF_FACESIZE);
    return narrow;
}

// The face a Chinese system gives a font that names none, and its default GUI font.
constexpr wchar_t kChineseFace[] = L"SimSun";

// Elsewhere a font that names no face, or the default character set, gets a Latin face, which
// has no hanzi; such a font asks for what a Chinese system gives it instead. Where SimSun is
// missing, the GB2312 character set still leads the font mapper to a face that has the hanzi.
void AskForChineseFace(LOGFONTW& font) {
    if (font.lfCharSet == DEFAULT_CHARSET) {
        font.lfCharSet = GB2312_CHARSET;
    }
    if (font.lfFaceName[0] == L'\0') {
        lstrcpynW(font.lfFaceName, kChineseFace, LF_FACESIZE);
    }
}

// On a Chinese system the default GUI font is SimSun at 9 points (12 pixels at the 96 DPI the
// program lives in) in the GB2312 character set; elsewhere the stock font is a Latin face.
HFONT ChineseGuiFont() {
    static const HFONT font = [] {
        LOGFONTW logical{};
        ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(logical), &logical);
        logical.lfHeight = -12;
        logical.lfWidth = 0;
        logical.lfCharSet = GB2312_CHARSET;
        lstrcpynW(logical.lfFaceName, kChineseFace, LF_FACESIZE);
        HFONT made = ::CreateFontIndirectW(&logical);
        return made != nullptr ? made : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    }();
    return font;
}

}  // namespace

std::wstring WideFromGbk(const char* text, int length) {
    if (text == nullptr || length == 0) {
        return {};
    }
    const int needed = ::MultiByteToWideChar(kProgramCodePage, 0, text, length, nullptr, 0);
    if (needed <= 0) {
        return {};
    }
    std::wstring wide(static_cast<size_t>(needed), L'\0');
    ::MultiByteToWideChar(kProgramCodePage, 0, text, length, wide.data(), needed);
    if (length < 0 && !wide.empty()) {
        wide.pop_back();  // the converted NUL
    }
    return wide;
}

std::string GbkFromWide(const wchar_t* text, int length) {
    if (text == nullptr || length == 0) {
        return {};
    }
    const int needed =
        ::WideCharToMultiByte(kProgramCodePage, 0, text, length, nullptr, 0, nullptr, nullptr);
    if (needed <= 0) {
        return {};
    }
    std::string narrow(static_cast<size_t>(needed), '\0');
    ::WideCharToMultiByte(kProgramCodePage, 0, text, length, narrow.data(), needed, nullptr,
                          nullptr);
    if (length < 0 && !narrow.empty()) {
        narrow.pop_back();
    }
    return narrow;
}

int CopyGbkText(const std::string& text, char* buffer, int size) {
    if (buffer == nullptr || size <= 0) {
        return 0;
    }
    size_t copied = 0;
    while (copied < text.size()) {
        const bool pair = ::IsDBCSLeadByteEx(kProgramCodePage, static_cast<BYTE>(text[copied])) &&
                          copied + 1 < text.size();
        const size_t step = pair ? 2 : 1;
        if (copied + step > static_cast<size_t>(size) - 1) {
            break;
        }
        copied += step;
    }
    ::CopyMemory(buffer, text.data(), copied);
    buffer[copied] = '\0';
    return static_cast<int>(copied);
}

bool FontsNeedGb2312() {
    static const bool need = ::GetACP() != kProgramCodePage;
    return need;
}

ATOM WINAPI RegisterClassExA(const WNDCLASSEXA* windowClass) {
    if (windowClass == nullptr || windowClass->cbSize != sizeof(WNDCLASSEXA)) {
        ::SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    WNDCLASSEXW wide{};
    wide.cbSize = sizeof(wide);
    wide.style = windowClass->style;
    wide.lpfnWndProc = windowClass->lpfnWndProc;
    wide.cbClsExtra = windowClass->cbClsExtra;
    wide.cbWndExtra = windowClass->cbWndExtra;
    wide.hInstance = windowClass->hInstance;
    wide.hIcon = windowClass->hIcon;
    wide.hCursor = windowClass->hCursor;
    wide.hbrBackground = windowClass->hbrBackground;
    wide.hIconSm = windowClass->hIconSm;
    std::wstring menuName;
    std::wstring className;
    wide.lpszMenuName = WideName(windowClass->lpszMenuName, menuName);
    wide.lpszClassName = WideName(windowClass->lpszClassName, className);
    return ::RegisterClassExW(&wide);
}

BOOL WINAPI GetClassInfoExA(HINSTANCE instance, LPCSTR name, WNDCLASSEXA* windowClass) {
    if (windowClass == nullptr) {
        ::SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::wstring className;
    WNDCLASSEXW wide{};
    wide.cbSize = sizeof(wide);
    if (!::GetClassInfoExW(instance, WideName(name, className), &wide)) {
        return FALSE;
    }
    windowClass->style = wide.style;
    windowClass->lpfnWndProc = wide.lpfnWndProc;
    windowClass->cbClsExtra = wide.cbClsExtra;
    windowClass->cbWndExtra = wide.cbWndExtra;
    windowClass->hInstance = wide.hInstance;
    windowClass->hIcon = wide.hIcon;
    windowClass->hCursor = wide.hCursor;
    windowClass->hbrBackground = wide.hbrBackground;
    windowClass->hIconSm = wide.hIconSm;
    // The names are not copied back: the class name is the caller's own, and no class of the
    // program has a menu.
    windowClass->lpszMenuName = nullptr;
    windowClass->lpszClassName = name;
    return TRUE;
}

HWND WINAPI CreateWindowExA(DWORD extendedStyle, LPCSTR className, LPCSTR windowName, DWORD style,
                            int x, int y, int width, int height, HWND parent, HMENU menu,
                            HINSTANCE instance, LPVOID parameter) {
    std::wstring wideClass;
    std::wstring wideName;
    return ::CreateWindowExW(extendedStyle, WideName(className, wideClass),
                             WideName(windowName, wideName), style, x, y, width, height, parent,
                             menu, instance, parameter);
}

LRESULT WINAPI DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return ::DefWindowProcW(window, message, wParam, lParam);
}

LRESULT WINAPI CallWindowProcA(WNDPROC procedure, HWND window, UINT message, WPARAM wParam,
                               LPARAM lParam) {
    return ::CallWindowProcW(procedure, window, message, wParam, lParam);
}

LONG WINAPI GetWindowLongA(HWND window, int index) {
    return ::GetWindowLongW(window, index);
}

LONG WINAPI SetWindowLongA(HWND window, int index, LONG value) {
    return ::SetWindowLongW(window, index, value);
}

LONG_PTR WINAPI GetWindowLongPtrA(HWND window, int index) {
    return ::GetWindowLongPtrW(window, index);
}

LONG_PTR WINAPI SetWindowLongPtrA(HWND window, int index, LONG_PTR value) {
    return ::SetWindowLongPtrW(window, index, value);
}

BOOL WINAPI GetMessageA(MSG* message, HWND window, UINT first, UINT last) {
    return ::GetMessageW(message, window, first, last);
}

BOOL WINAPI PeekMessageA(MSG* message, HWND window, UINT first, UINT last, UINT remove) {
    return ::PeekMessageW(message, window, first, last, remove);
}

LRESULT WINAPI DispatchMessageA(const MSG* message) {
    return ::DispatchMessageW(message);
}

LRESULT WINAPI SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SETTEXT: {
            std::wstring storage;
            return ::SendMessageW(
                window, WM_SETTEXT, wParam,
                reinterpret_cast<LPARAM>(WideName(reinterpret_cast<LPCSTR>(lParam), storage)));
        }
        case WM_GETTEXT:
            return CopyGbkText(GbkFromWide(WideMessageText(window).c_str()),
                               reinterpret_cast<char*>(lParam), static_cast<int>(wParam));
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(GbkFromWide(WideMessageText(window).c_str()).size());
        default:
            // The program sends no other message that carries a text.
            return ::SendMessageW(window, message, wParam, lParam);
    }
}

BOOL WINAPI SetWindowTextA(HWND window, LPCSTR text) {
    std::wstring storage;
    return ::SetWindowTextW(window, WideName(text, storage));
}

int WINAPI GetWindowTextA(HWND window, LPSTR buffer, int size) {
    if (buffer == nullptr || size <= 0) {
        return 0;
    }
    if (!::IsWindow(window)) {
        buffer[0] = '\0';
        ::SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    return CopyGbkText(GbkFromWide(WideWindowText(window).c_str()), buffer, size);
}

int WINAPI GetWindowTextLengthA(HWND window) {
    if (!::IsWindow(window)) {
        ::SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    return static_cast<int>(GbkFromWide(WideWindowText(window).c_str()).size());
}

int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    std::wstring wideText;
    std::wstring wideCaption;
    // Where the system's message font has no hanzi, the text gets the face a Chinese system
    // gives it (the title bar stays the system's to draw).
    const ChineseMessageBoxText chineseText(ChineseGuiFont());
    return ::MessageBoxW(owner, WideName(text, wideText), WideName(caption, wideCaption), type);
}

int WINAPI DrawTextA(HDC dc, LPCSTR text, int length, RECT* rect, UINT format) {
    if (text == nullptr) {
        ::SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::wstring wide = WideFromGbk(text, length < 0 ? -1 : length);
    // A modified text could not be written back into the caller's GBK buffer; the program never
    // asks for one.
    return ::DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), rect,
                       format & ~static_cast<UINT>(DT_MODIFYSTRING));
}

BOOL WINAPI GetTextExtentPoint32A(HDC dc, LPCSTR text, int length, SIZE* size) {
    if (text == nullptr && length != 0) {
        ::SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (length < 0) {
        ::SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::wstring wide = WideFromGbk(text, length);
    return ::GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), size);
}

HFONT WINAPI CreateFontIndirectA(const LOGFONTA* font) {
    if (font == nullptr) {
        ::SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    LOGFONTW wide = WideFont(*font);
    if (FontsNeedGb2312()) {
        AskForChineseFace(wide);
    }
    return ::CreateFontIndirectW(&wide);
}

int WINAPI GetObjectA(HANDLE object, int size, LPVOID buffer) {
    if (::GetObjectType(object) != OBJ_FONT) {
        return ::GetObjectA(object, size, buffer);
    }
    if (buffer == nullptr) {
        return static_cast<int>(sizeof(LOGFONTA));
    }
    LOGFONTW wide{};
    if (::GetObjectW(object, sizeof(wide), &wide) == 0) {
        return 0;
    }
    const LOGFONTA narrow = GbkFont(wide);
    const int copied = size < static_cast<int>(sizeof(narrow)) ? size : sizeof(narrow);
    if (copied <= 0) {
        return 0;
    }
    ::CopyMemory(buffer, &narrow, static_cast<size_t>(copied));
    return copied;
}

HGDIOBJ WINAPI GetStockObject(int object) {
    if (object == DEFAULT_GUI_FONT && FontsNeedGb2312()) {
        return ChineseGuiFont();
    }
    return ::GetStockObject(object);
}

BOOL WINAPI IsDBCSLeadByte(BYTE byte) {
    return ::IsDBCSLeadByteEx(kProgramCodePage, byte);
}

}  // namespace gbk_bridge
