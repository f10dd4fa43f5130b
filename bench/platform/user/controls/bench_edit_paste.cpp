// Pasting 1 MB of Chinese text into an empty edit box, from the clipboard's UTF-8 to the repainted
// box, on the headless host. Each paste starts with no glyph measured yet, as the first paste of
// a text whose characters the program has not shown before.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/platform/user/controls/bench_entry.h"
#include "platform/gdi/text/code_page.h"
#include "platform/gdi/text/glyph_cache.h"
#include "platform/host/headless/headless_host.h"
#include "platform/win32.h"

namespace {

// Chinese text in UTF-8 of `bytes` bytes. Common: cycling through the 3 755 most common
// characters (the first level of GB 2312, rows 0xB0 to 0xD7 of code page 936), about as many
// different characters as a long Chinese text has. Otherwise every unified ideograph of code page
// 936 (U+4E00 to U+9FA5), 20 902 different glyphs: the worst case for first-time measuring.
std::string ChineseText(size_t bytes, bool common) {
    std::string alphabet;
    if (common) {
        std::string gbk;
        for (unsigned lead = 0xB0; lead <= 0xD7; ++lead) {
            for (unsigned trail = 0xA1; trail <= (lead == 0xD7 ? 0xF9u : 0xFEu); ++trail) {
                gbk += static_cast<char>(lead);
                gbk += static_cast<char>(trail);
            }
        }
        alphabet = layer::text::Utf8FromAnsi(gbk);
    } else {
        for (char32_t codePoint = 0x4E00; codePoint <= 0x9FA5; ++codePoint) {
            alphabet += static_cast<char>(0xE0 | codePoint >> 12);
            alphabet += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
            alphabet += static_cast<char>(0x80 | (codePoint & 0x3F));
        }
    }
    std::string text;
    text.reserve(bytes);
    while (text.size() + alphabet.size() <= bytes) {
        text += alphabet;
    }
    text += alphabet.substr(0, (bytes - text.size()) / 3 * 3);
    return text;
}

class PasteTarget {
  public:
    PasteTarget() {
        host_ = &layer::host::HeadlessHost::Install();
        top_ = bench::CreateEntryParent();
    }
    ~PasteTarget() { DestroyWindow(top_); }

    // A new, empty entry with the focus, and no glyph known to the process.
    void Empty(const std::string& clipboardUtf8) {
        if (entry_ != nullptr) {
            DestroyWindow(entry_);
        }
        entry_ = bench::CreateEntry(top_);
        SetFocus(entry_);
        bench::PumpMessages();
        host_->SetClipboardText(clipboardUtf8);
        layer::text::GlyphCache::Instance().Clear();
    }

    size_t PasteAndRepaint() {
        SendMessageA(entry_, WM_PASTE, 0, 0);
        bench::PumpMessages();
        return static_cast<size_t>(GetWindowTextLengthA(entry_));
    }

  private:
    layer::host::HeadlessHost* host_ = nullptr;
    HWND top_ = nullptr;
    HWND entry_ = nullptr;
};

void BM_PasteOneMegabyteOfChinese(benchmark::State& state) {
    const std::string text = ChineseText(static_cast<size_t>(state.range(0)), state.range(1) == 0);
    PasteTarget target;
    for (auto _ : state) {
        state.PauseTiming();
        target.Empty(text);
        state.ResumeTiming();
        const size_t pasted = target.PasteAndRepaint();
        // Each character is two bytes in code page 936.
        if (pasted != text.size() / 3 * 2) {
            state.SkipWithError("the paste did not arrive whole");
            break;
        }
    }
}
// Second argument: 0 common characters, 1 every ideograph.
BENCHMARK(BM_PasteOneMegabyteOfChinese)
    ->Args({1 << 20, 0})
    ->Args({1 << 20, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
