// The layer's windows as the accessibility module sees them.
#pragma once

#include <string>
#include <string_view>

#include "platform/accessibility/module_interface.h"

namespace layer::accessibility {

class LayerWindowTree final : public WindowTree {
  public:
    bool Exists(HWND window) override;
    std::vector<HWND> TopLevelWindows() override;
    std::vector<HWND> Children(HWND window) override;
    HWND Parent(HWND window) override;
    AccessibleDescription Describe(HWND window) override;
    HWND LabelOf(HWND window) override;
    RECT ScreenRect(HWND window) override;
    std::string ProgramName() override;

    std::string Text(HWND window) override;
    int Caret(HWND window) override;
    std::pair<int, int> Selection(HWND window) override;
    bool Select(HWND window, int start, int end) override;
    int Replace(HWND window, int start, int end, std::string_view text) override;
    RECT CharacterRect(HWND window, int offset) override;
    int CharacterAt(HWND window, POINT point) override;

    bool Click(HWND window) override;
    bool Focus(HWND window) override;
};

// Characters in GBK bytes: a lead byte with the byte after it is one character.
int CharacterCount(std::string_view gbk);
// The byte offset of a character offset, clamped to the text.
size_t ByteOffsetOf(std::string_view gbk, int character);

}  // namespace layer::accessibility
