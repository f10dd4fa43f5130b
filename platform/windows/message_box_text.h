// Windows only: the message box's text drawn with the hanzi on systems whose message font has none.
//
// MessageBoxW draws its text in the system's message font. Outside China that face has no hanzi:
// Windows links a Chinese face to it, but Wine, which has no Microsoft fonts to link, draws empty
// boxes. While one of these objects lives, each message box the thread shows gets, when its text's
// font has no Simplified Chinese, the given font for its text, and grows to fit the text in it
// (the buttons move down and stay centred, the box stays centred where it was).
#pragma once

#ifndef _WIN32
#error "message_box_text.h belongs to the Windows build only"
#endif

#include <windows.h>

namespace gbk_bridge {

class ChineseMessageBoxText {
  public:
    explicit ChineseMessageBoxText(HFONT font);
    ~ChineseMessageBoxText();
    ChineseMessageBoxText(const ChineseMessageBoxText&) = delete;
    ChineseMessageBoxText& operator=(const ChineseMessageBoxText&) = delete;

  private:
    HHOOK hook_;
    HHOOK outerHook_;
    HFONT outerFont_;
    HWND outerBox_;
};

}  // namespace gbk_bridge
