// Screen: reads go to the composed headless screen and to the layer's own Win32 functions, so a
// check sees exactly what the program would.
#include "platform/testing/screen.h"

#include <vector>

#include "common/invariant.h"
#include "platform/api/user32.h"
#include "platform/gdi/diagnostics.h"
#include "platform/kernel/memory_headroom.h"
#include "platform/testing/png.h"
#include "platform/user/diagnostics.h"

namespace layer::testing {

namespace {

// Stops the test with a message instead of returning null when no host is installed.
host::HeadlessHost& InstalledHost() {
    host::HeadlessHost* host = host::HeadlessHost::Installed();
    CHECK_INVARIANT(host != nullptr,
                    "Screen: no headless host is installed; create a Scenario or call "
                    "HeadlessHost::Install() first.");
    return *host;
}

}  // namespace

// Binds to the host that is installed at construction; installing another host later does not move
// this Screen.
Screen::Screen() : host_(&InstalledHost()) {}

COLORREF Screen::Pixel(int x, int y) {
    return host_->ScreenPixel(x, y);
}

// Device pixels become logical ones by dividing by the scale and rounding toward negative
// infinity: at scale 2, x = 3 gives 1 and x = -1 gives -1 rather than 0, so points left of the
// screen stay off it.
HWND Screen::WindowAt(int x, int y) {
    const int scale = host_->Scale();
    const auto toLogical = [scale](int value) {
        return value >= 0 ? value / scale : -((-value + scale - 1) / scale);
    };
    return ::WindowFromPoint(POINT{toLogical(x), toLogical(y)});
}

HWND Screen::Focus() {
    return ::GetFocus();
}

// The length is asked for first to size the buffer with room for the terminator; the count
// actually copied bounds the result, and a window with no text or no existence gives an empty
// string.
std::string Screen::Text(HWND window) {
    const int length = ::GetWindowTextLengthA(window);
    if (length <= 0) {
        return std::string();
    }
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    const int copied = ::GetWindowTextA(window, buffer.data(), static_cast<int>(buffer.size()));
    return std::string(buffer.data(), static_cast<size_t>(copied > 0 ? copied : 0));
}

bool Screen::SavePng(const std::string& path) {
    return testing::SavePng(host_->Screen(), path);
}

DWORD Screen::TickCount() {
    return host_->TickCount();
}

void Screen::SetTickCount(DWORD tickCount) {
    host_->SetTickCount(tickCount);
}

void Screen::AdvanceTickCount(DWORD milliseconds) {
    host_->AdvanceTickCount(milliseconds);
}

void Screen::FailNextCreation(const std::string& className) {
    user::FailNextCreation(className.c_str());
}

// Qualified with layer:: so that it calls the free function of that name instead of this member.
void Screen::RefuseMemory(bool refused) {
    layer::RefuseMemory(refused);
}

size_t Screen::LiveWindowCount() {
    return user::LiveWindowCount();
}

size_t Screen::LiveObjectCount() {
    return gdi::LiveObjectCount();
}

}  // namespace layer::testing
