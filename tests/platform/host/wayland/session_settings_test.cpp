// What the Wayland host reads from the session outside the compositor: KDE's double-click time,
// and whether an accessibility bus listens.
#include "platform/host/wayland/session_settings.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace layer::host {
namespace {

// Only a key under the [KDE] group counts. Spaces around '=', CRLF line ends and a "[$i]" suffix
// on the key are accepted. Of repeated keys the last wins. Zero, 90000, words and an empty value
// give nothing.
TEST(SessionSettings, KdeDoubleClickIntervalComesFromTheKdeGroup) {
    struct Case {
        const char* contents;
        std::optional<UINT> expected;
    };
    const Case cases[] = {
        {"[KDE]\nDoubleClickInterval=400\n", 400},
        {"[General]\nColorScheme=Breeze\n\n[KDE]\nSingleClick=false\nDoubleClickInterval=250\n",
         250},
        {"[KDE]\r\nDoubleClickInterval = 320\r\n", 320},
        {"[KDE]\nDoubleClickInterval[$i]=600\n", 600},
        // The last line of the key wins, as KDE reads it.
        {"[KDE]\nDoubleClickInterval=300\nDoubleClickInterval=700\n", 700},
        // Elsewhere, or not a usable time: nothing.
        {"[Mouse]\nDoubleClickInterval=400\n", std::nullopt},
        {"DoubleClickInterval=400\n", std::nullopt},
        {"[KDE]\nDoubleClickInterval=fast\n", std::nullopt},
        {"[KDE]\nDoubleClickInterval=0\n", std::nullopt},
        {"[KDE]\nDoubleClickInterval=90000\n", std::nullopt},
        {"[KDE]\nDoubleClickInterval=\n", std::nullopt},
        {"", std::nullopt},
    };
    // The file contents are streamed with a failure so the failing case can be told apart.
    for (const Case& test : cases) {
        EXPECT_EQ(test.expected, DoubleClickTimeFromKdeGlobals(test.contents)) << test.contents;
    }
}

// Sets an environment variable for one test and puts back what was there.
class ScopedVariable {
  public:
    // The old value is saved before anything changes. A null value unsets the variable instead of
    // setting it.
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* before = std::getenv(name)) {
            before_ = before;
        }
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    // A variable that was unset before is unset again rather than set to empty. Inner scopes in
    // the tests end first, so they restore their values in reverse order.
    ~ScopedVariable() {
        if (before_) {
            setenv(name_, before_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* name_;
    // Left empty when the variable was unset, which is what makes the destructor unset it.
    std::optional<std::string> before_;
};

class AccessibilityBus : public testing::Test {
  protected:
    // mkdtemp rewrites the X's of pattern in place, so runtime_ is copied after the call. The
    // at-spi directory is made because the bus sockets are looked for there.
    void SetUp() override {
        char pattern[] = "/tmp/quorvane-runtime.XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern));
        runtime_ = pattern;
        ASSERT_EQ(0, mkdir((runtime_ + "/at-spi").c_str(), 0700));
    }
    // The socket file must go before the directories, since rmdir fails on a directory that is not
    // empty. Only "bus" is removed, as no test creates "bus_1".
    void TearDown() override {
        if (listener_ >= 0) {
            close(listener_);
        }
        unlink((runtime_ + "/at-spi/bus").c_str());
        rmdir((runtime_ + "/at-spi").c_str());
        rmdir(runtime_.c_str());
    }
    // A socket at the path; listening unless asked otherwise.
    void MakeSocket(const std::string& path, bool listening) {
        listener_ = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The zeroed sockaddr_un and the limit of one less than sun_path keep the path terminated
        // even when it would be too long.
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        // bind creates the socket file at the path, whether or not the socket goes on to listen.
        ASSERT_EQ(0, bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address));
        if (listening) {
            ASSERT_EQ(0, listen(listener_, 1));
        } else {
            // Closing the socket after bind leaves its file behind with nothing accepting on it:
            // the remains of a bus that has ended.
            close(listener_);
            listener_ = -1;
        }
    }

    std::string runtime_;
    int listener_ = -1;
};

// With DISPLAY ":1", the display-numbered socket bus_1 comes before bus. Without DISPLAY only bus
// is given, and without XDG_RUNTIME_DIR no path is. The inner scope restores ":1" before noDisplay
// unsets it.
TEST_F(AccessibilityBus, TheLaunchersSocketsLieInTheRuntimeDirectory) {
    ScopedVariable runtime("XDG_RUNTIME_DIR", runtime_.c_str());
    {
        ScopedVariable display("DISPLAY", ":1");
        EXPECT_EQ((std::vector<std::string>{runtime_ + "/at-spi/bus_1", runtime_ + "/at-spi/bus"}),
                  AccessibilityBusSockets());
    }
    ScopedVariable noDisplay("DISPLAY", nullptr);
    EXPECT_EQ((std::vector<std::string>{runtime_ + "/at-spi/bus"}), AccessibilityBusSockets());
    ScopedVariable noRuntime("XDG_RUNTIME_DIR", nullptr);
    EXPECT_TRUE(AccessibilityBusSockets().empty());
}

// The three variables that could decide first are cleared, so only the socket on disk counts. It
// gives no address before the socket exists and "unix:path=" plus its path once it listens.
TEST_F(AccessibilityBus, ABusThatListensIsFoundByItsAddress) {
    ScopedVariable runtime("XDG_RUNTIME_DIR", runtime_.c_str());
    ScopedVariable display("DISPLAY", nullptr);
    ScopedVariable address("AT_SPI_BUS_ADDRESS", nullptr);
    ScopedVariable bridge("NO_AT_BRIDGE", nullptr);
    EXPECT_EQ("", SessionAccessibilityBusAddress());
    MakeSocket(runtime_ + "/at-spi/bus", true);
    EXPECT_EQ("unix:path=" + runtime_ + "/at-spi/bus", SessionAccessibilityBusAddress());
}

// The socket file exists but nothing accepts on it, and that yields no address.
TEST_F(AccessibilityBus, ASocketLeftByABusThatEndedIsNoBus) {
    ScopedVariable runtime("XDG_RUNTIME_DIR", runtime_.c_str());
    ScopedVariable display("DISPLAY", nullptr);
    ScopedVariable address("AT_SPI_BUS_ADDRESS", nullptr);
    ScopedVariable bridge("NO_AT_BRIDGE", nullptr);
    MakeSocket(runtime_ + "/at-spi/bus", false);
    EXPECT_EQ("", SessionAccessibilityBusAddress());
}

// NO_AT_BRIDGE empties the answer even with a listening bus. AT_SPI_BUS_ADDRESS is returned as
// given, over the listening socket, although its path does not exist. The two are never set
// together here.
TEST_F(AccessibilityBus, TheEnvironmentDecidesFirst) {
    ScopedVariable runtime("XDG_RUNTIME_DIR", runtime_.c_str());
    MakeSocket(runtime_ + "/at-spi/bus", true);
    {
        ScopedVariable bridge("NO_AT_BRIDGE", "1");
        EXPECT_EQ("", SessionAccessibilityBusAddress());
    }
    ScopedVariable bridge("NO_AT_BRIDGE", nullptr);
    ScopedVariable address("AT_SPI_BUS_ADDRESS", "unix:path=/elsewhere");
    EXPECT_EQ("unix:path=/elsewhere", SessionAccessibilityBusAddress());
}

}  // namespace
}  // namespace layer::host
