// Windows only: the A functions through which the program's GBK texts cross into the system,
// taken over so that they mean code page 936 on every system code page, not the system's own.
//
// Each function below keeps the Win32 name and signature and is reached by the same call the
// program makes (the macros at the end point the names here). Texts are converted between GBK
// and UTF-16 and passed to the W functions; windows, window procedures and the message loop are
// all Unicode, so no text is converted on the way through the system's own code page. On a
// system whose code page is not 936 the fonts are asked for the GB2312 character set, so that
// every text is drawn with a face that has the hanzi; on a code-page-936 system fonts are left
// as the program asks for them.
#pragma once

#ifndef _WIN32
#error "gbk_bridge.h belongs to the Windows build only"
#endif

#include <windows.h>

#include <string>

// On 32-bit Windows these two are macros for the LONG versions; the bridge takes over all four.
#undef GetWindowLongPtrA
#undef SetWindowLongPtrA

namespace gbk_bridge {

// The code page of every text the program hands to the system or reads from it.
inline constexpr UINT kProgramCodePage = 936;

// Conversions between the program's GBK and UTF-16. A length of -1 means up to the NUL.
std::wstring WideFromGbk(const char* text, int length = -1);
std::string GbkFromWide(const wchar_t* text, int length = -1);

// Copies text into a buffer of size bytes the way GetWindowTextA does: as much as fits without
// cutting a double-byte character in two, always NUL-terminated; returns the bytes copied.
int CopyGbkText(const std::string& text, char* buffer, int size);

// True when the system's ANSI code page is not GBK, so the program's fonts must name GB2312.
bool FontsNeedGb2312();

// Window classes and windows.
ATOM WINAPI RegisterClassExA(const WNDCLASSEXA* windowClass);
BOOL WINAPI GetClassInfoExA(HINSTANCE instance, LPCSTR name, WNDCLASSEXA* windowClass);
HWND WINAPI CreateWindowExA(DWORD extendedStyle, LPCSTR className, LPCSTR windowName, DWORD style,
                            int x, int y, int width, int height, HWND parent, HMENU menu,
                            HINSTANCE instance, LPVOID parameter);
LRESULT WINAPI DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT WINAPI CallWindowProcA(WNDPROC procedure, HWND window, UINT message, WPARAM wParam,
                               LPARAM lParam);
LONG WINAPI GetWindowLongA(HWND window, int index);
LONG WINAPI SetWindowLongA(HWND window, int index, LONG value);
LONG_PTR WINAPI GetWindowLongPtrA(HWND window, int index);
LONG_PTR WINAPI SetWindowLongPtrA(HWND window, int index, LONG_PTR value);

// Messages.
BOOL WINAPI GetMessageA(MSG* message, HWND window, UINT first, UINT last);
BOOL WINAPI PeekMessageA(MSG* message, HWND window, UINT first, UINT last, UINT remove);
LRESULT WINAPI DispatchMessageA(const MSG* message);
LRESULT WINAPI SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Window texts and the message box.
BOOL WINAPI SetWindowTextA(HWND window, LPCSTR text);
int WINAPI GetWindowTextA(HWND window, LPSTR buffer, int size);
int WINAPI GetWindowTextLengthA(HWND window);
int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

// Text drawing and fonts.
int WINAPI DrawTextA(HDC dc, LPCSTR text, int length, RECT* rect, UINT format);
BOOL WINAPI GetTextExtentPoint32A(HDC dc, LPCSTR text, int length, SIZE* size);
HFONT WINAPI CreateFontIndirectA(const LOGFONTA* font);
int WINAPI GetObjectA(HANDLE object, int size, LPVOID buffer);
HGDIOBJ WINAPI GetStockObject(int object);
BOOL WINAPI IsDBCSLeadByte(BYTE byte);

}  // namespace gbk_bridge

#ifndef GBK_BRIDGE_IMPLEMENTATION
#define RegisterClassExA gbk_bridge::RegisterClassExA
#define GetClassInfoExA gbk_bridge::GetClassInfoExA
#define CreateWindowExA gbk_bridge::CreateWindowExA
#define DefWindowProcA gbk_bridge::DefWindowProcA
#define CallWindowProcA gbk_bridge::CallWindowProcA
#define GetWindowLongA gbk_bridge::GetWindowLongA
#define SetWindowLongA gbk_bridge::SetWindowLongA
#define GetWindowLongPtrA gbk_bridge::GetWindowLongPtrA
#define SetWindowLongPtrA gbk_bridge::SetWindowLongPtrA
#define GetMessageA gbk_bridge::GetMessageA
#define PeekMessageA gbk_bridge::PeekMessageA
#define DispatchMessageA gbk_bridge::DispatchMessageA
#define SendMessageA gbk_bridge::SendMessageA
#define SetWindowTextA gbk_bridge::SetWindowTextA
#define GetWindowTextA gbk_bridge::GetWindowTextA
#define GetWindowTextLengthA gbk_bridge::GetWindowTextLengthA
#define MessageBoxA gbk_bridge::MessageBoxA
#define DrawTextA gbk_bridge::DrawTextA
#define GetTextExtentPoint32A gbk_bridge::GetTextExtentPoint32A
#define CreateFontIndirectA gbk_bridge::CreateFontIndirectA
#define GetObjectA gbk_bridge::GetObjectA
#define GetStockObject gbk_bridge::GetStockObject
#define IsDBCSLeadByte gbk_bridge::IsDBCSLeadByte
#endif
