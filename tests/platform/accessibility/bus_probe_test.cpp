// Greeting the accessibility bus without blocking: addresses, a bus that answers, one that never
// does (given up at the bound, the waits never longer than it), and one that is not there.
#include <gtest/gtest.h>

#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "platform/accessibility/bus_probe.h"

namespace layer::accessibility {
namespace {

using namespace std::chrono_literals;

// Each case pairs an address with the socket path it should give: a value ends at the comma, an
// abstract name gets a leading NUL byte, %20 is decoded to a space, a cut-off escape gives an
// empty result, and a unix entry after a tcp one is still found. Addresses with no unix entry,
// including an empty one, give an empty string.
TEST(BusProbe, FindsTheUnixSocketOfAnAddress) {
    const std::pair<std::string, std::string> cases[] = {
        {"unix:path=/run/user/0/at-spi/bus_0,guid=1234", "/run/user/0/at-spi/bus_0"},
        {"unix:abstract=/tmp/dbus-x,guid=1", std::string(1, '\0') + "/tmp/dbus-x"},
        {"tcp:host=localhost,port=1;unix:path=/tmp/b%20us", "/tmp/b us"},
        {"unix:path=/tmp/broken%2", ""},
        {"tcp:host=localhost,port=1", ""},
        {"unixexec:path=/bin/true", ""},
        {"", ""},
    };
    for (const auto& [address, socket] : cases) {
        // Streaming the address names the failing case in the output.
        EXPECT_EQ(UnixSocketOf(address), socket) << address;
    }
}

// Gives each test a private directory holding a listening Unix socket named bus. The listener
// never accepts on its own, so each test decides whether and when the bus answers or hangs up.
class BusProbeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp rewrites the XXXXXX in place, so the pattern must be a writable array and not a
        // string literal.
        char pattern[] = "/tmp/bus-probe-test.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory_ = pattern;
        path_ = directory_ + "/bus";
        listener_ = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // Copying at most size - 1 bytes into the value-initialised address keeps the path
        // NUL-terminated.
        std::strncpy(address.sun_path, path_.c_str(), sizeof address.sun_path - 1);
        ASSERT_EQ(bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        // The backlog of 4 lets a probe's connect complete before the test calls accept.
        ASSERT_EQ(listen(listener_, 4), 0);
    }

    // The socket file is unlinked before rmdir, which only removes an empty directory.
    void TearDown() override {
        close(listener_);
        unlink(path_.c_str());
        rmdir(directory_.c_str());
    }

    // One wait of the thread, as the host does it; returns the timeout the probe asked for.
    static int Wait(BusProbe& probe) {
        std::vector<pollfd> descriptors;
        // If Prepare sets no bound, -1 makes poll wait without a limit.
        int timeout = -1;
        probe.Prepare(descriptors, timeout);
        poll(descriptors.data(), descriptors.size(), timeout);
        // Finish reads the revents that poll filled in, and that moves the probe forward.
        probe.Finish(descriptors);
        return timeout;
    }

    std::string directory_;
    std::string path_;
    int listener_ = -1;
};

TEST_F(BusProbeTest, ABusThatAnswersIsFoundAnswering) {
    BusProbe probe("unix:path=" + path_ + ",guid=0", 2s);
    Wait(probe);  // connected, the first line sent
    // The probe's connection waits in the backlog, so accepting it after the first wait succeeds.
    const int connection = accept(listener_, nullptr, nullptr);
    ASSERT_GE(connection, 0);
    char line[64] = {};
    ASSERT_GT(read(connection, line, sizeof line - 1), 0);
    // D-Bus authentication opens with a single NUL byte followed by an AUTH command.
    EXPECT_EQ(std::string(line, 6), std::string("\0AUTH ", 6));
    // "OK" followed by a server guid and CRLF, 21 bytes in all, is the reply that accepts the
    // authentication.
    ASSERT_EQ(write(connection, "OK 0123456789abcdef\r\n", 21), 21);
    // Ten waits at most, so a probe stuck in Probing fails the check below instead of hanging the
    // test.
    for (int wait = 0; wait < 10 && probe.Result() == BusProbe::State::Probing; ++wait) {
        Wait(probe);
    }
    EXPECT_EQ(probe.Result(), BusProbe::State::Answered);
    close(connection);
}

TEST_F(BusProbeTest, ASilentBusIsGivenUpAtTheBoundWithoutLongerWaits) {
    const auto started = std::chrono::steady_clock::now();
    // Nothing ever accepts, so the connect succeeds through the backlog but no reply ever comes.
    BusProbe probe("unix:path=" + path_, 300ms);
    int longest = 0;
    while (probe.Result() == BusProbe::State::Probing) {
        longest = std::max(longest, Wait(probe));
        // A guard that stops the loop if the probe never gives up.
        ASSERT_LT(std::chrono::steady_clock::now() - started, 5s);
    }
    EXPECT_EQ(probe.Result(), BusProbe::State::Failed);
    EXPECT_EQ(probe.Failure(), "did not answer within 300 ms");
    EXPECT_GE(std::chrono::steady_clock::now() - started, 300ms);
    // 301 allows the 300 ms bound to round up by one millisecond.
    EXPECT_LE(longest, 301);
}

TEST_F(BusProbeTest, ABusThatIsNotThereOrHangsUpFails) {
    // A path with no socket behind it fails in the constructor already, with no wait needed.
    BusProbe missing("unix:path=" + directory_ + "/nothing", 2s);
    EXPECT_EQ(missing.Result(), BusProbe::State::Failed);
    BusProbe remote("tcp:host=127.0.0.1,port=1", 2s);
    EXPECT_EQ(remote.Result(), BusProbe::State::Failed);

    BusProbe closing("unix:path=" + path_, 2s);
    Wait(closing);
    // Accepting and closing at once gives the probe end-of-file before any answer.
    close(accept(listener_, nullptr, nullptr));
    for (int wait = 0; wait < 10 && closing.Result() == BusProbe::State::Probing; ++wait) {
        Wait(closing);
    }
    EXPECT_EQ(closing.Result(), BusProbe::State::Failed);
    EXPECT_EQ(closing.Failure(), "closed the connection without an answer");
}

}  // namespace
}  // namespace layer::accessibility
