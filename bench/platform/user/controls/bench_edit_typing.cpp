// Typing into an edit box that already holds 1 MB of text: one character at the end and the
// repaint it causes, through the window procedure and the paint path on the headless host.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/platform/user/controls/bench_entry.h"
#include "platform/host/headless/headless_host.h"
#include "platform/win32.h"

namespace {

class LongEntry {
  public:
    explicit LongEntry(size_t length) {
        layer::host::HeadlessHost::Install();
        top_ = bench::CreateEntryParent();
        entry_ = bench::CreateEntry(top_);
        std::string text;
        for (size_t index = 0; text.size() < length; ++index) {
            text +=
                index % 7 == 0 ? "\xD6\xD0" : "8";  // digits with a Chinese character now and then
        }
        SetWindowTextA(entry_, text.c_str());
        SetFocus(entry_);
        SendMessageA(entry_, EM_SETSEL, text.size(), text.size());
        SendMessageA(entry_, EM_SCROLLCARET, 0, 0);
        bench::PumpMessages();
    }
    ~LongEntry() { DestroyWindow(top_); }

    void TypeAndRepaint(char character) {
        SendMessageA(entry_, WM_CHAR, static_cast<unsigned char>(character), 1);
        bench::PumpMessages();
    }

  private:
    HWND top_ = nullptr;
    HWND entry_ = nullptr;
};

void BM_TypeAtTheEndOfOneMegabyte(benchmark::State& state) {
    LongEntry entry(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        entry.TypeAndRepaint('5');
    }
}
BENCHMARK(BM_TypeAtTheEndOfOneMegabyte)->Arg(1 << 20)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
