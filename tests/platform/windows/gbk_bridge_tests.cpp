// Checks of the GBK bridge on the real system, run under Wine with Chinese and English code pages
// by scripts/windows-check: the texts the program hands over and reads back stay GBK, windows are
// Unicode, fonts reach a face with the hanzi, and the message box shows its texts. Prints each
// failure and exits with 1 on any.
#include "platform/win32.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Count of failed checks across all the test functions; main turns it into the exit code.
int failures = 0;

// Counts and prints only when passed is false. A non-empty detail follows the description after a
// colon, so the line shows what was actually found.
void Check(bool passed, const char* what, const std::string& detail = {}) {
    if (!passed) {
        ++failures;
        std::printf("FAIL: %s%s%s\n", what, detail.empty() ? "" : ": ", detail.c_str());
    }
}

// Writes each byte as two upper-case hex digits and a space, so "ab" gives "61 62 ". The four-byte
// buffer holds those three characters and the terminator.
std::string Hex(const std::string& bytes) {
    std::string out;
    char pair[4];
    for (unsigned char byte : bytes) {
        std::snprintf(pair, sizeof(pair), "%02X ", byte);
        out += pair;
    }
    return out;
}

void ConversionsKeepGbk() {
    // Five GBK characters, including two full-width digits, must become exactly their five UTF-16
    // code units. The next check goes the other way and prints the bytes it got when they differ.
    Check(gbk_bridge::WideFromGbk("总人数１２") == L"\u603B\u4EBA\u6570\uFF11\uFF12",
          "GBK to UTF-16");
    Check(gbk_bridge::GbkFromWide(L"\u4E2D\u5956\u7AE5\u978B") == "中奖童鞋", "UTF-16 to GBK",
          Hex(gbk_bridge::GbkFromWide(L"\u4E2D\u5956\u7AE5\u978B")));
    // With a count of 1 only the first byte of "ab" is converted, so the count, not the
    // terminator, ends the input.
    Check(gbk_bridge::WideFromGbk("ab", 1) == L"a", "a counted GBK text stops at its count");
    Check(gbk_bridge::WideFromGbk(nullptr).empty(), "no text converts to the empty text");
}

void CopiesNeverCutACharacter() {
    // Each case gives the source text, the buffer size handed to CopyGbkText and the text expected
    // in the buffer. Every expected result fits in size minus one bytes and ends on a whole
    // character.
    struct Case {
        const char* text;
        int size;
        const char* copied;
    };
    // Traced: "中奖" is four bytes. Size 5 holds both characters and the terminator. Size 4 or 3
    // leaves three data bytes, so only the first character fits. Size 2 or 1 fits none. "a中" at
    // size 3 keeps only "a", because the lead byte alone would split the character. "12" at size 2
    // keeps one byte, leaving room for the terminator.
    const Case cases[] = {
        {"中奖", 5, "中奖"}, {"中奖", 4, "中"}, {"中奖", 3, "中"}, {"中奖", 2, ""},
        {"中奖", 1, ""},     {"a中", 3, "a"},   {"a中", 4, "a中"}, {"12", 2, "1"},
    };
    for (const Case& c : cases) {
        char buffer[8];
        // Filling with 'x' first means a missing terminator shows up as a strcmp mismatch rather
        // than passing on leftover zeros.
        std::memset(buffer, 'x', sizeof(buffer));
        const int length = gbk_bridge::CopyGbkText(c.text, buffer, c.size);
        const bool right =
            length == static_cast<int>(std::strlen(c.copied)) && std::strcmp(buffer, c.copied) == 0;
        Check(right, "copy into a small buffer",
              Hex(c.text) + "into " + std::to_string(c.size) + " bytes gave " +
                  Hex(std::string(buffer, static_cast<size_t>(length > 0 ? length : 0))));
    }
    // A size of 0 must write nothing, not even a terminator, so the single byte keeps its 'x'.
    char untouched = 'x';
    Check(gbk_bridge::CopyGbkText("中", &untouched, 0) == 0 && untouched == 'x',
          "a buffer of no bytes is left alone");
}

void WindowTextsStayGbk() {
    // The EDIT is made through CreateWindowExA, yet the check below expects a Unicode window. The
    // system must store its text as UTF-16 even when an ANSI call created it.
    HWND edit = ::CreateWindowExA(0, "EDIT", "", WS_POPUP | ES_AUTOHSCROLL, 0, 0, 100, 30, nullptr,
                                  nullptr, ::GetModuleHandleA(nullptr), nullptr);
    Check(edit != nullptr, "an EDIT is created");
    // The remaining calls need a live handle, so without one the function stops here.
    if (edit == nullptr) {
        return;
    }
    Check(::IsWindowUnicode(edit) != FALSE, "the EDIT is a Unicode window, so typed text stays");
    // Five characters of two GBK bytes each, which is where the counts of 10 below come from.
    const char* const text = "总人数１２";
    Check(::SetWindowTextA(edit, text) != FALSE, "SetWindowTextA");
    // Reading through the wide call shows what the system stores, apart from any conversion on the
    // ANSI side.
    wchar_t wide[16] = {};
    ::GetWindowTextW(edit, wide, 16);
    Check(std::wstring(wide) == L"\u603B\u4EBA\u6570\uFF11\uFF12",
          "the system holds the text as the characters given");
    Check(::GetWindowTextLengthA(edit) == 10, "GetWindowTextLengthA counts GBK bytes",
          std::to_string(::GetWindowTextLengthA(edit)));
    char read[32] = {};
    Check(::GetWindowTextA(edit, read, sizeof(read)) == 10 && std::string(read) == text,
          "GetWindowTextA reads GBK", Hex(read));
    char shortRead[8] = {};
    // An 8-byte buffer leaves seven data bytes. Three whole characters take six, and a seventh
    // byte would be half of the fourth, so the expected count is 6.
    Check(::GetWindowTextA(edit, shortRead, 8) == 6 && std::string(shortRead) == "总人数",
          "GetWindowTextA into 8 bytes takes three characters", Hex(shortRead));
    // The message route must count bytes the same way as GetWindowTextLengthA.
    Check(::SendMessageA(edit, WM_GETTEXTLENGTH, 0, 0) == 10, "WM_GETTEXTLENGTH counts GBK bytes");
    char sent[32] = {};
    Check(::SendMessageA(edit, WM_GETTEXT, sizeof(sent), reinterpret_cast<LPARAM>(sent)) == 10 &&
              std::string(sent) == text,
          "WM_GETTEXT reads GBK", Hex(sent));
    ::SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("抽 奖"));
    ::GetWindowTextA(edit, read, sizeof(read));
    Check(std::string(read) == "抽 奖", "WM_SETTEXT takes GBK", Hex(read));
    // A character typed through an input method reaches the control as itself.
    ::SetWindowTextA(edit, "");
    ::SendMessageW(edit, WM_CHAR, 0xFF11, 1);
    ::GetWindowTextA(edit, read, sizeof(read));
    // The full-width digit was sent as a wide WM_CHAR, as an input method would deliver it. Read
    // through the ANSI call, it must come back as its GBK bytes.
    Check(std::string(read) == "１", "a typed full-width digit reads back as GBK", Hex(read));
    ::DestroyWindow(edit);
    // The buffer starts non-empty so the check sees both a return of 0 and a written terminator
    // for the destroyed handle.
    char none[4] = "abc";
    Check(::GetWindowTextA(edit, none, sizeof(none)) == 0 && none[0] == '\0',
          "a destroyed window has no text");
}

void TextIsDrawnWithTheHanzi() {
    // A memory DC compatible with the screen is enough for measuring; nothing is shown.
    HDC dc = ::CreateCompatibleDC(nullptr);
    LOGFONTA setting{};
    setting.lfHeight = -16;
    setting.lfWeight = FW_NORMAL;
    // DEFAULT_CHARSET with no face name leaves the face to font mapping. The checks below require
    // it to resolve to GB2312_CHARSET.
    setting.lfCharSet = DEFAULT_CHARSET;
    HFONT form = ::CreateFontIndirectA(&setting);
    struct Font {
        const char* name;
        HFONT handle;
    };
    const Font fonts[] = {
        {"a form font", form},
        {"DEFAULT_GUI_FONT", static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))}};
    for (const Font& font : fonts) {
        HGDIOBJ previous = ::SelectObject(dc, font.handle);
        // Both the font built from a default setting and the stock GUI font must resolve to
        // GB2312.
        Check(::GetTextCharset(dc) == GB2312_CHARSET, font.name,
              "draws with character set " + std::to_string(::GetTextCharset(dc)));
        SIZE narrow{};
        SIZE wide{};
        ::GetTextExtentPoint32A(dc, "中奖", 4, &narrow);
        ::GetTextExtentPoint32W(dc, L"\u4E2D\u5956", 2, &wide);
        // The four GBK bytes and the two UTF-16 units must give the same non-zero extent. That
        // equality shows the bytes were measured as two characters.
        Check(narrow.cx > 0 && narrow.cx == wide.cx && narrow.cy == wide.cy,
              "GetTextExtentPoint32A measures the GBK text as its characters");
        RECT fromA{0, 0, 0, 0};
        RECT fromW{0, 0, 0, 0};
        ::DrawTextA(dc, "抽 奖", -1, &fromA, DT_CALCRECT | DT_SINGLELINE);
        ::DrawTextW(dc, L"\u62BD \u5956", -1, &fromW, DT_CALCRECT | DT_SINGLELINE);
        // DT_CALCRECT only computes a rectangle, grown from an empty one, so equal rectangles mean
        // the ANSI and wide calls laid the text out alike.
        Check(::EqualRect(&fromA, &fromW) != FALSE, "DrawTextA lays out the GBK text");
        ::SelectObject(dc, previous);
    }
    LOGFONTA back{};
    // Reading the LOGFONTA back and building a new font from it must keep the GB2312 result, so a
    // setting copied out and reused does not lose the character set.
    Check(::GetObjectA(form, sizeof(back), &back) == sizeof(back) && back.lfHeight == -16,
          "GetObjectA reads a font back");
    HFONT again = ::CreateFontIndirectA(&back);
    ::SelectObject(dc, again);
    Check(::GetTextCharset(dc) == GB2312_CHARSET, "a font made again from its own setting");
    ::SelectObject(dc, ::GetStockObject(SYSTEM_FONT));
    ::DeleteObject(again);
    ::DeleteObject(form);
    ::DeleteDC(dc);
    // The check expects 0xD6 to count as a lead byte and 'a' not to, whatever code page GetACP
    // reported.
    Check(::IsDBCSLeadByte(0xD6) != FALSE && ::IsDBCSLeadByte('a') == FALSE,
          "lead bytes are GBK's on any code page");
}

// What the system holds of a message box shown through MessageBoxA: read when it is activated,
// then the box is closed.
struct ShownBox {
    std::wstring caption;
    std::wstring texts;      // every child's text, each followed by a newline
    // Stays -1 unless ReadTextFont runs, so a box without the text control fails the zero check
    // below.
    int missingGlyphs = -1;  // of the text, in the font of the box's text control
    SIZE textSize{};         // the text's size in that font, and the control's client size
    SIZE controlSize{};
};
// Filled by the hook and timer callbacks, which carry no user pointer, and read after MessageBoxA
// returns.
ShownBox shownBox;
// Global so the hook procedure can pass it on to CallNextHookEx.
HHOOK boxHook = nullptr;

// Appends up to 63 characters of each child's text plus a newline. Returning TRUE keeps the
// enumeration going over all children.
BOOL CALLBACK ReadChildText(HWND child, LPARAM) {
    wchar_t text[64] = {};
    ::GetWindowTextW(child, text, 64);
    shownBox.texts += text;
    shownBox.texts += L'\n';
    return TRUE;
}

// The first window activated while the hook is set; later activations are ignored because this is
// no longer null.
HWND activatedBox = nullptr;

// Runs in the box's own message loop, once the box has set its texts.
// How the box's text control (identifier 0xFFFF) draws its text: the glyphs its font lacks, and
// whether the text fits the control.
void ReadTextFont(HWND text) {
    wchar_t content[64] = {};
    const int length = ::GetWindowTextW(text, content, 64);
    HDC dc = ::GetDC(text);
    // Selects the control's own font, so glyphs and sizes are those the control draws with. The
    // previous object is restored before the DC is released.
    HGDIOBJ previous =
        ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(text, WM_GETFONT, 0, 0)));
    // With GGI_MARK_NONEXISTING_GLYPHS, a character the font lacks comes back as 0xFFFF, which the
    // loop counts over the length actually read.
    WORD glyphs[64] = {};
    ::GetGlyphIndicesW(dc, content, length, glyphs, GGI_MARK_NONEXISTING_GLYPHS);
    shownBox.missingGlyphs = 0;
    for (int index = 0; index < length; ++index) {
        shownBox.missingGlyphs += glyphs[index] == 0xFFFF ? 1 : 0;
    }
    // Starting from a zero rectangle, DT_CALCRECT leaves the needed width and height in right and
    // bottom. DT_NOPREFIX keeps an ampersand from being taken as a mnemonic.
    RECT needed{0, 0, 0, 0};
    ::DrawTextW(dc, content, length, &needed, DT_CALCRECT | DT_NOPREFIX);
    shownBox.textSize = {needed.right, needed.bottom};
    ::SelectObject(dc, previous);
    ::ReleaseDC(text, dc);
    RECT client{};
    ::GetClientRect(text, &client);
    shownBox.controlSize = {client.right, client.bottom};
}

// Killed first so the read happens once. It takes the caption, every child's text and the text
// control's font. Posting IDOK then ends the box, which lets MessageBoxA return.
void CALLBACK ReadAndCloseBox(HWND, UINT, UINT_PTR timer, DWORD) {
    ::KillTimer(nullptr, timer);
    wchar_t caption[64] = {};
    ::GetWindowTextW(activatedBox, caption, 64);
    shownBox.caption = caption;
    ::EnumChildWindows(activatedBox, &ReadChildText, 0);
    // When the box has no child with that identifier, missingGlyphs and the sizes keep their
    // initial values.
    if (HWND text = ::GetDlgItem(activatedBox, 0xFFFF)) {
        ReadTextFont(text);
    }
    ::PostMessageW(activatedBox, WM_COMMAND, IDOK, 0);
}

// At activation wParam is the box's handle. Reading waits for a 100 ms thread timer so the box's
// message loop runs first.
LRESULT CALLBACK ReadBoxWhenActivated(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE && activatedBox == nullptr) {
        activatedBox = reinterpret_cast<HWND>(wParam);
        ::SetTimer(nullptr, 0, 100, &ReadAndCloseBox);
    }
    return ::CallNextHookEx(boxHook, code, wParam, lParam);
}

void MessageBoxShowsTheGbkTexts() {
    // Hooks only this thread, from just before MessageBoxA until it returns, so only windows made
    // by that call are seen.
    boxHook = ::SetWindowsHookExW(WH_CBT, &ReadBoxWhenActivated, nullptr, ::GetCurrentThreadId());
    const int answer = ::MessageBoxA(nullptr, "你还没输入人数！", "信息：", MB_OK | MB_TASKMODAL);
    ::UnhookWindowsHookEx(boxHook);
    Check(answer == IDOK, "the message box closes with OK");
    Check(shownBox.caption == L"\u4FE1\u606F\uFF1A", "the message box's caption",
          Hex(gbk_bridge::GbkFromWide(shownBox.caption.c_str())));
    // Every child's text ends in a newline, so including the newline requires one child's whole
    // text to be exactly the message.
    Check(shownBox.texts.find(L"\u4F60\u8FD8\u6CA1\u8F93\u5165\u4EBA\u6570\uFF01\n") !=
              std::wstring::npos,
          "the message box's text", Hex(gbk_bridge::GbkFromWide(shownBox.texts.c_str())));
    // Drawn, not only held: the text's font has every glyph, and the control is large enough.
    Check(shownBox.missingGlyphs == 0, "the message box's text font has the hanzi",
          std::to_string(shownBox.missingGlyphs) + " glyphs missing");
    // A zero width would mean nothing was measured; otherwise both dimensions must fit the
    // control's client area.
    Check(shownBox.textSize.cx > 0 && shownBox.textSize.cx <= shownBox.controlSize.cx &&
              shownBox.textSize.cy <= shownBox.controlSize.cy,
          "the message box's text fits its control",
          std::to_string(shownBox.textSize.cx) + " x " + std::to_string(shownBox.textSize.cy) +
              " in " + std::to_string(shownBox.controlSize.cx) + " x " +
              std::to_string(shownBox.controlSize.cy));
}

}  // namespace

int main() {
    // The code page is printed first so any failures below can be read against it.
    std::printf("gbk_bridge_tests: system code page %u\n", ::GetACP());
    ConversionsKeepGbk();
    CopiesNeverCutACharacter();
    WindowTextsStayGbk();
    TextIsDrawnWithTheHanzi();
    MessageBoxShowsTheGbkTexts();
    std::printf("gbk_bridge_tests: %s\n", failures == 0 ? "all passed" : "failures above");
    // Any failed check anywhere gives exit code 1.
    return failures == 0 ? 0 : 1;
}
